#pragma once

#include <string>
#include <string_view>

namespace tavro::keeper {

// A UTF-8 text in Latin-1, as the STRING form of a selection carries it.
struct Latin1Text {
    std::string bytes;  // one byte a character; '?' for each one beyond Latin-1 or malformed
    bool exact = true;  // whether every character made it across unchanged
};

[[nodiscard]] Latin1Text toLatin1(std::string_view utf8);

}  // namespace tavro::keeper
