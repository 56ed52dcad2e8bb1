#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace tavro::list {

// The list's skin picture: five bands 24 pixels high, one above the other, each a left piece
// (columns 0 to 19), middle tiles and a right piece (columns 44 to 66).
inline constexpr int kBandHeight = 24;  // pixels, 360 twips
inline constexpr int kBandCount = 5;
inline constexpr int kLeftPieceWidth = 20;  // pixels; also the middle tiles' width and step
inline constexpr int kRightPieceX = 44;
inline constexpr int kRightPieceWidth = 23;
inline constexpr QSize kPictureSize{kRightPieceX + kRightPieceWidth, kBandCount* kBandHeight};

// The middle tiles' source column: DrawMenu cuts them at column 23, Refresh three columns
// further left.
inline constexpr int kFreshTileX = 23;
inline constexpr int kRefreshedTileX = 20;

// The first source row of each band.
enum class Band {
    Top = 0 * kBandHeight,        // its left piece shows the up arrow
    Body = 1 * kBandHeight,       // repeated down the body
    Highlight = 2 * kBandHeight,  // the bar under the pointer
    Pressed = 3 * kBandHeight,    // the bar while a button is down on it
    Bottom = 4 * kBandHeight,     // its left piece shows the down arrow
};

// Draws `band` across the width of `target` at row `y`: the left piece, middle tiles cut at
// column `tileX` every 20 pixels from x = 20, then the right piece ending at the right edge.
void drawBand(QImage& target, int y, Band band, int tileX, const QImage& source);

// A surface of `size` filled with `colour`: what clearing leaves.
[[nodiscard]] QImage clearedSurface(QSize size, const QColor& colour);

// `surface` at `size`, keeping what is drawn where it still fits; new parts take `colour`.
[[nodiscard]] QImage resizedSurface(const QImage& surface, QSize size, const QColor& colour);

}  // namespace tavro::list
