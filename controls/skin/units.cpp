#include "controls/skin/units.h"

#include <cmath>

namespace tavro {

int roundHalfEven(double value) noexcept {
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

int twipsToPixels(double twips) noexcept {
    return roundHalfEven(twips / kTwipsPerPixel);
}

QRect twipsRect(int left, int top, int width, int height) noexcept {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace tavro
