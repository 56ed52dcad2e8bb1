/*
 * Builds reproducible prose with e-mail addresses in it, every random choice drawn from one
 * SplitMix64, so the output depends on the seed and on the order of the calls. addressOf turns an
 * address number into text through a keyed mix, without touching the generator. nextAddress either
 * issues the next number or repeats an earlier one in varied case, and keeps both counts.
 * appendPassage adds an occasional decoy, some prose and one embedded address; sentenceStart_
 * carries capitalisation from one piece of text to the next. generateText runs a given number of
 * passages and copies the counts out.
 */
#include "bench/synthetic_text.h"

#include <array>

namespace tavro::bench {
namespace {

// Each list has 24 entries; pick reduces any index by the list's size, so a hash can index it
// directly.
constexpr std::array<std::string_view, 24> kFirstNames = {
    "anna",  "ben",   "carla", "david", "emma",   "felix", "grace", "hugo",
    "ines",  "jonas", "karin", "lucas", "maria",  "nils",  "olga",  "peter",
    "quinn", "rosa",  "sven",  "tanja", "ulrich", "vera",  "walid", "yusuf",
};

constexpr std::array<std::string_view, 24> kLastNames = {
    "adler",  "baker",  "costa",   "dubois", "evans",  "fischer", "garcia", "hansen",
    "ivanov", "jensen", "keller",  "lopez",  "moreau", "novak",   "olsen",  "petrov",
    "quist",  "rossi",  "schmidt", "tanaka", "unger",  "vogel",   "weber",  "zhang",
};

// Two to four labels; only the first may hold digits or hyphens, as the engine requires.
constexpr std::array<std::string_view, 16> kDomains = {
    "example.com",
    "example.org",
    "example.net",
    "mail.example.com",
    "lists.example.org",
    "post.example.co.uk",
    "students.example.ac.uk",
    "mx2.example.de",
    "web-mail.example.fr",
    "example-corp.com",
    "research.example.edu",
    "news.example.info",
    "shop.example.com.au",
    "team.example.io",
    "users.example.nl",
    "example.co.jp",
};

constexpr std::array<std::string_view, 48> kWords = {
    "the",     "of",      "and",     "to",       "in",      "is",     "for",     "that",
    "with",    "on",      "as",      "was",      "by",      "this",   "from",    "are",
    "package", "release", "version", "upstream", "fixed",   "bug",    "patch",   "update",
    "new",     "support", "build",   "depends",  "library", "file",   "license", "source",
    "please",  "contact", "mailing", "list",     "thanks",  "report", "changes", "document",
    "meeting", "next",    "week",    "project",  "team",    "review", "notes",   "draft",
};

// The few at signs in prose that are not addresses: the engine and the regular expressions
// of the comparison both reject them.
constexpr std::array<std::string_view, 4> kDecoys = {"@", "@home", "root@localhost", "user@host"};

// Wraps any index, even a full 64-bit hash: index 50 on 24 items picks item 2.
template <class Array>
std::string_view pick(const Array& items, std::size_t index) noexcept {
    return items[index % items.size()];
}

// Scrambles a value with xor-shifts and multiplies; it serves as the generator's output and as the
// hash of address numbers.
constexpr std::uint64_t mix(std::uint64_t z) noexcept {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr bool isLower(char c) noexcept {
    return c >= 'a' && c <= 'z';
}
constexpr bool isUpper(char c) noexcept {
    return c >= 'A' && c <= 'Z';
}
// An ASCII letter and its other case differ only in bit 0x20 ('a' is 0x61, 'A' is 0x41), so
// digits, dots and at signs pass through unchanged.
constexpr char flipCase(char c) noexcept {
    return isLower(c) || isUpper(c) ? static_cast<char>(c ^ 0x20) : c;
}
constexpr char toUpper(char c) noexcept {
    return isLower(c) ? flipCase(c) : c;
}

// The word must not be empty, since front() is read; every word in the lists here has letters.
void appendCapitalised(std::string& out, std::string_view word) {
    out += toUpper(word.front());
    out.append(word.substr(1));
}

}  // namespace

std::uint64_t SplitMix64::next() noexcept {
    state_ += 0x9E3779B97F4A7C15ULL;
    return mix(state_);
}

// The bound must be above zero, or the modulo divides by zero.
std::size_t SplitMix64::below(std::size_t bound) noexcept {
    return static_cast<std::size_t>(next() % bound);
}

// The address key comes from the seed and not from rng_, so addressOf draws nothing and the same
// number always gives the same address.
SyntheticText::SyntheticText(std::uint64_t seed) noexcept
    : rng_(seed), addressKey_(mix(seed ^ 0x5DEECE66DULL)) {}

// The address numbered `number`. The number itself ends the local part and the name before it
// holds no digit, so different numbers give different addresses, whatever their case.
std::string SyntheticText::addressOf(std::size_t number) const {
    // Separate bit ranges of one hash choose the first name, last name, form and domain, so the
    // four choices vary apart from one another.
    const std::uint64_t h = mix(number ^ addressKey_);
    const std::string_view first = pick(kFirstNames, h);
    const std::string_view last = pick(kLastNames, h >> 8);
    std::string address;
    // With anna and adler the four forms are anna.adler, anna_adler, aadler and anna.
    switch ((h >> 16) % 4) {
        case 0:
            address.append(first).append(".").append(last);
            break;
        case 1:
            address.append(first).append("_").append(last);
            break;
        case 2:
            address.append(first.substr(0, 1)).append(last);
            break;
        default:
            address.append(first);
            break;
    }
    address.append(std::to_string(number)).append("@").append(pick(kDomains, h >> 24));
    return address;
}

// A quarter of the repeats keep the case; the others are written in capitals, with capital
// initials, or with letters swapped at random, as people and mail programs do.
void SyntheticText::varyCase(std::string& address) {
    switch (rng_.below(4)) {
        case 0:
            return;
        case 1:
            for (char& c : address) {
                c = toUpper(c);
            }
            return;
        case 2:
            for (std::size_t i = 0; i < address.size(); ++i) {
                if (i == 0 || address[i - 1] == '.' || address[i - 1] == '@') {
                    address[i] = toUpper(address[i]);
                }
            }
            return;
        default:
            for (char& c : address) {
                if (rng_.oneIn(2)) {
                    c = flipCase(c);
                }
            }
            return;
    }
}

std::string SyntheticText::nextAddress() {
    ++addresses_;
    // The first call always takes a new number, which also keeps below from ever getting a bound
    // of zero.
    if (unique_ == 0 || rng_.oneIn(2)) {
        return addressOf(unique_++);
    }
    // Numbers 0 to unique_ - 1 have all been issued, so a repeat picks uniformly among the
    // addresses already written.
    std::string address = addressOf(rng_.below(unique_));
    varyCase(address);
    return address;
}

void SyntheticText::appendPassage(std::string& out) {
    if (rng_.oneIn(24)) {
        appendDecoy(out);
    }
    appendProse(out);
    appendEmbedded(out, nextAddress());
}

// Two to eight words, each followed by a separator; the text before an address therefore always
// ends at a boundary the engine recognises.
void SyntheticText::appendProse(std::string& out) {
    // below(7) gives 0 to 6, so a passage has 2 to 8 words.
    const std::size_t words = 2 + rng_.below(7);
    for (std::size_t i = 0; i < words; ++i) {
        const std::string_view word = pick(kWords, rng_.below(kWords.size()));
        if (sentenceStart_) {
            appendCapitalised(out, word);
        } else {
            out.append(word);
        }
        sentenceStart_ = false;
        // One in sixteen words ends a sentence, one is followed by a comma, one by a newline, and
        // the other thirteen by a space.
        switch (rng_.below(16)) {
            case 0:
                out.append(". ");
                sentenceStart_ = true;
                break;
            case 1:
                out.append(", ");
                break;
            case 2:
                out.append("\n");
                break;
            default:
                out.append(" ");
                break;
        }
    }
}

void SyntheticText::appendDecoy(std::string& out) {
    out.append(pick(kDecoys, rng_.below(kDecoys.size()))).append(" ");
}

void SyntheticText::appendEmbedded(std::string& out, std::string_view address) {
    // Half the addresses stand bare, three in ten follow a name in angle brackets, one in ten sit
    // in parentheses, and one in ten in angle brackets alone.
    const std::size_t form = rng_.below(10);
    if (form < 5) {
        out.append(address);
    } else if (form < 8) {
        appendCapitalised(out, pick(kFirstNames, rng_.below(kFirstNames.size())));
        out.append(" ");
        appendCapitalised(out, pick(kLastNames, rng_.below(kLastNames.size())));
        out.append(" <").append(address).append(">");
    } else if (form < 9) {
        out.append("(").append(address).append(")");
    } else {
        out.append("<").append(address).append(">");
    }
    constexpr std::array<std::string_view, 8> kAfter = {" ",  " ",  " ",  " ",
                                                        ", ", ". ", "\n", ";\n"};
    const std::string_view after = pick(kAfter, rng_.below(kAfter.size()));
    out.append(after);
    // Only a full stop makes the next prose word start with a capital.
    sentenceStart_ = after == ". ";
}

GeneratedText generateText(std::size_t addressCount, std::uint64_t seed) {
    SyntheticText generator(seed);
    GeneratedText result;
    // The reserve is an estimate of the bytes per passage; the text still grows if a passage runs
    // longer.
    result.text.reserve(addressCount * 72);
    for (std::size_t i = 0; i < addressCount; ++i) {
        generator.appendPassage(result.text);
    }
    result.addresses = generator.addresses();
    result.uniqueAddresses = generator.uniqueAddresses();
    return result;
}

}  // namespace tavro::bench
