#include "controls/menubar/menu_title.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/skin/mouse_state.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

constexpr int kTop = 75;      // twips
constexpr int kHeight = 195;  // twips

float toTwips(qreal pixels) {
    return static_cast<float>(pixels * kTwipsPerPixel);
}

}  // namespace

MenuTitle::MenuTitle(const QString& caption, const QColor& colour, QWidget* bar)
    : QWidget(bar), caption_(caption), colour_(colour) {
    setMouseTracking(true);
    setAccessibleName(caption);
}

// The label is as high as a line of the font when that is more than its 195 twips, so that no
// descender is cut off; it stays inside the hover frame either way.
void MenuTitle::place(int left, int width) {
    left_ = left;
    width_ = width;
    QRect geometry = twipsRect(left, kTop, width, kHeight);
    geometry.setHeight(std::max(geometry.height(), fontMetrics().height()));
    setGeometry(geometry);
}

void MenuTitle::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void MenuTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(colour_);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop, caption_);
}

void MenuTitle::mouseMoveEvent(QMouseEvent* event) {
    emit moved(buttonCode(event->buttons()), shiftCode(event->modifiers()),
               toTwips(event->position().x()), toTwips(event->position().y()));
}

void MenuTitle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    leftDown_ = true;
}

void MenuTitle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !leftDown_) {
        return;
    }
    leftDown_ = false;
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace tavro
