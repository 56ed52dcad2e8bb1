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
    [[nodiscard]] std::optional<std::string_view> next() noexcept;

  private:
    struct RightPart {
        std::size_t end;            // one past its last character
        std::size_t working_start;  // where the working text resumes after it
    };
    struct LeftPart {
        std::size_t begin;
        bool at_boundary;  // false: it reaches the start of the working text
    };

    [[nodiscard]] RightPart right_part(std::size_t at) const noexcept;
    [[nodiscard]] LeftPart left_part(std::size_t at) const noexcept;

    std::string_view text_;
    std::size_t working_start_ = 0;
    std::size_t scan_ = 0;
};

// Hears of every address that a pass appends, while the pass runs.
class PassObserver {
  public:
    virtual ~PassObserver() = default;
    // `address` was appended; the list now holds `count` items, duplicates included.
    virtual void appended(std::string_view address, std::size_t count) = 0;
    // Every candidate is in; the duplicates go next.
    virtual void removing_duplicates() {}
};

struct PassOutcome {
    std::size_t appended = 0;  // valid candidates, duplicates included
    bool added_new = false;    // the list has grown by an address it did not hold before
};

// One extraction pass: appends every valid candidate of `text` to `list`, telling `observer`
// of each, then removes the duplicates.
PassOutcome email_extract(std::string_view text, ResultList& list,
                          PassObserver* observer = nullptr);

// The scanning half of a pass, for a caller that runs `list.begin_pass()` before it and
// `list.end_pass()` (or `abandon_pass()`) after it itself, on a thread of its own, say.
PassOutcome extract_pass(std::string_view text, ResultList& list, PassObserver* observer);

}  // namespace tavro
