/*
 * Draws one of the skin's bands across an image surface, and makes the plain surfaces that the
 * list draws its bands and body into. Both surface helpers fill with a given colour, so what they
 * leave matches a freshly cleared surface.
 */
#include "controls/list/list_bands.h"

#include <QPainter>

#include "controls/skin/skin_painter.h"

namespace tavro::list {

void drawBand(QImage& target, int y, Band band, int tileX, const QImage& source) {
    if (target.isNull() || source.isNull()) {
        return;
    }
    // The band's enum value is its first source row. The pieces give the 20-pixel left piece,
    // tiles cut at `tileX` and placed every 20 pixels, and the 23-pixel right piece at column 44;
    // drawStrip places them.
    const StripPieces pieces{.sourceY = static_cast<int>(band),
                             .height = kBandHeight,
                             .firstX = 0,
                             .firstWidth = kLeftPieceWidth,
                             .tileX = tileX,
                             .tileWidth = kLeftPieceWidth,
                             .lastX = kRightPieceX,
                             .lastWidth = kRightPieceWidth,
                             .step = kLeftPieceWidth};
    drawStrip(target, y, target.width(), kRightPieceWidth, source, pieces);
}

QImage clearedSurface(QSize size, const QColor& colour) {
    // An empty size gives a null image; for example, a body of height 0 when the list is no taller
    // than its two bands. drawBand then skips that image.
    if (size.isEmpty()) {
        return {};
    }
    QImage surface(size, QImage::Format_RGB32);
    surface.fill(colour);
    return surface;
}

QImage resizedSurface(const QImage& surface, QSize size, const QColor& colour) {
    // When the size changes, the old drawing is copied to the top-left of a new cleared surface.
    // Growing from 100 to 150 columns keeps the first 100 and fills the last 50 with `colour`;
    // shrinking crops.
    if (surface.size() == size) {
        return surface;
    }
    QImage resized = clearedSurface(size, colour);
    if (!resized.isNull() && !surface.isNull()) {
        QPainter(&resized).drawImage(0, 0, surface);
    }
    return resized;
}

}  // namespace tavro::list
