#include "shell/frm_help.h"

#include <QCloseEvent>

#include "shell/frm_main.h"
#include "shell/info_texts.h"

namespace tavro {
namespace {

const InfoWindowLayout kHelpLayout{{9165, 7020},
                                   {360, 960, 8415, 5100},
                                   {480, 1080, 8235, 4875},
                                   {120, 0, 8055, 4815},
                                   {7560, 6360, 1215, 375},
                                   {360, 6360, 1095, 375},
                                   QStringLiteral("Website")};

const InfoWindowLayout kAboutLayout{{4665, 4170},
                                    {720, 840, 3075, 2580},
                                    {840, 960, 2835, 2355},
                                    {0, 0, 2775, 2295},
                                    {3240, 3600, 1215, 375},
                                    {240, 3600, 1095, 375},
                                    QStringLiteral("Visit Web")};

}  // namespace

frm_help::frm_help(frm_Main& main) : InfoWindow(kHelpLayout, helpText()), main_(main) {
    setObjectName(QStringLiteral("frm_help"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void frm_help::ctrl_btn_OK_Click() {
    close();
}

// However the help window closes, the main window comes back usable.
void frm_help::closeEvent(QCloseEvent* event) {
    main_.show();
    main_.setWindowState(Qt::WindowNoState);
    main_.setEnabled(true);
    event->accept();
}

frm_About::frm_About(frm_Main& main) : InfoWindow(kAboutLayout, aboutText()), main_(main) {
    setObjectName(QStringLiteral("frm_About"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void frm_About::ctrl_btn_OK_Click() {
    close();
    main_.setWindowState(Qt::WindowNoState);
}

void frm_About::closeEvent(QCloseEvent* event) {
    main_.setWindowState(Qt::WindowNoState);
    event->accept();
}

}  // namespace tavro
