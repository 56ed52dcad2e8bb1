#include <QMouseEvent>

#include "controls/frame/skinable_form.h"
#include "controls/skin/units.h"

// What the caption buttons do, and moving the host by dragging its caption strip. Both act on
// the host window.

namespace tavro {

void ctrl_SkinableForm::closeClicked() {
    if (host_) {
        host_->close();
    }
}

// A maximised window stays maximised underneath, so that it comes back at the size its frame
// was drawn for.
void ctrl_SkinableForm::minimizeClicked() {
    if (host_) {
        host_->setWindowState(host_->windowState() | Qt::WindowMinimized);
    }
}

void ctrl_SkinableForm::maximizeClicked() {
    if (!host_) {
        return;
    }
    host_->setWindowState(Qt::WindowMaximized);
    maximizeButton_->hide();
    restoreButton_->show();
    relayoutAfterStateChange();
}

void ctrl_SkinableForm::restoreClicked() {
    if (!host_) {
        return;
    }
    host_->setWindowState(Qt::WindowNoState);
    maximizeButton_->show();
    restoreButton_->hide();
    relayoutAfterStateChange();
}

// The window system may hand the host its new size only later: the frame is drawn now and once
// more when that size arrives.
void ctrl_SkinableForm::relayoutAfterStateChange() {
    relayoutPending_ = true;
    reloadForNewSize();
}

// Runs from the frame's own event handlers, where an error cannot travel further: the host
// hears of it through SkinFailed.
void ctrl_SkinableForm::reloadForNewSize() {
    try {
        LoadSkin(*host_);
    } catch (const SkinError& error) {
        relayoutPending_ = false;
        emit SkinFailed(error);
    }
}

bool ctrl_SkinableForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize && relayoutPending_) {
        relayoutPending_ = false;
        reloadForNewSize();
        return false;
    }
    auto* element = qobject_cast<QWidget*>(watched);
    if (element != captionLabel_ && element != centerCaption_) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        captionMouseDown(*element, static_cast<QMouseEvent&>(*event));
    } else if (event->type() == QEvent::MouseMove) {
        captionMouseMove(*element, static_cast<QMouseEvent&>(*event));
    }
    return false;
}

namespace {

// Where the pointer is on `element`, in twips, taken from the screen position so that a move of
// the window that the window system has not yet reported does not shift it.
QPointF twipsOn(const QWidget& element, const QMouseEvent& event) {
    return (event.globalPosition() - QPointF(element.mapToGlobal(QPoint(0, 0)))) * kTwipsPerPixel;
}

}  // namespace

void ctrl_SkinableForm::captionMouseDown(QWidget& element, QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return;
    }
    const QPointF at = twipsOn(element, event);
    dragStartX_ = at.x();
    dragStartY_ = static_cast<qint16>(roundHalfEven(at.y()));
}

// Each move shifts the window by the pointer's movement since the one before, so the point
// grabbed stays under the pointer.
void ctrl_SkinableForm::captionMouseMove(QWidget& element, QMouseEvent& event) {
    if (!host_ || !event.buttons().testFlag(Qt::LeftButton) || host_->isMaximized()) {
        return;
    }
    const QPointF at = twipsOn(element, event);
    const QPoint shift(twipsToPixels(at.x() - dragStartX_), twipsToPixels(at.y() - dragStartY_));
    host_->move(host_->pos() + shift);
}

}  // namespace tavro
