#include "controls/frame/skin_surface.h"

#include <QPainter>

namespace tavro {

// Keeps a backing image that callers draw pieces onto, and repaints from it over a background
// fill. setPicture and setSurfaceSize change the widget and the image size together.
SkinSurface::SkinSurface(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle itself, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A piece of the frame is not the frame's own surface: its mouse events stop here.
    setAttribute(Qt::WA_NoMousePropagation);
}

void SkinSurface::Cls() {
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(background_);
    update();
}

void SkinSurface::setPicture(const QImage& picture) {
    resize(picture.size());
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

void SkinSurface::setSurfaceSize(int width, int height) {
    resize(width, height);
    if (image_.size() == size()) {
        return;
    }
    // Growing shows the background around the old picture; shrinking crops it at the right and
    // bottom.
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(background_);
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
    update();
}

void SkinSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.drawImage(0, 0, image_);
}

}  // namespace tavro
