/*
 * Registers a factory with Qt's accessibility layer, so that the menu bar is exposed as a MenuBar
 * and each caption as a MenuItem with a press action. A press from assistive technology goes
 * through MenuTitle::press, which emits the same clicked signal as a left click.
 */
#include "controls/menubar/menubar_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "controls/menubar/menu_title.h"
#include "controls/menubar/pull_down_menu.h"

namespace tavro {
namespace {

// A caption as a menu item whose press clicks it.
class TitleAccessible : public QAccessibleWidget {
  public:
    explicit TitleAccessible(MenuTitle* title)
        : QAccessibleWidget(title, QAccessible::MenuItem), title_(title) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            title_->press();
        }
    }

  private:
    MenuTitle* title_;
};

QAccessibleInterface* menuBarAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(ctrl_PullDownMenu::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::MenuBar);
    }
    if (className == QLatin1String(MenuTitle::staticMetaObject.className())) {
        return new TitleAccessible(static_cast<MenuTitle*>(object));
    }
    // Returning nullptr lets Qt fall back to its other factories and default interfaces for this
    // class.
    return nullptr;
}

}  // namespace

void installMenuBarAccessibility() {
    QAccessible::installFactory(menuBarAccessible);
}

}  // namespace tavro
