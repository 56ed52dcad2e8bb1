#include "shell/result_list_view.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <algorithm>

namespace tavro {

void ResultListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    rangePressed_ = false;
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mousePressEvent(event);
        return;
    }
    if (event->modifiers().testFlag(Qt::ShiftModifier) && lastClicked_.isValid()) {
        rangePressed_ = true;
        selectRangeTo(index);
        event->accept();
        return;
    }
    lastClicked_ = index;
    QListView::mousePressEvent(event);  // toggles the row pressed
}

// The base list would select every row between the press and the pointer while the button is
// held; here the moves only tell where the pointer hovers.
void ResultListView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        QListView::mouseMoveEvent(event);
        return;
    }
    QMouseEvent hovering(event->type(), event->position(), event->scenePosition(),
                         event->globalPosition(), Qt::NoButton, Qt::NoButton, event->modifiers(),
                         event->pointingDevice());
    QListView::mouseMoveEvent(&hovering);
    event->accept();
}

void ResultListView::mouseReleaseEvent(QMouseEvent* event) {
    if (rangePressed_ && event->button() == Qt::LeftButton) {
        rangePressed_ = false;
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

// Adds the rows from the last clicked one to `index`, both included, to the selection; the
// range starts from the same row again at the next Shift+click.
void ResultListView::selectRangeTo(const QModelIndex& index) {
    const int first = std::min(lastClicked_.row(), index.row());
    const int last = std::max(lastClicked_.row(), index.row());
    const QItemSelection range(model()->index(first, 0, rootIndex()),
                               model()->index(last, 0, rootIndex()));
    selectionModel()->select(range, QItemSelectionModel::Select);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

}  // namespace tavro
