#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "harvest/result_list.h"
#include "shell/spilled_list.h"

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
    [[nodiscard]] std::size_t size() const noexcept {
        return whole_.size() + spilled_.size() + rows_.size();
    }

    // Whether the step holds so many addresses that they had better wait in a file: a Reset of
    // millions gives their memory back, as it did before it could be undone.
    [[nodiscard]] bool worthSpilling() const noexcept { return whole_.size() >= kSpillFrom; }
    // Moves a Reset's list to the new file `path` and frees its memory; may run on any thread.
    // Throws std::runtime_error naming the file and the reason, the step then as it was.
    void spill(const std::filesystem::path& path);

    // The list as it was before the step, followed by the addresses of `now` appended since
    // that it does not hold (compared without regard to ASCII case). `now` is the list while
    // this is the newest step: the kept rows, then the addresses appended since. Reads `now`
    // only, so it may run on any thread while `now` does not change. Leaves the step empty.
    // Throws std::bad_alloc, the step then kept; std::runtime_error when the file of a spilled
    // step cannot be read.
    [[nodiscard]] ResultList undo(const ResultList& now);

  private:
    static constexpr std::size_t kSpillFrom = 100'000;

    ResultList undoWholeList(const ResultList& now);
    ResultList undoSpilled(const ResultList& now);

    ResultList whole_;               // a Reset's list
    SpilledList spilled_;            // or that list in a file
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
    // A new file for a step to spill to. Throws std::runtime_error.
    [[nodiscard]] std::filesystem::path newSpillFile() { return spillFolder_.newFile(); }
    // Takes the newest step out; the history must not be empty.
    [[nodiscard]] UndoStep pop();
    [[nodiscard]] bool empty() const noexcept { return steps_.empty(); }

  private:
    SpillFolder spillFolder_;     // goes after the steps, whose files are in it
    std::deque<UndoStep> steps_;  // oldest first
};

}  // namespace tavro
