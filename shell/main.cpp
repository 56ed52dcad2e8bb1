// tavro: the desktop program that harvests e-mail addresses from the clipboard.

#include <xcb/xcb.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "controls/skin/skin_picture.h"
#include "shell/frm_main.h"
#include "shell/single_instance.h"
#include "shell/skin_error_report.h"
#include "shell/trace.h"

namespace {

constexpr char kTryWithoutDesktop[] = "to try it without a desktop, run: xvfb-run -a tavro";

// Whether the command line names the platform, which then overrides QT_QPA_PLATFORM.
bool platformOnCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return true;
        }
    }
    return false;
}

bool usesXcb() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform == "xcb" || platform.startsWith("xcb:");
}

// The toolkit aborts when the X display it is given does not answer; a plain connection tried
// first tells the user which display failed, in one line.
bool displayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0) {
        return true;
    }
    const char* why = error == XCB_CONN_CLOSED_PARSE_ERR ? "that is not a display name"
                      : error == XCB_CONN_CLOSED_INVALID_SCREEN
                          ? "its server has no such screen"
                          : "no X server answers there, or it turned the program away";
    std::fprintf(stderr, "tavro: cannot open the X display \"%s\" (%s); %s\n",
                 qgetenv("DISPLAY").constData(), why, kTryWithoutDesktop);
    return false;
}

// Chooses how to reach the display before the toolkit starts, so that a missing or silent
// display gives one clear line instead of a toolkit abort. Under Wayland the program goes
// through XWayland: there, a program without the focus still hears of clipboard changes.
bool prepareDisplay(int argc, char** argv) {
    if (platformOnCommandLine(argc, argv)) {
        return true;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (!usesXcb()) {
        return true;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "tavro: no X display to open (DISPLAY is not set); %s\n",
                     kTryWithoutDesktop);
        return false;
    }
    return displayAnswers();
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
    if (!prepareDisplay(argc, argv)) {
        return EXIT_FAILURE;
    }
    tavro::enableTrace(qEnvironmentVariableIsSet("TAVRO_TRACE"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVRO"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the window starts, which empties the clipboard: a second start leaves it alone. A
    // program on a platform without a desktop session (offscreen, say) is alone in its own.
    const QString display = qEnvironmentVariable("DISPLAY");
    tavro::SingleInstance instance(display);
    const bool onDesktop = QGuiApplication::platformName() == QStringLiteral("xcb");
    if (onDesktop && instance.claim() == tavro::SingleInstance::Start::HandedOver) {
        std::fprintf(stderr,
                     "tavro: TAVRO already runs on the display \"%s\"; its window was brought to "
                     "the front\n",
                     qPrintable(display));
        return EXIT_SUCCESS;
    }
    addTahomaIfMissing();
    std::unique_ptr<tavro::frm_Main> window;
    try {
        window = std::make_unique<tavro::frm_Main>();
    } catch (const tavro::SkinError& error) {
        // Nothing is drawn half: the program says which file failed and why, and ends.
        return tavro::reportSkinError(error);
    }
    QObject::connect(&instance, &tavro::SingleInstance::frontRequested, window.get(),
                     &tavro::frm_Main::restoreFromTray);
    window->show();
    return QApplication::exec();
}
