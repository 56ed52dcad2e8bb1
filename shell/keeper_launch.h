#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tavro {

// Starts the clipboard keeper at `keeper` (the file itself: no shell, no search of PATH), writes
// `text` to its standard input and waits until it holds the clipboard, which it tells by
// closing its standard output and error. Gives up after `patience`: a keeper that has not read
// the whole text by then is killed, as it would otherwise serve part of it. Returns an empty
// string once the keeper holds the text, else one line saying why it does not, naming the file.
[[nodiscard]] std::string handToKeeper(const std::string& keeper, std::string_view text,
                                       std::chrono::milliseconds patience);

}  // namespace tavro
