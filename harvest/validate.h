#pragma once

#include <string_view>

namespace tavro {

// The character rule for a local part and for the first domain label: not empty, the first
// character an ASCII letter or digit, every further one an ASCII letter, digit, "-", "." or "_".
[[nodiscard]] bool verify(std::string_view part) noexcept;

// The rule for the domain labels after the first: ASCII letters only. An empty label passes;
// the callers reject it by its length.
[[nodiscard]] bool verifyext(std::string_view label) noexcept;

// Whether `candidate` is an address: it does not begin with "@", "." or ","; it holds exactly
// one at sign; its local part passes `verify`; the domain has 2, 3 or 4 labels of at least two
// characters each, the first passing `verify` and the others `verifyext`.
[[nodiscard]] bool validate(std::string_view candidate) noexcept;

}  // namespace tavro
