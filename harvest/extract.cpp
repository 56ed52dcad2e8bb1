#include "harvest/extract.h"

#include <array>
#include <cstring>

#include "harvest/internal/utf8.h"
#include "harvest/validate.h"

namespace tavro {
namespace {

using CharClass = std::array<bool, 256>;

constexpr CharClass make_class(std::string_view members) {
    CharClass table{};
    for (const char c : members) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}

// Characters that end a right part when more text follows them.
constexpr CharClass kInnerRightBoundary = make_class(" ,\r\t\n;");
// Characters that end a right part when they are the last character of the text.
constexpr CharClass kFinalRightBoundary = make_class(", .\r\t\n;");
// Characters that end a left part.
constexpr CharClass kLeftBoundary = make_class(" ,\r\t\n|;$");

constexpr bool is_in(const CharClass& table, char c) noexcept {
    return table[static_cast<unsigned char>(c)];
}

bool opens_bracket(char first, bool left_at_boundary) noexcept {
    if (left_at_boundary) {
        return first == '<' || first == '(' || first == '{' || first == '[';
    }
    return first == '<';
}

// The candidate without its first character (an opening bracket) and its last character,
// whatever that is.
std::string_view strip_brackets(std::string_view candidate) noexcept {
    const std::size_t last = internal::last_char_size(candidate);
    return candidate.substr(1, candidate.size() - 1 - last);
}

}  // namespace

std::optional<std::string_view> CandidateScanner::next() noexcept {
    if (scan_ >= text_.size()) {
        return std::nullopt;
    }
    const void* hit = std::memchr(text_.data() + scan_, '@', text_.size() - scan_);
    if (hit == nullptr) {
        scan_ = text_.size();
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
    const RightPart right = right_part(at);
    const LeftPart left = left_part(at);
    std::string_view candidate = text_.substr(left.begin, right.end - left.begin);
    if (opens_bracket(candidate.front(), left.at_boundary)) {
        candidate = strip_brackets(candidate);
    }
    working_start_ = right.working_start;
    scan_ = working_start_ + 1;
    return candidate;
}

CandidateScanner::RightPart CandidateScanner::right_part(std::size_t at) const noexcept {
    const std::size_t size = text_.size();
    if (at + 1 >= size) {
        return {at + 1, size};  // the at sign is the last character: the right part is itself
    }
    const std::size_t last = size - 1;
    std::size_t r = at + 1;
    while (r < last && !is_in(kInnerRightBoundary, text_[r])) {
        ++r;
    }
    if (r < last) {
        // One dot just before the boundary ends a sentence, not the domain.
        return {text_[r - 1] == '.' ? r - 1 : r, r + 1};
    }
    if (is_in(kFinalRightBoundary, text_[last])) {
        return {text_[last - 1] == '.' ? last - 1 : last, size};
    }
    return {size, size};
}

CandidateScanner::LeftPart CandidateScanner::left_part(std::size_t at) const noexcept {
    for (std::size_t k = at; k > working_start_; --k) {
        if (is_in(kLeftBoundary, text_[k - 1])) {
            return {k, true};
        }
    }
    return {working_start_, false};
}

PassOutcome email_extract(std::string_view text, ResultList& list, PassObserver* observer) {
    const std::size_t count_before = list.size();
    PassOutcome outcome;
    CandidateScanner scanner(text);
    while (const std::optional<std::string_view> candidate = scanner.next()) {
        if (!validate(*candidate)) {
            continue;
        }
        list.append(*candidate);
        ++outcome.appended;
        if (observer != nullptr) {
            observer->appended(*candidate, list.size());
        }
    }
    if (observer != nullptr) {
        observer->removing_duplicates();
    }
    list.remove_duplicates();
    outcome.added_new = list.size() > count_before;
    return outcome;
}

}  // namespace tavro
