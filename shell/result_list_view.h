#pragma once

#include <QListView>
#include <QPersistentModelIndex>

namespace tavro {

// The list box of harvested addresses, where each click toggles one address. A click toggles
// the row pressed, whatever the pointer crosses before the button is released; Shift+click
// selects the rows from the last clicked one to this one. The keyboard works as in any list
// box that selects several rows: the arrows move, Space toggles.
class ResultListView : public QListView {
    Q_OBJECT

  public:
    using QListView::QListView;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void selectRangeTo(const QModelIndex& index);

    QPersistentModelIndex lastClicked_;  // where a Shift+click's range starts
    bool rangePressed_ = false;          // the button went down for a Shift+click
};

}  // namespace tavro
