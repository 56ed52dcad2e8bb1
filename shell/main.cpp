// tavro: the desktop program that harvests e-mail addresses from the clipboard.

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "controls/skin/skin_picture.h"
#include "shell/frm_main.h"
#include "shell/skin_error_report.h"
#include "shell/trace.h"

namespace {

// Chooses how to reach the display before the toolkit starts, so that a missing display gives
// one clear line instead of a toolkit abort. Under Wayland the program goes through XWayland:
// there, a program without the focus still hears of clipboard changes.
bool prepareDisplay() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return true;
    }
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (x11) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    std::fputs(
        "tavro: no X display to open (DISPLAY is not set); to try it without a desktop, run: "
        "xvfb-run -a tavro\n",
        stderr);
    return false;
}

// The windows are laid out around Tahoma. Debian's Wine fonts hold a free Tahoma outside the
// system's font configuration: the program takes it from there when the system has none.
void addTahomaIfMissing() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        return;
    }
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (QFile::exists(QLatin1String(file))) {
            QFontDatabase::addApplicationFont(QLatin1String(file));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!prepareDisplay()) {
        return EXIT_FAILURE;
    }
    tavro::enableTrace(qEnvironmentVariableIsSet("TAVRO_TRACE"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVRO"));
    QApplication::setQuitOnLastWindowClosed(false);
    addTahomaIfMissing();
    std::unique_ptr<tavro::frm_Main> window;
    try {
        window = std::make_unique<tavro::frm_Main>();
    } catch (const tavro::SkinError& error) {
        // Nothing is drawn half: the program says which file failed and why, and ends.
        return tavro::reportSkinError(error);
    }
    window->show();
    return QApplication::exec();
}
