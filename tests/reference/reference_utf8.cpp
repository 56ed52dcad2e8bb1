#include "tests/reference/reference_utf8.h"

#include <cstddef>

namespace tavro::reference {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// What a lead byte promises: how many continuation bytes follow it, the range the first of
// them must lie in (to rule out overlong forms, surrogates and values past U+10FFFF), and
// the bits the lead byte itself contributes. `continuations` is -1 for a byte that cannot
// begin a sequence.
struct Lead {
    int continuations = -1;
    unsigned char firstMin = 0x80;
    unsigned char firstMax = 0xBF;
    char32_t bits = 0;
};

Lead leadOf(unsigned char byte) {
    if (byte <= 0x7F) {
        return {0, 0x80, 0xBF, byte};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {1, 0x80, 0xBF, static_cast<char32_t>(byte & 0x1F)};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        const unsigned char min = byte == 0xE0 ? 0xA0 : 0x80;
        const unsigned char max = byte == 0xED ? 0x9F : 0xBF;
        return {2, min, max, static_cast<char32_t>(byte & 0x0F)};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        const unsigned char min = byte == 0xF0 ? 0x90 : 0x80;
        const unsigned char max = byte == 0xF4 ? 0x8F : 0xBF;
        return {3, min, max, static_cast<char32_t>(byte & 0x07)};
    }
    return {};
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Lead lead = leadOf(static_cast<unsigned char>(bytes[i]));
        ++i;
        if (lead.continuations < 0) {
            text.push_back(kReplacement);
            continue;
        }
        char32_t codePoint = lead.bits;
        bool complete = true;
        for (int n = 0; n < lead.continuations; ++n) {
            const unsigned char min = n == 0 ? lead.firstMin : 0x80;
            const unsigned char max = n == 0 ? lead.firstMax : 0xBF;
            if (i >= bytes.size() || static_cast<unsigned char>(bytes[i]) < min ||
                static_cast<unsigned char>(bytes[i]) > max) {
                // The broken part ends here; the byte that broke it starts afresh.
                complete = false;
                break;
            }
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3Fu);
            ++i;
        }
        text.push_back(complete ? codePoint : kReplacement);
    }
    return text;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string bytes;
    const auto put = [&bytes](char32_t value) { bytes.push_back(static_cast<char>(value)); };
    for (const char32_t c : text) {
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

}  // namespace tavro::reference
