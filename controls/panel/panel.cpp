#include "controls/panel/panel.h"

#include <QPainter>

namespace tavro {

void ctrl_Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x5A, 0x5B, 0x5E));
    painter.setPen(QColor(0xB4, 0xB6, 0xBA));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QColor(0x2A, 0x2A, 0x2C));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

}  // namespace tavro
