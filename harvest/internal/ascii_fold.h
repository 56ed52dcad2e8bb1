#pragma once

#include <cstdint>
#include <string_view>

namespace tavro::internal {

// The secret that a hash table files its texts under. Drawn from the system for every table,
// so that nobody outside the process can pick texts that the table files alike.
struct FoldKey {
    std::uint64_t words[4] = {};

    // A key fresh from the system's random source.
    [[nodiscard]] static FoldKey random();
};

// A hash of `text` under `key` that ignores the case of ASCII letters: texts that differ only in
// it hash alike. Other bytes are taken as they are.
[[nodiscard]] std::uint64_t foldHash(std::string_view text, const FoldKey& key) noexcept;

// Whether two texts are equal when the case of ASCII letters is ignored.
[[nodiscard]] bool foldEqual(std::string_view a, std::string_view b) noexcept;

}  // namespace tavro::internal
