/*
 * Builds the caption font as a Tahoma QFont with a fractional point size, 8.25.
 */
#include "controls/skin/fonts.h"

namespace tavro {
namespace {

constexpr double kCaptionPoints = 8.25;

}  // namespace

QFont captionFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(kCaptionPoints);
    return font;
}

}  // namespace tavro
