#include "tests/reference/reference_validate.h"

#include "tests/reference/reference_text.h"

namespace tavro::reference {
namespace {

// What `validate` finds out about one address before it dispatches.
struct Address {
    std::u32string text;
    Position at = 0;       // 0: no at sign
    int dotCount = 0;      // every dot after the at sign
    Position dot[4] = {};  // dot[1..3]: the first three of them, 0 = none
};

bool isLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool verify(const std::u32string& part) {
    if (part.empty()) {
        return false;
    }
    if (!isLetter(charAt(part, 1)) && !isDigit(charAt(part, 1))) {
        return false;
    }
    for (Position p = 2; p <= length(part); ++p) {
        const char32_t c = charAt(part, p);
        if (!isLetter(c) && !isDigit(c) && c != '-' && c != '.' && c != '_') {
            return false;
        }
    }
    return true;
}

bool verifyext(const std::u32string& part) {
    for (Position p = 1; p <= length(part); ++p) {
        if (!isLetter(charAt(part, p))) {
            return false;
        }
    }
    return true;
}

bool singledot(const Address& a) {
    const std::u32string first = chars(a.text, a.at + 1, a.dot[1] - 1);
    if (!verify(first)) {
        return false;
    }
    const Position secondEnd = a.dot[2] != 0 ? a.dot[2] - 1 : length(a.text);
    const std::u32string second = chars(a.text, a.dot[1] + 1, secondEnd);
    if (!verifyext(second)) {
        return false;
    }
    const std::u32string local = chars(a.text, 1, a.at - 1);
    if (!verify(local)) {
        return false;
    }
    return length(second) >= 2 && length(first) >= 2;
}

bool doubledot(const Address& a) {
    const Position thirdEnd = a.dot[3] != 0 ? a.dot[3] - 1 : length(a.text);
    const std::u32string third = chars(a.text, a.dot[2] + 1, thirdEnd);
    return verifyext(third) && length(third) >= 2 && singledot(a);
}

bool tridot(const Address& a) {
    const std::u32string fourth = chars(a.text, a.dot[3] + 1, length(a.text));
    return verifyext(fourth) && length(fourth) >= 2 && doubledot(a);
}

}  // namespace

bool validate(const std::u32string& candidate) {
    Address a;
    a.text = candidate;
    const char32_t first = charAt(a.text, 1);
    if (first == '@' || first == '.' || first == ',') {
        return false;
    }
    int atSigns = 0;
    for (Position p = 1; p <= length(a.text); ++p) {
        if (charAt(a.text, p) == '@') {
            ++atSigns;
            a.at = p;
        }
    }
    if (atSigns > 1) {
        return false;
    }
    // Without an at sign `at` stays 0: the local part is then empty and fails `verify`.
    for (Position p = a.at + 1; p <= length(a.text); ++p) {
        if (charAt(a.text, p) == '.') {
            ++a.dotCount;
            if (a.dotCount <= 3) {
                a.dot[a.dotCount] = p;
            }
        }
    }
    switch (a.dotCount) {
        case 1:
            return singledot(a);
        case 2:
            return doubledot(a);
        case 3:
            return tridot(a);
        default:
            return false;
    }
}

}  // namespace tavro::reference
