#include "harvest/internal/ascii_fold.h"

#include <cstddef>
#include <cstring>

#include "harvest/internal/system_random.h"

namespace tavro::internal {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLow7Bits = 0x7F7F7F7F7F7F7F7FULL;

// Lower-cases the ASCII capitals among eight bytes at once. A byte gets its high bit in
// `aboveZ` when it is beyond 'Z' and in `fromA` when it is 'A' or beyond, so the bytes
// with exactly one of the two (and no high bit of their own) are the capitals.
constexpr std::uint64_t fold8(std::uint64_t word) noexcept {
    const std::uint64_t low = word & kLow7Bits;
    const std::uint64_t aboveZ = low + 0x2525252525252525ULL;
    const std::uint64_t fromA = low + 0x3F3F3F3F3F3F3F3FULL;
    const std::uint64_t capitals = (aboveZ ^ fromA) & ~word & kHighBits;
    return word | (capitals >> 2);
}

std::uint64_t load8(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint32_t load4(const char* p) noexcept {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint64_t byteAt(const char* p, std::size_t index) noexcept {
    return std::uint64_t{static_cast<unsigned char>(p[index])} << (8 * index);
}

// Loads the last 1 to 7 bytes of a text, from `p` on, into a word, zero-filled. `before` is how
// many bytes of the same text lie before `p`: when the text has eight bytes or more, one load
// ends at its last byte and the bytes before `p` are shifted out, which saves a byte-wise copy
// on every text.
std::uint64_t loadTail(const char* p, std::size_t n, std::size_t before) noexcept {
    if (before + n >= 8) {
        return load8(p + n - 8) >> (8 * (8 - n));
    }
    if (n >= 4) {  // two loads that overlap in the middle
        return load4(p) | (std::uint64_t{load4(p + n - 4)} << (8 * (n - 4)));
    }
    return byteAt(p, 0) | byteAt(p, n / 2) | byteAt(p, n - 1);
}

// The 128-bit product of two words folded to 64 bits: every bit of either factor reaches most
// bits of the result, so a difference in the text cannot pass through it unchanged.
std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b) noexcept {
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

FoldKey FoldKey::random() {
    FoldKey key;
    fillWithSystemRandom(key.words, sizeof key.words);
    return key;
}

// Each word of the text, folded, is mixed with the state through a product of two values that
// both depend on the key, so which texts collide depends on a key that the texts never see.
std::uint64_t foldHash(std::string_view text, const FoldKey& key) noexcept {
    std::uint64_t h = key.words[0] ^ text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        h = foldedProduct(fold8(load8(text.data() + i)) ^ key.words[1], h ^ key.words[2]);
    }
    if (i < text.size()) {
        h = foldedProduct(fold8(loadTail(text.data() + i, text.size() - i, i)) ^ key.words[1],
                          h ^ key.words[2]);
    }
    return foldedProduct(h ^ key.words[3], text.size() ^ key.words[0]) ^ h;
}

bool foldEqual(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        if (fold8(load8(a.data() + i)) != fold8(load8(b.data() + i))) {
            return false;
        }
    }
    const std::size_t rest = a.size() - i;
    return rest == 0 ||
           fold8(loadTail(a.data() + i, rest, i)) == fold8(loadTail(b.data() + i, rest, i));
}

}  // namespace tavro::internal
