#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::test {

// The case-blind hash that the duplicate index once used, unkeyed: eight bytes at a time,
// each word xor-ed into the state, multiplied by a constant and shifted into itself.
std::uint64_t unkeyedWordHash(std::string_view text);

// 2^blocks distinct valid addresses of the same length that all share one `unkeyedWordHash`.
// Each block of sixteen bytes comes in two versions: the first words differ freely, and the
// second words differ by exactly what the states after the first words differ by, so the state
// after the block is the same for either version.
std::vector<std::string> collidingAddresses(int blocks, std::uint64_t seed);

}  // namespace tavro::test
