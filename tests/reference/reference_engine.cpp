/*
 * Reimplements one harvesting pass on decoded code points. appendValidCandidates walks a working
 * text for at signs. For each one, cutCandidate joins the left part, back to a left boundary, with
 * the right part, up to a right boundary, and strips one bracket pair. The candidate is appended
 * if validate accepts it, and the working text is then cut to what follows the right position.
 * removeDuplicates afterwards drops later copies. Positions count from 1, and ranges passed to
 * chars include both ends.
 */
#include "tests/reference/reference_engine.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tests/reference/reference_text.h"
#include "tests/reference/reference_utf8.h"
#include "tests/reference/reference_validate.h"

namespace tavro::reference {
namespace {

bool isInnerRightBoundary(char32_t c) {
    return c == ' ' || c == ',' || c == '\r' || c == '\t' || c == '\n' || c == ';';
}

bool isFinalRightBoundary(char32_t c) {
    return c == ',' || c == ' ' || c == '.' || c == '\r' || c == '\t' || c == '\n' || c == ';';
}

// ";" and "$" part addresses as a blank does; a dot does not, since local parts hold dots.
bool isLeftBoundary(char32_t c) {
    return c == ' ' || c == ',' || c == '\r' || c == '\t' || c == '\n' || c == '|' || c == ';' ||
           c == '$';
}

bool isOpeningBracket(char32_t c) {
    return c == '<' || c == '(' || c == '{' || c == '[';
}

struct RightPart {
    std::u32string text;
    Position r;  // the right position: the working text goes on after it
};

// The right part of the at sign at `i`: up to the next right boundary, less one dot just
// before that boundary.
RightPart rightPart(const std::u32string& working, Position i) {
    const Position last = length(working);
    Position r = i + 1;
    // An at sign at the very end gives a right part of the at sign alone and a right position one
    // past the end.
    if (r > last) {
        return {chars(working, i, i), r};
    }
    while (r != last) {
        if (!isInnerRightBoundary(charAt(working, r))) {
            ++r;
            continue;
        }
        const Position end = charAt(working, r - 1) == '.' ? r - 2 : r - 1;
        return {chars(working, i, end), r};
    }
    if (isFinalRightBoundary(charAt(working, last))) {
        // The dot before a boundary that ends the text is dropped as well.
        const Position end = charAt(working, last - 1) == '.' ? last - 2 : last - 1;
        return {chars(working, i, end), r};
    }
    return {chars(working, i, last), r};
}

struct LeftPart {
    std::u32string text;
    bool atBoundary;  // false: it reaches the start of the working text
};

LeftPart leftPart(const std::u32string& working, Position i) {
    for (Position k = i - 1; k >= 1; --k) {
        if (isLeftBoundary(charAt(working, k))) {
            return {chars(working, k + 1, i - 1), true};
        }
    }
    return {chars(working, 1, i - 1), false};
}

// The candidate around the at sign at `i`, with one enclosing bracket pair stripped, and the
// right position.
std::pair<std::u32string, Position> cutCandidate(const std::u32string& working, Position i) {
    const RightPart right = rightPart(working, i);
    const LeftPart left = leftPart(working, i);
    std::u32string candidate = left.text + right.text;
    const char32_t first = charAt(candidate, 1);
    const bool bracketed = left.atBoundary ? isOpeningBracket(first) : first == '<';
    if (bracketed) {
        candidate = chars(candidate, 2, length(candidate) - 1);
    }
    return {candidate, right.r};
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    // Only A to Z fold; every other byte, UTF-8 ones included, must match exactly.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> splitAtBlanks(const std::string& text) {
    std::vector<std::string> elements(1);
    for (const char c : text) {
        if (c == ' ') {
            elements.emplace_back();
        } else {
            elements.back().push_back(c);
        }
    }
    return elements;
}

}  // namespace

std::vector<std::string> extractPass(std::string_view text, std::vector<std::string> list) {
    return removeDuplicates(appendValidCandidates(text, std::move(list)));
}

std::vector<std::string> appendValidCandidates(std::string_view text,
                                               std::vector<std::string> list) {
    std::u32string working = decodeUtf8(text);
    const Position n = length(working);
    Position scan = 1;
    while (scan <= n) {
        if (charAt(working, scan) != '@') {
            ++scan;
            continue;
        }
        const auto [candidate, r] = cutCandidate(working, scan);
        if (validate(candidate)) {
            list.push_back(encodeUtf8(candidate));
        }
        // The text up to and including the right position is dropped. Scanning resumes at position
        // 2, so the character that opens the remaining text is not examined as an at sign.
        working = chars(working, r + 1, length(working));
        scan = 2;
    }
    return list;
}

std::vector<std::string> removeDuplicates(const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& item : list) {
        // Each item is preceded by a blank, so the split starts with an empty element, which the
        // rebuild drops with any other empties.
        joined += ' ';
        joined += item;
    }
    std::vector<std::string> elements = splitAtBlanks(joined);
    // An element clears every other equal one, earlier ones included. An earlier copy has already
    // cleared this one by the time j reaches it, so only first occurrences survive.
    for (std::size_t j = 0; j < elements.size(); ++j) {
        for (std::size_t k = 0; k < elements.size(); ++k) {
            if (k != j && equalIgnoringCase(elements[k], elements[j])) {
                elements[k].clear();
            }
        }
    }
    std::vector<std::string> rebuilt;
    for (const std::string& element : elements) {
        if (!element.empty()) {
            rebuilt.push_back(element);
        }
    }
    return rebuilt;
}

}  // namespace tavro::reference
