// make_synthetic_corpus OUTPUT SIZE SEED: writes SIZE bytes of synthetic text with e-mail
// addresses (see synthetic_text.h) to OUTPUT. SIZE may end in K, M or G (binary units). The
// same arguments always give the same file.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "bench/synthetic_text.h"

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

std::uint64_t parseSize(const std::string& text) {
    std::size_t used = 0;
    const std::uint64_t number = std::stoull(text, &used);
    const std::string unit = text.substr(used);
    if (unit.empty()) {
        return number;
    }
    if (unit == "K") {
        return number << 10;
    }
    if (unit == "M") {
        return number << 20;
    }
    if (unit == "G") {
        return number << 30;
    }
    throw std::invalid_argument("unknown size unit: " + unit);
}

// Writes whole passages in chunks of about a megabyte; the last one is cut to fit.
bool writeCorpus(std::FILE* out, std::uint64_t size, tavro::bench::SyntheticText& generator) {
    std::string chunk;
    chunk.reserve(kChunk + 4096);
    std::uint64_t written = 0;
    while (written < size) {
        chunk.clear();
        while (chunk.size() < kChunk) {
            generator.appendPassage(chunk);
        }
        const std::size_t take =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - written));
        if (std::fwrite(chunk.data(), 1, take, out) != take) {
            return false;
        }
        written += take;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_synthetic_corpus OUTPUT SIZE SEED\n";
        return 2;
    }
    std::uint64_t size = 0;
    std::uint64_t seed = 0;
    try {
        size = parseSize(argv[2]);
        seed = std::stoull(argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "make_synthetic_corpus: bad argument: " << error.what() << '\n';
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    tavro::bench::SyntheticText generator(seed);
    const bool written = writeCorpus(out, size, generator);
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    // Counts of the generated passages; the last few may have been cut off.
    std::cout << argv[1] << ": " << size << " bytes, about " << generator.addresses()
              << " addresses, " << generator.uniqueAddresses() << " unique\n";
    return 0;
}
