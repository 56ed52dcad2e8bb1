#include "shell/frm_help.h"
#include "shell/frm_main.h"
#include "shell/trace.h"
#include "shell/web_links.h"

// The Help menu's windows and the link list's web links.

namespace tavro {

void frm_Main::h2use_Click() {
    setEnabled(false);
    help_ = new frm_help(*this);
    try {
        help_->Load();
    } catch (const SkinError& error) {
        endWithSkinError(error);
        return;
    }
    help_->placeOver(*this);
    help_->show();
}

void frm_Main::ppi_About_Click() {
    about_ = new frm_About(*this);
    try {
        about_->Load();
    } catch (const SkinError& error) {
        endWithSkinError(error);
        return;
    }
    about_->placeOver(*this);
    about_->exec();
}

// The description stays after the pointer has left the link.
void frm_Main::showLinkDescription(int index) {
    if (index >= 0 && index < kWebLinkCount) {
        setStatus(webLinks()[static_cast<std::size_t>(index)].description);
    }
}

void frm_Main::OpenWebLink(int index) {
    if (index < 0 || index >= kWebLinkCount) {
        return;
    }
    const WebLink& link = webLinks()[static_cast<std::size_t>(index)];
    setStatus(link.statusText);
    trace("open", link.address.toString());
    OpenDocument(link.address);
}

}  // namespace tavro
