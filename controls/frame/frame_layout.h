#pragma once

namespace tavro::frame {

// Where the caption buttons sit on the right end of the caption strip, in twips: their tops,
// and the gap between the close button and the strip's right edge.
inline constexpr int kButtonTopTwips = 45;
inline constexpr int kButtonMarginTwips = 75;

}  // namespace tavro::frame
