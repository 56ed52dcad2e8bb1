#pragma once

#include <string>

namespace tavro::reference {

// Whether `candidate` is an address: the entry test, the dot count and the label checks,
// done one step after another the way they are written down.
[[nodiscard]] bool validate(const std::u32string& candidate);

}  // namespace tavro::reference
