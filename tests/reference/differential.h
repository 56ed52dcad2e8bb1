#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::differential {

// Runs `texts` as consecutive passes over one list, through the engine and through the
// reference engine, and compares after every pass what was appended (in order, duplicates
// included), the pass outcome and the de-duplicated list. Returns nothing when they agree
// throughout, else a report of the first pass where they part: every text up to it as a C
// string literal, and what each side holds.
[[nodiscard]] std::optional<std::string> firstDifference(const std::vector<std::string>& texts);

// `bytes` as a C string literal, printable ASCII as it is and everything else escaped, so
// that a report can be pasted into a test.
[[nodiscard]] std::string cLiteral(std::string_view bytes);

}  // namespace tavro::differential
