#include "controls/frame/caption_button.h"

#include <QPainter>

namespace tavro {

// Shows a skin picture as a clickable button at the picture's own size. The action text serves as
// both its text and its accessible name.
CaptionButton::CaptionButton(const QString& action, QWidget* parent) : QAbstractButton(parent) {
    setText(action);
    setAccessibleName(action);
    setFocusPolicy(Qt::NoFocus);
}

void CaptionButton::setPicture(const QImage& picture) {
    picture_ = picture;
    // Resizing to the picture keeps the clickable area equal to what is drawn.
    resize(picture.size());
    update();
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace tavro
