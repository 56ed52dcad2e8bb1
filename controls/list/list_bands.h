#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace tavro::list {

// The list's skin picture: five bands 24 pixels high, one above the other, each a left piece
// (columns 0 to 19), middle tiles and a right piece (columns 44 to 66).
inline constexpr int kBandHeight = 24;  // pixels, 360 twips
inline constexpr QSize kPictureSize{67, 5 * kBandHeight};

// The first source row of each band.
enum class Band {
    Top = 0,         // its left piece shows the up arrow
    Body = 24,       // repeated down the body
    Highlight = 48,  // the bar under the pointer
    Pressed = 72,    // the bar while a button is down on it
    Bottom = 96,     // its left piece shows the down arrow
};

// Draws `band` across the width of `target` at row `y`: the left piece, middle tiles cut at
// column `tileX` every 20 pixels from x = 20, then the right piece ending at the right edge.
void drawBand(QImage& target, int y, Band band, int tileX, const QImage& source);

// A surface of `size` filled with `colour`: what clearing leaves.
[[nodiscard]] QImage clearedSurface(QSize size, const QColor& colour);

// `surface` at `size`, keeping what is drawn where it still fits; new parts take `colour`.
[[nodiscard]] QImage resizedSurface(const QImage& surface, QSize size, const QColor& colour);

}  // namespace tavro::list
