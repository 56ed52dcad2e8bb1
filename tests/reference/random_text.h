#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace tavro::differential {

// Short texts glued from runs of two kinds: address-shaped runs (a local part, an at sign and
// two to five labels, most of them valid) and runs of pieces that the harvesting rules react
// to: letters, digits, at signs, dots, every boundary and bracket, line breaks, and
// well-formed and broken UTF-8. The same seed gives the same texts on every platform.
class RandomText {
  public:
    explicit RandomText(std::uint32_t seed) : bits_(seed) {}

    [[nodiscard]] std::string next();

    using Parts = std::array<std::string_view, 4>;

    // A number below `bound`.
    [[nodiscard]] std::size_t below(std::size_t bound) { return bits_() % bound; }

  private:
    void addressRun(std::string& text);
    void pieceRun(std::string& text);
    [[nodiscard]] std::string_view part(const Parts& valid, const Parts& broken);

    std::mt19937 bits_;
};

}  // namespace tavro::differential
