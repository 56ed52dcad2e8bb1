#include "controls/skin/skin_painter.h"

#include <QPainter>
#include <cmath>

#include "controls/skin/units.h"

namespace tavro {

void copyPiece(QImage& target, int x, int y, int width, int height, const QImage& source,
               int sourceX, int sourceY) {
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), source, QRect(sourceX, sourceY, width, height));
}

int tileCount(double length, int step) noexcept {
    return roundHalfEven(std::fabs(length / step));
}

void drawStrip(QImage& target, int y, double length, double lastOffset, const QImage& source,
               const StripPieces& p) {
    copyPiece(target, 0, y, p.firstWidth, p.height, source, p.firstX, p.sourceY);
    const int tiles = tileCount(length, p.step);
    for (int k = 1; k <= tiles; ++k) {
        copyPiece(target, p.step * k, y, p.tileWidth, p.height, source, p.tileX, p.sourceY);
    }
    copyPiece(target, roundHalfEven(length - lastOffset), y, p.lastWidth, p.height, source, p.lastX,
              p.sourceY);
}

}  // namespace tavro
