#include "tests/reference/random_text.h"

#include <array>
#include <string_view>

namespace tavro::differential {
namespace {

// Pieces of any text. Repeated pieces are drawn more often.
constexpr std::array<std::string_view, 58> kPieces = {
    "a", "b", "x", "Q", "e", "Z", "com", "org", "de", "ab", "mail", "1", "7", "@", "@", "@", "@",
    ".", ".", ".", ".", " ", " ", " ", ",", ";", "$", "|", "<", "<", ">", "(", ")", "[", "]", "{",
    "}", "\r", "\n", "\r\n", "\t", "-", "_", ":",
    // well-formed: two, three and four bytes
    "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
    // broken: cut short, stray continuation, never valid, overlong, surrogate, too large
    "\xE2\x82", "\xF0\x9F\x98", "\xC3", "\x80", "\xBF\x80", "\xFF", "\xC0\x80", "\xE0\x80",
    "\xED\xA0\x80", "\xF4\x90\x80", "\xF5"};

// The parts of address-shaped runs: each part is drawn from the valid ones three times in
// four, else from the ones that break the address.
using Parts = RandomText::Parts;
constexpr Parts kValidLocalParts = {"a", "Bo", "x.y", "q-1_z"};
constexpr Parts kBrokenLocalParts = {"-a", "b\xC3\xA9", "", "a:b"};
constexpr Parts kValidFirstLabels = {"ab", "Cd", "x-1", "e_f9"};
constexpr Parts kBrokenFirstLabels = {"g", "", "h\xE2\x82", "-x"};
constexpr Parts kValidLaterLabels = {"com", "DE", "org", "uk"};
constexpr Parts kBrokenLaterLabels = {"n", "c1", "", "\xC3\xA9"};

// What mostly stands between runs, so that address-shaped runs become whole candidates.
constexpr std::array<std::string_view, 12> kSeparators = {" ", ", ", "\r\n", "\n", "\t", ";",
                                                          "|", "$",  ". ",   " <", "> ", " ("};

constexpr std::size_t kMostRuns = 8;
constexpr std::size_t kMostPiecesPerRun = 3;
constexpr std::size_t kMostLaterLabels = 4;

}  // namespace

std::string RandomText::next() {
    std::string text;
    const std::size_t runs = 1 + below(kMostRuns);
    for (std::size_t i = 0; i < runs; ++i) {
        if (below(2) == 0) {
            addressRun(text);
        } else {
            pieceRun(text);
        }
        if (below(3) != 0) {
            text += kSeparators[below(kSeparators.size())];
        }
    }
    return text;
}

void RandomText::addressRun(std::string& text) {
    text += part(kValidLocalParts, kBrokenLocalParts);
    text += '@';
    text += part(kValidFirstLabels, kBrokenFirstLabels);
    const std::size_t later = 1 + below(kMostLaterLabels);
    for (std::size_t i = 0; i < later; ++i) {
        text += '.';
        text += part(kValidLaterLabels, kBrokenLaterLabels);
    }
}

std::string_view RandomText::part(const Parts& valid, const Parts& broken) {
    const Parts& parts = below(4) == 0 ? broken : valid;
    return parts[below(parts.size())];
}

void RandomText::pieceRun(std::string& text) {
    const std::size_t pieces = 1 + below(kMostPiecesPerRun);
    for (std::size_t i = 0; i < pieces; ++i) {
        text += kPieces[below(kPieces.size())];
    }
}

}  // namespace tavro::differential
