#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace tavro::hostile {

// The texts of a long run of clipboard changes: prose with addresses from a fixed pool in
// varying case (so that the list stops growing early and memory that keeps growing means a
// leak), a few near-misses, and sizes from a few bytes to a few megabytes.
class SoakTexts {
  public:
    explicit SoakTexts(unsigned seed);

    // A size from the mix: mostly small, now and then large enough to travel in pieces.
    std::size_t size();
    // About `size` bytes of prose, with addresses unless `withAddresses` is false; it ends with
    // a line break, so that two texts never meet inside a candidate.
    std::string text(std::size_t size, bool withAddresses);
    // `size` bytes of prose without any at sign.
    std::string prose(std::size_t size);

    std::mt19937& random() { return random_; }

  private:
    std::string address();

    std::mt19937 random_;
    std::vector<std::string> pool_;
};

}  // namespace tavro::hostile
