#include "harvest/validate.h"

#include <cstddef>

namespace tavro {
namespace {

constexpr bool isAsciiLetter(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr bool isLocalChar(char c) noexcept {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '.' || c == '_';
}

// Where the at sign and the dots after it stand in one address. Counting stops at four dots,
// which are too many already.
struct DomainDots {
    std::size_t at = 0;
    std::size_t count = 0;
    std::size_t positions[4] = {};
};

// Label n (1-based) of the domain: from the at sign or dot n-1 up to dot n or the end.
std::string_view label(std::string_view address, const DomainDots& dots, std::size_t n) noexcept {
    const std::size_t begin = (n == 1 ? dots.at : dots.positions[n - 2]) + 1;
    const std::size_t end = n <= dots.count ? dots.positions[n - 1] : address.size();
    return address.substr(begin, end - begin);
}

bool singledot(std::string_view address, const DomainDots& dots) noexcept {
    const std::string_view first = label(address, dots, 1);
    const std::string_view second = label(address, dots, 2);
    const std::string_view local = address.substr(0, dots.at);
    return verify(first) && verifyext(second) && verify(local) && second.size() >= 2 &&
           first.size() >= 2;
}

bool doubledot(std::string_view address, const DomainDots& dots) noexcept {
    const std::string_view third = label(address, dots, 3);
    return verifyext(third) && third.size() >= 2 && singledot(address, dots);
}

bool tridot(std::string_view address, const DomainDots& dots) noexcept {
    const std::string_view fourth = label(address, dots, 4);
    return verifyext(fourth) && fourth.size() >= 2 && doubledot(address, dots);
}

}  // namespace

bool verify(std::string_view part) noexcept {
    if (part.empty() || !(isAsciiLetter(part[0]) || isAsciiDigit(part[0]))) {
        return false;
    }
    for (const char c : part.substr(1)) {
        if (!isLocalChar(c)) {
            return false;
        }
    }
    return true;
}

bool verifyext(std::string_view label) noexcept {
    for (const char c : label) {
        if (!isAsciiLetter(c)) {
            return false;
        }
    }
    return true;
}

bool validate(std::string_view candidate) noexcept {
    if (candidate.empty()) {
        return false;
    }
    const char first = candidate[0];
    if (first == '@' || first == '.' || first == ',') {
        return false;
    }
    DomainDots dots;
    dots.at = candidate.find('@');
    // Without an at sign the local part would be empty, which `verify` rejects in every case.
    if (dots.at == std::string_view::npos ||
        candidate.find('@', dots.at + 1) != std::string_view::npos) {
        return false;
    }
    for (std::size_t i = dots.at + 1; i < candidate.size() && dots.count < 4; ++i) {
        if (candidate[i] == '.') {
            dots.positions[dots.count++] = i;
        }
    }
    switch (dots.count) {
        case 1:
            return singledot(candidate, dots);
        case 2:
            return doubledot(candidate, dots);
        case 3:
            return tridot(candidate, dots);
        default:
            return false;
    }
}

}  // namespace tavro
