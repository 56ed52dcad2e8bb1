/*
 * Implements the shared skin drawing: opaque copies of rectangles, and horizontal strips built
 * from a first piece, repeated tiles and a last piece.
 */
#include "controls/skin/skin_painter.h"

#include <QPainter>
#include <cmath>

#include "controls/skin/units.h"

namespace tavro {

void copyPiece(QImage& target, QPoint at, const QImage& source, const QRect& piece) {
    QPainter painter(&target);
    // Source mode replaces the target's pixels, alpha included, instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, source, piece);
}

int tileCount(double length, int step) noexcept {
    return roundHalfEven(std::fabs(length / step));
}

void drawStrip(QImage& target, int y, double length, double lastOffset, const QImage& source,
               const StripPieces& p) {
    copyPiece(target, {0, y}, source, {p.firstX, p.sourceY, p.firstWidth, p.height});
    const int tiles = tileCount(length, p.step);
    for (int k = 1; k <= tiles; ++k) {
        copyPiece(target, {p.step * k, y}, source, {p.tileX, p.sourceY, p.tileWidth, p.height});
    }
    // Example: a length of 100 and a lastOffset of 12.5 give 87.5, which rounds to the even 88, so
    // the last piece starts at x = 88.
    copyPiece(target, {roundHalfEven(length - lastOffset), y}, source,
              {p.lastX, p.sourceY, p.lastWidth, p.height});
}

}  // namespace tavro
