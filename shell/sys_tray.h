#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace tavro {

// One icon in the notification area for a window: its tool tip tells the count, the left
// button brings the window back, the right button opens the tray menu. Notifications that
// arrive while one is being handled (a menu open, say) are dropped.
class clsSysTray : public QObject {
    Q_OBJECT

  public:
    // The mouse messages that the icon's activations stand for.
    enum Message : int {
        WM_MOUSEMOVE = 512,
        WM_LBUTTONDOWN = 513,
        WM_LBUTTONUP = 514,
        WM_LBUTTONDBLCLK = 515,
        WM_RBUTTONDOWN = 516,
        WM_RBUTTONUP = 517,
        WM_RBUTTONDBLCLK = 518,
        WM_MBUTTONDOWN = 519,
    };

    // `icon`: the window's icon; `listCount`: the entries in the result list now.
    clsSysTray(const QIcon& icon, int listCount, QObject* parent = nullptr);

    [[nodiscard]] QWidget* SourceWindow() const { return sourceWindow_; }
    void setSourceWindow(QWidget* window) { sourceWindow_ = window; }
    // The menu that the right button opens.
    void setTrayMenu(QMenu* menu) { trayMenu_ = menu; }

    bool DefaultDblClk = true;

    void LButtonDown();
    // Brings the window back, from the notification area or minimised, behind the window the
    // user works in: it takes neither the keyboard nor the front. For what the program does by
    // itself; the user's own ways back (the icon, the tray menu) bring it to the front.
    void ShowBehind();
    void RButtonDown();
    void RemoveFromSysTray();
    void IconInSysTray();
    // Shows the icon and hides the window. Without a notification area the window stays
    // minimised instead, so that it can always be brought back.
    void MinToSysTray();
    void ChangeIcon(const QIcon& icon);
    void ChangeToolTip(const QString& text);
    [[nodiscard]] QString ToolTip() const { return toolTip_; }
    [[nodiscard]] bool isIconShown() const { return icon_.isVisible(); }

    // Handles one mouse message from the icon.
    void notify(int message);

  signals:
    void LButtonUp();
    void LButtonDblClk();
    void RButtonUp();

  private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void hideWhenIconified();
    void removeWaitingIcon();

    QSystemTrayIcon icon_;
    QPointer<QWidget> sourceWindow_;
    QPointer<QMenu> trayMenu_;
    QString toolTip_;
    bool busy_ = false;
    bool removalWaiting_ = false;  // asked to go while busy; goes once the notification is over
    QTimer iconifyWatch_;          // waits for the window manager to take a minimised window away
    int iconifyChecks_ = 0;
};

}  // namespace tavro
