/*
 * Builds the help and about windows on the shared InfoWindow base, each with its own twips layout
 * and text, and each tied to the main window it was opened from. Both delete themselves once
 * closed. Closing help shows, restores and re-enables the main window, while closing about only
 * returns the main window to its normal state.
 */
#include "shell/frm_help.h"

#include <QCloseEvent>

#include "shell/frm_main.h"
#include "shell/info_texts.h"

namespace tavro {
namespace {

// Both windows are laid out in twips, each rectangle as left, top, width, height.
const InfoWindowLayout kHelpLayout{
    .client = QSize(9165, 7020),
    .panel = QRect(360, 960, 8415, 5100),
    .picture = QRect(480, 1080, 8235, 4875),
    .text = QRect(120, 0, 8055, 4815),
    .okButton = QRect(7560, 6360, 1215, 375),
    .link = QRect(360, 6360, 1095, 375),
    .linkCaption = QStringLiteral("Website"),
};

const InfoWindowLayout kAboutLayout{
    .client = QSize(4665, 4170),
    .panel = QRect(720, 840, 3075, 2580),
    .picture = QRect(840, 960, 2835, 2355),
    .text = QRect(0, 0, 2775, 2295),
    .okButton = QRect(3240, 3600, 1215, 375),
    .link = QRect(240, 3600, 1095, 375),
    .linkCaption = QStringLiteral("Visit Web"),
};

}  // namespace

// With WA_DeleteOnClose the window frees itself once closed, so no pointer to it may be used after
// that.
frm_help::frm_help(frm_Main& main) : InfoWindow(kHelpLayout, helpText()), main_(main) {
    setObjectName(QStringLiteral("frm_help"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void frm_help::okClicked() {
    close();
}

// However the help window closes, the main window comes back usable.
void frm_help::closeEvent(QCloseEvent* event) {
    main_.show();
    main_.setWindowState(Qt::WindowNoState);
    // Undoes the disabling that lasts while help is open.
    main_.setEnabled(true);
    event->accept();
}

frm_About::frm_About(frm_Main& main) : InfoWindow(kAboutLayout, aboutText()), main_(main) {
    setObjectName(QStringLiteral("frm_About"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void frm_About::okClicked() {
    close();
    main_.setWindowState(Qt::WindowNoState);
}

void frm_About::closeEvent(QCloseEvent* event) {
    main_.setWindowState(Qt::WindowNoState);
    event->accept();
}

}  // namespace tavro
