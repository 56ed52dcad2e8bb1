#include "harvest/internal/utf8.h"

namespace tavro::internal {
namespace {

constexpr bool isContinuation(unsigned char byte) noexcept {
    return (byte & 0xC0) == 0x80;
}

// Whether `bytes` is a well-formed UTF-8 sequence or a leading part of one.
bool isSequenceOrPrefix(std::string_view bytes) noexcept {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondMin = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        secondMax = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondMin = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        secondMax = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
    }
    if (bytes.size() > length) {
        return false;
    }
    const auto second = static_cast<unsigned char>(bytes[1]);
    return second >= secondMin && second <= secondMax;
}

}  // namespace

std::size_t lastCharSize(std::string_view text) noexcept {
    const std::size_t end = text.size();
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 &&
           isContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    const std::string_view tail = text.substr(start);
    const bool tailHasLead = !isContinuation(static_cast<unsigned char>(tail[0]));
    if (tail.size() > 1 && tailHasLead && isSequenceOrPrefix(tail)) {
        return tail.size();
    }
    return 1;
}

}  // namespace tavro::internal
