#pragma once

#include <QColor>
#include <QString>

namespace tavro::test {

// The window frame's eight pictures, each piece in a colour of its own, written into `folder`:
// caption ends 80 x 48 and 96 x 48, a middle picture whose every column has its own colour,
// 19-pixel caption buttons and the five border pieces.
void writeFrameSkin(const QString& folder);

// The colour of column `x` of the middle caption picture.
[[nodiscard]] QRgb centerColumn(int x);
// The colour of the border picture at column `x` (one colour per piece, column 29 its own).
[[nodiscard]] QRgb borderColumn(int x);

inline constexpr QRgb kLeftCaptionColour = 0xFF1020A0;
inline constexpr QRgb kRightCaptionColour = 0xFF20A010;
inline constexpr QRgb kCloseColour = 0xFFE01010;
inline constexpr QRgb kRestoreColour = 0xFF10E0E0;
inline constexpr QRgb kMaximizeColour = 0xFFE0E010;
inline constexpr QRgb kMinimizeColour = 0xFFE010E0;

}  // namespace tavro::test
