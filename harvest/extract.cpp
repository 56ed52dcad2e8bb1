#include "harvest/extract.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "harvest/internal/utf8.h"
#include "harvest/validate.h"

namespace tavro {
namespace {

using CharClass = std::array<bool, 256>;

constexpr CharClass makeClass(std::string_view members) {
    CharClass table{};
    for (const char c : members) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}

// Characters that end a right part when more text follows them.
constexpr CharClass kInnerRightBoundary = makeClass(" ,\r\t\n;");
// Characters that end a right part when they are the last character of the text.
constexpr CharClass kFinalRightBoundary = makeClass(", .\r\t\n;");
// Characters that end a left part.
constexpr CharClass kLeftBoundary = makeClass(" ,\r\t\n|;$");

// How much text the scan looks through between two polls of the observer.
constexpr std::size_t kScanSlice = std::size_t{1} << 20;

constexpr bool isIn(const CharClass& table, char c) noexcept {
    return table[static_cast<unsigned char>(c)];
}

bool opensBracket(char first, bool leftAtBoundary) noexcept {
    if (leftAtBoundary) {
        return first == '<' || first == '(' || first == '{' || first == '[';
    }
    return first == '<';
}

// The candidate without its first character (an opening bracket) and its last character,
// whatever that is.
std::string_view stripBrackets(std::string_view candidate) noexcept {
    const std::size_t last = internal::lastCharSize(candidate);
    return candidate.substr(1, candidate.size() - 1 - last);
}

}  // namespace

std::optional<std::string_view> CandidateScanner::nextBefore(std::size_t limit) noexcept {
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
    const RightPart right = rightPart(at);
    const LeftPart left = leftPart(at);
    std::string_view candidate = text_.substr(left.begin, right.end - left.begin);
    if (opensBracket(candidate.front(), left.atBoundary)) {
        candidate = stripBrackets(candidate);
    }
    workingStart_ = right.workingStart;
    scan_ = workingStart_ + 1;
    return candidate;
}

CandidateScanner::RightPart CandidateScanner::rightPart(std::size_t at) const noexcept {
    const std::size_t size = text_.size();
    if (at + 1 >= size) {
        return {at + 1, size};  // the at sign is the last character: the right part is itself
    }
    const std::size_t last = size - 1;
    std::size_t r = at + 1;
    while (r < last && !isIn(kInnerRightBoundary, text_[r])) {
        ++r;
    }
    if (r < last) {
        // One dot just before the boundary ends a sentence, not the domain.
        return {text_[r - 1] == '.' ? r - 1 : r, r + 1};
    }
    if (isIn(kFinalRightBoundary, text_[last])) {
        return {text_[last - 1] == '.' ? last - 1 : last, size};
    }
    return {size, size};
}

CandidateScanner::LeftPart CandidateScanner::leftPart(std::size_t at) const noexcept {
    for (std::size_t k = at; k > workingStart_; --k) {
        if (isIn(kLeftBoundary, text_[k - 1])) {
            return {k, true};
        }
    }
    return {workingStart_, false};
}

namespace {

// The valid candidates of a pass on their way into the list, a batch at a time, so that the list
// looks them up together (see ResultList::appendAll).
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
        const std::size_t appended = list_.appendAll(std::span(candidates_.data(), count_));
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

PassOutcome extractPass(std::string_view text, ResultList& list, PassObserver* observer) {
    const std::size_t countBefore = list.size();
    PassOutcome outcome;
    CandidateScanner scanner(text);
    CandidateBatch batch(list);
    while (!scanner.atEnd()) {
        const std::size_t sliceEnd = scanner.position() + kScanSlice;
        while (const std::optional<std::string_view> candidate = scanner.nextBefore(sliceEnd)) {
            if (!validate(*candidate)) {
                continue;
            }
            ++outcome.appended;
            outcome.addedNew |= batch.add(*candidate);
            if (observer != nullptr) {
                observer->appended(*candidate, countBefore + outcome.appended);
            }
        }
        outcome.addedNew |= batch.flush();
        if (observer != nullptr && !scanner.atEnd() && observer->stopRequested()) {
            outcome.stopped = true;
            break;
        }
    }
    return outcome;
}

PassOutcome emailExtract(std::string_view text, ResultList& list, PassObserver* observer) {
    list.beginPass();
    try {
        PassOutcome outcome = extractPass(text, list, observer);
        if (outcome.stopped) {
            list.abandonPass();
            outcome.addedNew = false;
            return outcome;
        }
        if (observer != nullptr) {
            observer->removingDuplicates();
        }
        list.endPass();
        return outcome;
    } catch (...) {
        list.abandonPass();
        throw;
    }
}

}  // namespace tavro
