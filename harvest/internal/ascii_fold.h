#pragma once

#include <cstdint>
#include <string_view>

namespace tavro::internal {

// A hash of `text` that ignores the case of ASCII letters: texts that differ only in it hash
// alike. Other bytes are taken as they are.
[[nodiscard]] std::uint64_t fold_hash(std::string_view text) noexcept;

// Whether two texts are equal when the case of ASCII letters is ignored.
[[nodiscard]] bool fold_equal(std::string_view a, std::string_view b) noexcept;

}  // namespace tavro::internal
