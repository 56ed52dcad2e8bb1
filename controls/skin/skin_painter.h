#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace tavro {

// The drawing technique that every skinned control shares: plain opaque copies of rectangles
// of a skin picture onto a surface that keeps what is drawn on it.

// Copies the rectangle `piece` of `source` to `at` on `target`, as it is: no stretching, no
// transparency. What falls outside either is clipped.
void copyPiece(QImage& target, QPoint at, const QImage& source, const QRect& piece);

// How many middle tiles a strip `length` pixels long takes with tiles `step` pixels apart:
// the length over the step, made positive, to the nearest whole number, halves to even.
[[nodiscard]] int tileCount(double length, int step) noexcept;

// One horizontal strip: which pieces of the source row make it.
struct StripPieces {
    int sourceY;
    int height;
    int firstX, firstWidth;  // drawn at x = 0
    int tileX, tileWidth;    // drawn at x = step * k for k = 1 ... tileCount(length, step)
    int lastX, lastWidth;    // drawn after the tiles, ending at the strip's length
    int step;
};

// Draws a strip `length` pixels long at row `y` of `target`: the first piece at its start, the
// tiles, then the last piece at the nearest whole pixel to length - lastOffset, covering the
// tiles it overlaps.
void drawStrip(QImage& target, int y, double length, double lastOffset, const QImage& source,
               const StripPieces& pieces);

}  // namespace tavro
