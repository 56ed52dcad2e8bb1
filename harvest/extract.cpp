#include "harvest/extract.h"

#include <algorithm>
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

// How much text the scan looks through between two polls of the observer.
constexpr std::size_t kScanSlice = std::size_t{1} << 20;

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

std::optional<std::string_view> CandidateScanner::next_before(std::size_t limit) noexcept {
    const std::size_t end = std::min(limit, text_.size());
    if (scan_ >= end) {
        return std::nullopt;
    }
    const void* hit = std::memchr(text_.data() + scan_, '@', end - scan_);
    if (hit == nullptr) {
        scan_ = end;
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

namespace {

// The valid candidates of a pass on their way into the list, a batch at a time, so that the list
// looks them up together (see ResultList::append_all).
class CandidateBatch {
  public:
    explicit CandidateBatch(ResultList& list) noexcept : list_(list) {}

    // Returns whether the list gained an address.
    bool add(std::string_view candidate) {
        candidates_[count_++] = candidate;
        return count_ == candidates_.size() && flush();
    }

    // Returns whether the list gained an address.
    bool flush() {
        const std::size_t appended = list_.append_all(std::span(candidates_.data(), count_));
        count_ = 0;
        return appended != 0;
    }

  private:
    static constexpr std::size_t kBatchSize = 64;

    ResultList& list_;
    std::array<std::string_view, kBatchSize> candidates_;
    std::size_t count_ = 0;
};

}  // namespace

PassOutcome extract_pass(std::string_view text, ResultList& list, PassObserver* observer) {
    const std::size_t count_before = list.size();
    PassOutcome outcome;
    CandidateScanner scanner(text);
    CandidateBatch batch(list);
    while (!scanner.at_end()) {
        const std::size_t slice_end = scanner.position() + kScanSlice;
        while (const std::optional<std::string_view> candidate = scanner.next_before(slice_end)) {
            if (!validate(*candidate)) {
                continue;
            }
            ++outcome.appended;
            outcome.added_new |= batch.add(*candidate);
            if (observer != nullptr) {
                observer->appended(*candidate, count_before + outcome.appended);
            }
        }
        outcome.added_new |= batch.flush();
        if (observer != nullptr && !scanner.at_end() && observer->stop_requested()) {
            outcome.stopped = true;
            break;
        }
    }
    return outcome;
}

PassOutcome email_extract(std::string_view text, ResultList& list, PassObserver* observer) {
    list.begin_pass();
    try {
        PassOutcome outcome = extract_pass(text, list, observer);
        if (outcome.stopped) {
            list.abandon_pass();
            outcome.added_new = false;
            return outcome;
        }
        if (observer != nullptr) {
            observer->removing_duplicates();
        }
        list.end_pass();
        return outcome;
    } catch (...) {
        list.abandon_pass();
        throw;
    }
}

}  // namespace tavro
