#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavro {

// The decimal number that `text` begins with. Blanks are skipped wherever they stand; then an
// optional sign, digits with an optional decimal point, and an optional exponent ("e" or "E",
// an optional sign, digits). Reading stops at the first character that cannot continue the
// number, so "120 px" reads as 120. An empty or non-numeric text reads as 0; a number too
// large for a double reads as an infinity of its sign.
[[nodiscard]] double decimalValue(std::string_view text);

// The whole number nearest to `value`, halves going to the even neighbour, when it lies
// within [lowest, highest]; nothing otherwise.
[[nodiscard]] std::optional<std::int32_t> nearestWhole(double value, std::int32_t lowest,
                                                       std::int32_t highest) noexcept;

}  // namespace tavro
