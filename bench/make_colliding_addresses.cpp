// make_colliding_addresses OUTPUT BLOCKS: writes 2^BLOCKS distinct valid addresses, one per
// line, that all share one hash under the unkeyed hash that the duplicate index once used (see
// tests/harvest/colliding_addresses.h). 16 blocks give 65,536 addresses, about 17 MB.

#include <cstdio>
#include <iostream>
#include <string>

#include "tests/harvest/colliding_addresses.h"

namespace {

constexpr std::uint64_t kSeed = 20261213;
constexpr int kMostBlocks = 24;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_colliding_addresses OUTPUT BLOCKS\n";
        return 2;
    }
    const int blocks = std::stoi(argv[2]);
    if (blocks < 1 || blocks > kMostBlocks) {
        std::cerr << "make_colliding_addresses: BLOCKS must be 1 to " << kMostBlocks << '\n';
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (const std::string& address : tavro::test::collidingAddresses(blocks, kSeed)) {
        std::fputs(address.c_str(), out);
        std::fputc('\n', out);
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
