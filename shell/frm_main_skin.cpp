#include <QApplication>

#include "controls/skin/local_path.h"
#include "shell/frm_main.h"
#include "shell/skin_error_report.h"
#include "shell/web_links.h"

// Drawing the main window's skinned controls: at start-up from their stored designs, and from
// the Titanium skin when the user chooses it.

namespace tavro {

void frm_Main::PrepareMainWindow() {
    frame_->LoadSkin(*this);
    menuBar_->AddItem(QStringLiteral("File"));
    menuBar_->AddItem(QStringLiteral("Skins"));
    menuBar_->AddItem(QStringLiteral("Help"));
    for (const WebLink& link : webLinks()) {
        links_->AddItem(link.caption);
    }
    panel_->DrawPanel();
}

void frm_Main::ApplyTitaniumSkin() {
    const QString skinPath = defaultSkinPath();
    frame_->setSkinPath(skinPath);
    frame_->setBackColor(kTitaniumGrey);
    frame_->setCaptionTop(195);
    frame_->setCaptionColor(kBlack);
    frame_->LoadSkin(*this);
    for (ctrl_SkinableButton* button : {copyButton_, clearButton_, resetButton_, exitButton_}) {
        button->setSkinPath(skinPath);
        button->setForeColor(kWhite);
        button->LoadSkin();
        button->Refresh();
    }
    links_->setSkinPath(skinPath);
    links_->setForeColor(kBlack);
    links_->setMouseMoveColor(kBlack);
    links_->setMouseDownColor(kBlack);
    links_->DrawMenu();
    panel_->setSkinPath(skinPath);
    panel_->DrawPanel();
    menuBar_->setBackColor(kTitaniumGrey);
    menuBar_->setForeColor(kWhite);
    menuBar_->Refresh();
    for (QLabel* line : {statusLine_, countLine_}) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, toQColor(kWhite));
        line->setPalette(palette);
    }
    // The window keeps its ordinary rectangle; no outline file is read.
    windowShape_.ShapeForm(*this, applicationFolder(), FormShape::WholeRectangle);
}

// A skin that cannot be used ends the program with the file and the reason, like at start-up.
void frm_Main::ppi_Titanium_Click() {
    skinnedLogo_->show();
    plainLogo_->hide();
    try {
        ApplyTitaniumSkin();
    } catch (const SkinError& error) {
        endWithSkinError(error);
    }
}

void frm_Main::endWithSkinError(const SkinError& error) {
    const int status = reportSkinError(error);
    close();
    QApplication::exit(status);
}

}  // namespace tavro
