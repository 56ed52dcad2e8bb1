#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "harvest/result_list.h"

namespace tavro {

// Cuts the address-like candidates out of a text, one per at sign that the scan reaches,
// without copying the text. The scan keeps a working text, the part of the text after the
// previous candidate, and resumes at its second character.
class CandidateScanner {
  public:
    explicit CandidateScanner(std::string_view text) noexcept : text_(text) {}

    // The next candidate, a view into the text, or nothing when no at sign is left.
    [[nodiscard]] std::optional<std::string_view> next() noexcept {
        return nextBefore(text_.size());
    }

    // The next candidate whose at sign lies before `limit`, or nothing when there is none: the
    // scan then resumes at `limit` (or where it stands, if that is further on), so a long text
    // can be scanned a slice at a time.
    [[nodiscard]] std::optional<std::string_view> nextBefore(std::size_t limit) noexcept;

    // Where the search for the next at sign resumes.
    [[nodiscard]] std::size_t position() const noexcept { return scan_; }
    [[nodiscard]] bool atEnd() const noexcept { return scan_ >= text_.size(); }

  private:
    struct RightPart {
        std::size_t end;           // one past its last character
        std::size_t workingStart;  // where the working text resumes after it
    };
    struct LeftPart {
        std::size_t begin;
        bool atBoundary;  // false: it reaches the start of the working text
    };

    [[nodiscard]] RightPart rightPart(std::size_t at) const noexcept;
    [[nodiscard]] LeftPart leftPart(std::size_t at) const noexcept;

    std::string_view text_;
    std::size_t workingStart_ = 0;
    std::size_t scan_ = 0;
};

// Hears of every valid candidate of a pass, while the pass runs.
class PassObserver {
  public:
    virtual ~PassObserver() = default;
    // `address` is a valid candidate. `count` is the number of items the list held before the
    // pass plus the valid candidates so far, repeats included: it rises with every one.
    virtual void appended(std::string_view address, std::size_t count) = 0;
    // Every candidate is in; the pass's new addresses join the list next.
    virtual void removingDuplicates() {}
    // Polled now and then during the scan (at least once per MiB of text); true stops it.
    virtual bool stopRequested() { return false; }
};

struct PassOutcome {
    std::size_t appended = 0;  // valid candidates, duplicates included
    bool addedNew = false;     // the list has grown by an address it did not hold before
    bool stopped = false;      // the observer stopped the scan before the end of the text
};

// One extraction pass: the list gains every valid candidate of `text` that it does not hold
// yet, telling `observer` of each candidate. A pass that the observer stops leaves the list as
// it was. Throws what the list throws (std::bad_alloc), leaving the list as it was.
PassOutcome emailExtract(std::string_view text, ResultList& list, PassObserver* observer = nullptr);

// The scanning half of a pass, for a caller that runs `list.beginPass()` before it and
// `list.endPass()` (or `abandonPass()`) after it itself, on a thread of its own, say.
PassOutcome extractPass(std::string_view text, ResultList& list, PassObserver* observer);

}  // namespace tavro
