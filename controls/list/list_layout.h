#pragma once

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/skin/units.h"

namespace tavro::list {

// Where things lie in the list, in twips as its layout gives them.
inline constexpr int kSlotTwips = 360;       // one item: one band of the body
inline constexpr int kTextOffsetTwips = 75;  // from the top of an item's slot to its text
inline constexpr int kTextHeightTwips = 195;

// An item's text is one line centred across the list; a caption too long for it shows its
// leading words.
inline constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// Item positions grow without bound as the list scrolls; far away ones stay far away.
[[nodiscard]] inline int toPixels(std::int64_t twips) noexcept {
    constexpr std::int64_t kLimit = std::numeric_limits<int>::max() / 4;
    return static_cast<int>(std::clamp<std::int64_t>(twips / kTwipsPerPixel, -kLimit, kLimit));
}

}  // namespace tavro::list
