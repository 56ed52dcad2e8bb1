#pragma once

#include <cstddef>
#include <string_view>

namespace tavro::internal {

// The size in bytes of the last character of a text that is not empty. A well-formed UTF-8
// sequence is one character; bytes that are not well-formed count the way decoders replace
// them, each maximal part of a broken sequence as one character.
[[nodiscard]] std::size_t lastCharSize(std::string_view text) noexcept;

}  // namespace tavro::internal
