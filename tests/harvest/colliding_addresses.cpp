/*
 * Builds many different e-mail addresses that all share one value of a case-blind word hash, and
 * computes that hash. unkeyedWordHash seeds its state with the length, mixes each lowercased
 * eight-byte word in with wordStep, folds in a zero-padded tail and finishes with finalMix.
 * collidingAddresses replays the same seed and wordStep. For each block it pairs two random first
 * words with second words whose xor cancels the difference of the two states, so every mix of
 * versions reaches one state before the shared domain.
 */
#include "tests/harvest/colliding_addresses.h"

#include <array>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

namespace tavro::test {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
constexpr std::size_t kWord = 8;
constexpr std::string_view kDomain = "@example.org";
// Letters and digits are valid anywhere in the local part, the first character included.
constexpr std::string_view kLocalChars = "abcdefghijklmnopqrstuvwxyz0123456789";

// memcpy reads the eight bytes from any alignment without breaking aliasing rules; the caller must
// supply eight readable bytes.
std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Only A to Z are folded; bytes beyond ASCII pass through unchanged.
std::uint64_t lowerAscii(std::uint64_t word) {
    std::array<char, kWord> bytes;
    std::memcpy(bytes.data(), &word, kWord);
    for (char& c : bytes) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return load8(bytes.data());
}

// The word is xor-ed in before anything else, so two states and two words with equal h ^ word give
// equal results; collidingAddresses relies on this.
std::uint64_t wordStep(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * kMultiplier;
    return h ^ (h >> 29);
}

std::uint64_t finalMix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 33);
}

bool isLocalChar(char c) {
    return kLocalChars.find(c) != std::string_view::npos;
}

// A second word pair whose two words differ by `difference`, or nothing when some byte of it
// is no difference of two valid characters.
std::optional<std::pair<std::string, std::string>> wordsDifferingBy(std::uint64_t difference) {
    std::string a(kWord, ' ');
    std::string b(kWord, ' ');
    for (std::size_t j = 0; j < kWord; ++j) {
        // Byte j of the difference sets the byte that load8 puts at shift 8*j. For 0x01, 'a' ^
        // 0x01 is a backquote, so the first fit is 'b', paired with 'c'.
        const auto byte = static_cast<char>((difference >> (8 * j)) & 0xFF);
        bool found = false;
        for (const char c : kLocalChars) {
            if (isLocalChar(static_cast<char>(c ^ byte))) {
                a[j] = c;
                b[j] = static_cast<char>(c ^ byte);
                found = true;
                break;
            }
        }
        if (!found) {
            return std::nullopt;
        }
    }
    return std::make_pair(a, b);
}

std::string randomWord(std::mt19937_64& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kLocalChars.size() - 1);
    std::string word(kWord, ' ');
    for (char& c : word) {
        c = kLocalChars[pick(random)];
    }
    return word;
}

}  // namespace

std::uint64_t unkeyedWordHash(std::string_view text) {
    // The length seeds the state, so collidingAddresses must start from the same value, taken from
    // the final address length.
    std::uint64_t h = text.size() * kMultiplier;
    std::size_t i = 0;
    for (; i + kWord <= text.size(); i += kWord) {
        h = wordStep(h, lowerAscii(load8(text.data() + i)));
    }
    if (i < text.size()) {
        // Zero-filled so that the padding of a short tail is fixed; this last step also skips the
        // shift of wordStep.
        std::array<char, kWord> tail{};
        std::memcpy(tail.data(), text.data() + i, text.size() - i);
        h = (h ^ lowerAscii(load8(tail.data()))) * kMultiplier;
    }
    return finalMix(h);
}

std::vector<std::string> collidingAddresses(int blocks, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // Each block holds two eight-byte words: ten blocks make 160 bytes, plus the 12 of the domain.
    const std::size_t length = static_cast<std::size_t>(blocks) * 2 * kWord + kDomain.size();
    std::uint64_t h = length * kMultiplier;
    std::vector<std::pair<std::string, std::string>> versions;
    while (versions.size() < static_cast<std::size_t>(blocks)) {
        const std::string firstA = randomWord(random);
        const std::string firstB = randomWord(random);
        // Local characters are already lowercase, so the plain load8 gives the words that the hash
        // sees.
        const std::uint64_t stateA = wordStep(h, load8(firstA.data()));
        const std::uint64_t stateB = wordStep(h, load8(firstB.data()));
        const auto second = wordsDifferingBy(stateA ^ stateB);
        // Equal first words would make both versions one address. A difference byte that no two
        // valid characters produce also forces a new draw.
        if (firstA == firstB || !second) {
            continue;
        }
        // Either version reaches this state, because stateA ^ second.first equals stateB ^
        // second.second.
        h = wordStep(stateA, load8(second->first.data()));
        versions.emplace_back(firstA + second->first, firstB + second->second);
    }
    std::vector<std::string> addresses;
    // Bit k of choice picks the version of block k, so ten blocks give 1024 addresses.
    for (std::uint64_t choice = 0; choice < (std::uint64_t{1} << blocks); ++choice) {
        std::string address;
        for (std::size_t k = 0; k < versions.size(); ++k) {
            address += (choice >> k) & 1 ? versions[k].second : versions[k].first;
        }
        addresses.push_back(address.append(kDomain));
    }
    return addresses;
}

}  // namespace tavro::test
