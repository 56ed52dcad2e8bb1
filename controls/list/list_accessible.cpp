/*
 * Exposes every ctrl_ListObject to Qt's accessibility framework. The factory that
 * installAccessibility registers builds one ListAccessible for each list widget. That interface
 * reports the list's item count as its child count and makes one ItemAccessible per index the
 * first time that index is asked for, registering it with QAccessible to get an id. Item
 * interfaces hold only the list and their index, and ask the list for text and geometry on every
 * call, so they follow scrolling without being told. The list's interface deletes every item
 * interface it registered when it is destroyed.
 */
#include "controls/list/list_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "controls/list/list_object.h"

namespace tavro::list {
namespace {

class ListAccessible;

// One item of a list. It has no object of its own, so the list's interface owns it.
class ItemAccessible : public QAccessibleInterface {
  public:
    ItemAccessible(ctrl_ListObject* list, int index) : list_(list), index_(index) {}

    // The QPointer turns null once the list is destroyed, so an item that outlives its list
    // reports itself invalid rather than reading freed memory.
    bool isValid() const override { return list_ && index_ < list_->ItemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent()->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? list_->ItemText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // The text rectangle is cut to the body: an item scrolled above or below it gives an empty
        // intersection and so a null rectangle. A visible one is moved into screen coordinates,
        // which is what accessibility clients expect.
        const QRect shown = list_->itemRect(index_) & list_->viewportRect();
        return shown.isEmpty() ? QRect() : shown.translated(list_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Visibility comes from rect(), so an item is flagged invisible and offscreen exactly when
        // no part of its text lies inside the body.
        if (rect().isEmpty()) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

  private:
    QPointer<ctrl_ListObject> list_;
    int index_;
};

class ListAccessible : public QAccessibleWidget {
  public:
    explicit ListAccessible(ctrl_ListObject* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListAccessible() override {
        // Each id here was registered by child(), so this is the only place those item interfaces
        // are freed.
        for (const QAccessible::Id id : itemIds_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return list()->ItemCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Items are only ever added, so an item's interface, once made, stays right.
        while (static_cast<int>(itemIds_.size()) <= index) {
            const int next = static_cast<int>(itemIds_.size());
            itemIds_.push_back(
                QAccessible::registerAccessibleInterface(new ItemAccessible(list(), next)));
        }
        return QAccessible::accessibleInterface(itemIds_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A linear search over the interfaces made so far; an item never asked for through child()
        // is not found and gives -1.
        for (std::size_t i = 0; i < itemIds_.size(); ++i) {
            if (QAccessible::accessibleInterface(itemIds_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Goes from the last item down, comparing screen coordinates with each item's screen
        // rectangle. Calling child(i) here makes the interface of every item it passes.
        for (int i = childCount() - 1; i >= 0; --i) {
            if (child(i)->rect().contains(x, y)) {
                return child(i);
            }
        }
        return nullptr;
    }

  private:
    ctrl_ListObject* list() const { return static_cast<ctrl_ListObject*>(widget()); }

    // Mutable because child(), a const method, grows this cache.
    mutable std::vector<QAccessible::Id> itemIds_;
};

QAccessibleInterface* listFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(ctrl_ListObject::staticMetaObject.className())) {
        return new ListAccessible(static_cast<ctrl_ListObject*>(object));
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    // A function-local static is initialised only once, so the comma expression installs the
    // factory on the first call and later calls do nothing.
    static const bool kInstalled = (QAccessible::installFactory(listFactory), true);
    (void)kInstalled;
}

}  // namespace tavro::list
