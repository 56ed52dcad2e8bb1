#pragma once

#include <QRect>

namespace tavro {

// Layout is given in twips, 1/1440 inch; one pixel is one logical pixel of the toolkit, which
// scales for high-density screens, so a pixel is always 15 twips here.
inline constexpr int kTwipsPerPixel = 15;

// The whole number nearest to `value`, halves going to the even neighbour.
[[nodiscard]] int roundHalfEven(double value) noexcept;

[[nodiscard]] int twipsToPixels(double twips) noexcept;

// A rectangle given in twips (Left, Top, Width, Height), in pixels.
[[nodiscard]] QRect twipsRect(int left, int top, int width, int height) noexcept;

}  // namespace tavro
