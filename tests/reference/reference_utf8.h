#pragma once

#include <string>
#include <string_view>

namespace tavro::reference {

// The code points of a UTF-8 text. Every byte that does not belong to a well-formed
// sequence becomes U+FFFD, one for each maximal part of a broken sequence: a lead byte with
// as many fitting continuation bytes as follow it, or else a single byte.
[[nodiscard]] std::u32string decodeUtf8(std::string_view bytes);

// The UTF-8 form of code points that are all scalar values.
[[nodiscard]] std::string encodeUtf8(std::u32string_view text);

}  // namespace tavro::reference
