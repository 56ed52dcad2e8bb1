/*
 * Converts UTF-8 text to Latin-1 at one byte per character. nextCharacter decodes the character at
 * the front of the view and says how many bytes it took. toLatin1 keeps it when it fits in a byte,
 * or writes '?' and clears exact, then drops those bytes. A malformed start moves on by one byte
 * only, so each of its bytes becomes its own '?'.
 */
#include "clipboard/keeper/latin1.h"

#include <cstddef>
#include <cstdint>

namespace tavro::keeper {
namespace {

constexpr char32_t kLastLatin1 = 0xFF;
// Above every code point, so the kLastLatin1 test in toLatin1 turns a malformed start into '?'.
constexpr char32_t kNotACharacter = 0xFFFFFFFF;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that starts `text` and how many bytes it takes; a malformed start is
// kNotACharacter and takes one byte.
std::pair<char32_t, std::size_t> nextCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;  // the smallest value that needs this length: below it is overlong
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80 overlong.
    // Stray continuation bytes 0x80 to 0xBF fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return {kNotACharacter, 1};
    }
    // A sequence cut off at the end, such as a lone "\xC3", is malformed and takes one byte.
    if (text.size() < length) {
        return {kNotACharacter, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte)) {
            return {kNotACharacter, 1};
        }
        value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // For example, "\xC3\xA9" gives (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80, so it
    // decodes as 0xE9 with length 2.
    if (value < least || value > 0x10FFFF || surrogate) {
        return {kNotACharacter, 1};
    }
    return {value, length};
}

}  // namespace

Latin1Text toLatin1(std::string_view utf8) {
    Latin1Text result;
    // The output never has more bytes than the input, because each character of one or more bytes
    // yields one byte.
    result.bytes.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto [character, length] = nextCharacter(utf8);
        if (character <= kLastLatin1) {
            result.bytes.push_back(static_cast<char>(static_cast<unsigned char>(character)));
        } else {
            result.bytes.push_back('?');
            result.exact = false;
        }
        utf8.remove_prefix(length);
    }
    return result;
}

}  // namespace tavro::keeper
