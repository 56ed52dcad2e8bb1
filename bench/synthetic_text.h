#pragma once

// Seeded, reproducible text with e-mail addresses in it, for the benchmarks and the synthetic
// corpus. The same seed gives the same bytes with every compiler and standard library: the
// generator and its range reduction are written out here rather than taken from <random>,
// whose distributions differ between implementations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::bench {

class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) noexcept : state_(seed) {}

    std::uint64_t next() noexcept;

    // A number in [0, bound), bound > 0; the slight bias of the modulo is irrelevant here.
    std::size_t below(std::size_t bound) noexcept;

    // True with probability 1 / n.
    bool oneIn(std::size_t n) noexcept { return below(n) == 0; }

  private:
    std::uint64_t state_;
};

// Produces addresses and the text around them. Half of the addresses are new, the others
// repeat an earlier one, most of them in another letter case. Every address it produces is
// one the engine accepts and that sits between separators the engine recognises, so a pass
// over the text must find exactly `uniqueAddresses()` of them.
class SyntheticText {
  public:
    explicit SyntheticText(std::uint64_t seed) noexcept;

    // The next address of the sequence.
    std::string nextAddress();

    // Appends a few words of prose, then the next address in one of the usual written forms.
    void appendPassage(std::string& out);

    [[nodiscard]] std::size_t addresses() const noexcept { return addresses_; }
    [[nodiscard]] std::size_t uniqueAddresses() const noexcept { return unique_; }

  private:
    [[nodiscard]] std::string addressOf(std::size_t number) const;
    void varyCase(std::string& address);
    void appendProse(std::string& out);
    void appendDecoy(std::string& out);
    void appendEmbedded(std::string& out, std::string_view address);

    SplitMix64 rng_;
    std::uint64_t addressKey_;  // makes the addresses differ from seed to seed
    std::size_t addresses_ = 0;
    std::size_t unique_ = 0;
    bool sentenceStart_ = true;
};

// A text with `addressCount` passages, so `addressCount` addresses, about half unique.
struct GeneratedText {
    std::string text;
    std::size_t addresses = 0;
    std::size_t uniqueAddresses = 0;
};
GeneratedText generateText(std::size_t addressCount, std::uint64_t seed);

}  // namespace tavro::bench
