#pragma once

#include <cstddef>
#include <string>

namespace tavro::reference {

// Helpers that let the reference read like the rules: texts of code points and 1-based
// character positions.

using Position = long;

[[nodiscard]] inline Position length(const std::u32string& text) {
    return static_cast<Position>(text.size());
}

// The character at position `p`, or 0 (no character) when `p` lies outside the text.
[[nodiscard]] inline char32_t charAt(const std::u32string& text, Position p) {
    return p >= 1 && p <= length(text) ? text[static_cast<std::size_t>(p - 1)] : 0;
}

// The characters a..b, both included; the empty text when b < a. A range that leaves the
// text is a fault of the caller and throws.
[[nodiscard]] inline std::u32string chars(const std::u32string& text, Position a, Position b) {
    std::u32string part;
    for (Position p = a; p <= b; ++p) {
        part.push_back(text.at(static_cast<std::size_t>(p - 1)));
    }
    return part;
}

}  // namespace tavro::reference
