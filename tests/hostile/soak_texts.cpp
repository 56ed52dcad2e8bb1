/*
 * Generates the soak's random texts from one seeded mt19937, so the same seed and the same order
 * of calls give the same sizes and texts. The constructor fills a pool of 2000 fixed addresses.
 * text() mixes words, near-misses and, when asked, pool addresses in varied case and punctuation.
 * prose() uses only words, so it never adds an address.
 */
#include "tests/hostile/soak_texts.h"

#include <cctype>

namespace tavro::hostile {
namespace {

const char* const kWords[] = {"please",   "find", "the",   "minutes", "of",       "our", "meeting",
                              "attached", "and",  "reply", "to",      "everyone", "by",  "Friday"};
const char* const kNearMisses[] = {
    "x@y", "@@", "name@host", "a@b.c", "@example.com", "dot.@example.com", "two@at@example.com"};

}  // namespace

SoakTexts::SoakTexts(unsigned seed) : random_(seed) {
    for (int i = 0; i < 2000; ++i) {
        pool_.push_back("user" + std::to_string(i) + "@dept" + std::to_string(i % 37) +
                        ".example.com");
    }
}

std::size_t SoakTexts::size() {
    // Buckets out of 100: 40 of 20–199 bytes, 30 of 1–8 KiB, 24 of 16–128 KiB, 5 of 256 KiB–1 MiB
    // and 1 of 2–4 MiB. Each upper bound is excluded.
    const auto kind = random_() % 100;
    const auto between = [&](std::size_t low, std::size_t high) {
        return low + random_() % (high - low);
    };
    if (kind < 40) {
        return between(20, 200);
    }
    if (kind < 70) {
        return between(1 << 10, 8 << 10);
    }
    if (kind < 94) {
        return between(16 << 10, 128 << 10);
    }
    if (kind < 99) {
        return between(256 << 10, 1 << 20);
    }
    return between(2 << 20, 4 << 20);
}

std::string SoakTexts::address() {
    std::string address = pool_[random_() % pool_.size()];
    if (random_() % 4 == 0) {
        for (char& c : address) {
            if (random_() % 2 == 0) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
    }
    switch (random_() % 5) {
        case 0:
            return "<" + address + ">, ";
        case 1:
            return address + ".\r\n";
        case 2:
            return "(" + address + ") ";
        case 3:
            return address + "\t";
        default:
            return address + " ";
    }
}

std::string SoakTexts::prose(std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += kWords[random_() % std::size(kWords)];
        text += random_() % 9 == 0 ? "\n" : " ";
    }
    // Cuts the last word, so the result is exactly size bytes; size 0 gives an empty string.
    text.resize(size);
    return text;
}

std::string SoakTexts::text(std::size_t size, bool withAddresses) {
    std::string text;
    // Stops one byte short to leave room for the final newline. A piece may overshoot, so the
    // result can be longer than size, and size 0 or 1 gives just "\n".
    while (text.size() + 1 < size) {
        const auto what = random_() % 10;
        // Draws 0–2 of 10 give an address (30 %), 3 a near-miss (10 %) and the rest a word.
        // Without addresses, draws 0–2 fall to words too.
        if (withAddresses && what < 3) {
            text += address();
        } else if (what == 3) {
            text += kNearMisses[random_() % std::size(kNearMisses)];
            text += ' ';
        } else {
            text += kWords[random_() % std::size(kWords)];
            text += ' ';
        }
    }
    return text + "\n";
}

}  // namespace tavro::hostile
