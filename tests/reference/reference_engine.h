#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavro::reference {

// A second, deliberately plain harvesting engine that the real one is checked against. It
// favours being obviously right over being fast: the text is decoded into code points, the
// working text is copied after every candidate and de-duplication compares every item with
// every other.

// One extraction pass over the UTF-8 `text` on top of `list` (the list as an earlier pass
// left it): the valid candidates are appended, then the later copies of every address are
// removed. Returns the list after the pass.
[[nodiscard]] std::vector<std::string> extractPass(std::string_view text,
                                                   std::vector<std::string> list);

// The first half of a pass: `list` with every valid candidate of `text` appended, in the
// order of their at signs, duplicates and all.
[[nodiscard]] std::vector<std::string> appendValidCandidates(std::string_view text,
                                                             std::vector<std::string> list);

// The list without later copies: joins the items with blanks, splits them again, empties
// every element equal (ignoring ASCII case) to an earlier one and keeps the rest in order.
// Addresses hold no blanks, so the split gives the items back.
[[nodiscard]] std::vector<std::string> removeDuplicates(const std::vector<std::string>& list);

}  // namespace tavro::reference
