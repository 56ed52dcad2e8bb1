#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "harvest/result_list.h"

namespace tavro {

// What one Reset or Remove took from the list: the addresses with the rows they had, and how
// many rows the list kept. That is enough to put the list back, for until the step is undone
// the list only grows: it is the kept rows in their order, then what was appended since.
class UndoStep {
  public:
    // A Reset: the whole list, moved in as it is, so that a Reset of millions stays quick.
    [[nodiscard]] static UndoStep ofWholeList(ResultList&& list);
    // A Remove: the rows of `list` whose flag in `doomed` is set, taken before they go.
    [[nodiscard]] static UndoStep ofRows(const ResultList& list, const std::vector<bool>& doomed);

    // How many addresses the step gives back.
    [[nodiscard]] std::size_t size() const noexcept { return whole_.size() + rows_.size(); }

    // The list as it was before the step, followed by the addresses of `now` appended since
    // that it does not hold (compared without regard to ASCII case). `now` is the list while
    // this is the newest step: the kept rows, then the addresses appended since. Reads `now`
    // only, so it may run on any thread while `now` does not change. Leaves the step empty.
    // Throws std::bad_alloc, the step then kept.
    [[nodiscard]] ResultList undo(const ResultList& now);

  private:
    ResultList undoWholeList(const ResultList& now);

    ResultList whole_;               // a Reset's list
    std::string chars_;              // a Remove's addresses back to back
    std::vector<std::size_t> ends_;  // where each of them ends in chars_
    std::vector<std::size_t> rows_;  // the row each had, rising
    std::size_t kept_ = 0;           // the rows the list kept
};

// The steps that Undo takes back, newest first. It keeps the newest kDepth; older ones go.
class UndoHistory {
  public:
    static constexpr std::size_t kDepth = 50;

    void push(UndoStep step);
    // Takes the newest step out; the history must not be empty.
    [[nodiscard]] UndoStep pop();
    [[nodiscard]] bool empty() const noexcept { return steps_.empty(); }

  private:
    std::deque<UndoStep> steps_;  // oldest first
};

}  // namespace tavro
