#include "shell/sys_tray.h"

#include "shell/trace.h"

#include <xcb/xcb.h>

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

namespace tavro {
namespace {

// Keeps the other X clients, the window manager among them, waiting while it lives: they see
// the requests made meanwhile all at once. Does nothing off X11.
class XServerGrab {
  public:
    XServerGrab() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The offscreen platform answers for X11 too, without a connection.
        if (x11 != nullptr && QGuiApplication::platformName() == QStringLiteral("xcb")) {
            connection_ = x11->connection();
        }
        if (connection_ != nullptr) {
            xcb_grab_server(connection_);
        }
    }
    XServerGrab(const XServerGrab&) = delete;
    XServerGrab& operator=(const XServerGrab&) = delete;
    ~XServerGrab() {
        if (connection_ != nullptr) {
            xcb_ungrab_server(connection_);
            xcb_flush(connection_);
        }
    }

  private:
    xcb_connection_t* connection_ = nullptr;
};

}  // namespace

clsSysTray::clsSysTray(const QIcon& icon, int listCount, QObject* parent)
    : QObject(parent), icon_(icon) {
    icon_.setToolTip(QStringLiteral("frm_main - Mail ID's : ") + QString::number(listCount));
    connect(&icon_, &QSystemTrayIcon::activated, this, &clsSysTray::onActivated);
    iconifyWatch_.setInterval(10);
    iconifyWatch_.setSingleShot(true);
    connect(&iconifyWatch_, &QTimer::timeout, this, &clsSysTray::hideWhenIconified);
}

void clsSysTray::onActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            notify(WM_LBUTTONDOWN);
            break;
        case QSystemTrayIcon::DoubleClick:
            notify(WM_LBUTTONDBLCLK);
            break;
        case QSystemTrayIcon::Context:
            notify(WM_RBUTTONDOWN);
            break;
        case QSystemTrayIcon::MiddleClick:
            notify(WM_MBUTTONDOWN);
            break;
        case QSystemTrayIcon::Unknown:
            break;
    }
}

void clsSysTray::notify(int message) {
    if (busy_) {
        return;
    }
    busy_ = true;
    switch (message) {
        case WM_LBUTTONDOWN:
            LButtonDown();
            break;
        case WM_LBUTTONUP:
            emit LButtonUp();
            break;
        case WM_LBUTTONDBLCLK:
            emit LButtonDblClk();
            break;
        case WM_RBUTTONDOWN:
            RButtonDown();
            break;
        case WM_RBUTTONUP:
            emit RButtonUp();
            break;
        default:
            break;
    }
    busy_ = false;
    if (removalWaiting_) {
        // Still inside the icon's own mouse event: the icon goes once that event is over.
        QMetaObject::invokeMethod(this, &clsSysTray::removeWaitingIcon, Qt::QueuedConnection);
    }
}

void clsSysTray::LButtonDown() {
    if (DefaultDblClk && sourceWindow_ != nullptr) {
        sourceWindow_->setWindowState(sourceWindow_->windowState() & ~Qt::WindowMinimized);
        sourceWindow_->show();
        sourceWindow_->activateWindow();
    }
    emit LButtonDblClk();
}

// A window mapped with a user time of 0 is one that the window manager does not activate. The
// toolkit maps a minimised window as soon as its state goes back to normal, before it sets that
// time on the show that follows: the window manager looks at the window only once both are
// done. A window still minimised on the screen is taken off it first, for the window manager
// activates one that asks to come back from there.
void clsSysTray::ShowBehind() {
    if (sourceWindow_ == nullptr) {
        return;
    }
    const char* const kWithoutActivating = "_q_showWithoutActivating";
    QWidget& window = *sourceWindow_;
    window.winId();  // the window system's window, which a window never shown has not yet
    QWindow* handle = window.windowHandle();
    const XServerGrab grab;
    if (window.isMinimized() && window.isVisible()) {
        window.hide();
    }
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    handle->setProperty(kWithoutActivating, true);
    window.setWindowState(Qt::WindowNoState);
    window.show();
    window.lower();
    handle->setProperty(kWithoutActivating, QVariant());
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void clsSysTray::RButtonDown() {
    if (trayMenu_ != nullptr) {
        trayMenu_->exec(QCursor::pos());
    }
}

// A click on the icon may take it away (the window shown, the program quitting), also from the
// tray menu's own loop; removed at once, the icon would be freed under its own mouse event.
void clsSysTray::RemoveFromSysTray() {
    if (busy_) {
        removalWaiting_ = true;
        return;
    }
    if (icon_.isVisible()) {
        trace("tray", QStringLiteral("icon removed"));
    }
    icon_.hide();
}

void clsSysTray::removeWaitingIcon() {
    if (removalWaiting_) {
        removalWaiting_ = false;
        RemoveFromSysTray();
    }
}

void clsSysTray::IconInSysTray() {
    removalWaiting_ = false;
    icon_.show();
    trace("tray", QStringLiteral("icon shown"));
}

void clsSysTray::MinToSysTray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    IconInSysTray();
    if (sourceWindow_ == nullptr) {
        return;
    }
    // A window that asked the window manager to minimise it is hidden only once the manager has
    // taken it off the screen: hidden earlier, the manager would minimise it again as soon as
    // it is shown.
    iconifyChecks_ = 0;
    hideWhenIconified();
}

void clsSysTray::hideWhenIconified() {
    constexpr int kMostChecks = 25;  // 10 ms apart: a window manager that never answers
    if (sourceWindow_ == nullptr || !sourceWindow_->isMinimized()) {
        iconifyWatch_.stop();  // brought back meanwhile
        return;
    }
    const QWindow* handle = sourceWindow_->windowHandle();
    if (handle == nullptr || !handle->isExposed() || ++iconifyChecks_ > kMostChecks) {
        iconifyWatch_.stop();
        sourceWindow_->hide();
        return;
    }
    iconifyWatch_.start();
}

void clsSysTray::ChangeIcon(const QIcon& icon) {
    icon_.setIcon(icon);
}

void clsSysTray::ChangeToolTip(const QString& text) {
    toolTip_ = text;
    icon_.setToolTip(text);
    trace("tooltip", text);
    if (sourceWindow_ != nullptr && sourceWindow_->isMinimized()) {
        sourceWindow_->setWindowTitle(text);
        trace("caption", text);
    }
}

}  // namespace tavro
