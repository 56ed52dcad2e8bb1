#include "shell/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace tavro {
namespace {

QPixmap tile(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient metal(0, 0, size, size);
    metal.setColorAt(0.0, QColor(0xC9, 0xCC, 0xD1));
    metal.setColorAt(0.5, QColor(0x7A, 0x7D, 0x82));
    metal.setColorAt(1.0, QColor(0x4A, 0x4A, 0x4B));
    const qreal radius = size / 5.0;
    painter.setPen(QPen(QColor(0x2E, 0x2E, 0x30), size >= 32 ? 2 : 1));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, -size / 16, size, size), Qt::AlignCenter, QStringLiteral("@"));
    return pixmap;
}

}  // namespace

QIcon appIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        icon.addPixmap(tile(size));
    }
    return icon;
}

}  // namespace tavro
