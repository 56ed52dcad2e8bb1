#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/internal/fold_set.h"

namespace tavro {

// The harvested addresses in the order they were first appended, letter case kept, without
// two that differ only in ASCII case.
class ResultList {
  public:
    // The items, those of a running pass included. Another thread reading during a pass asks
    // `settledSize` instead.
    [[nodiscard]] std::size_t size() const noexcept { return ends_.size() + passEnds_.size(); }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }

    // The address at `index`; the view lasts until the list next changes (for a settled item,
    // until the next `endPass`, `remove_if`, `shrink_to_fit` or `clear`).
    [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept {
        if (index >= ends_.size()) {
            return passItem(index - ends_.size());
        }
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return {chars_.data() + begin, ends_[index] - begin};
    }

    // Passes. A pass appends only addresses the list does not hold yet (compared without
    // regard to ASCII case), so a text full of repeats costs no memory for them. While a pass
    // runs, the items settled before it, [0, settledSize()), stay where they are and may be
    // read from another thread; the pass's own items wait beside them until `endPass`.
    //
    // Starts a pass. Throws std::bad_alloc, leaving the list as it was.
    void beginPass();
    // Appends `address` unless the list holds it already. Returns whether it was appended.
    // Throws std::bad_alloc, leaving the pass as it was before the call.
    bool append(std::string_view address) { return append(address, index_.probeOf(address)); }
    // Appends each of `addresses` as `append` does, in order, and returns how many it appended.
    // Faster than one at a time: the lookups of the addresses wait for memory together, and room
    // is made once for all of them as if they were all new (`shrink_to_fit` gives back what
    // repeats leave unused). Throws std::bad_alloc, leaving the pass with the addresses before
    // the one that failed.
    std::size_t appendAll(std::span<const std::string_view> addresses);
    // Lays the settled items and the pass's side by side in new storage, after the pass's last
    // append and on its thread, so that `endPass` takes that storage without copying: the
    // settled items stay where they are meanwhile. Optional; throws std::bad_alloc, leaving
    // the pass open.
    void prepareEndPass();
    // Settles the pass's items behind the others: the one step of a pass that readers of the
    // settled items must wait for, short after `prepareEndPass`. Throws std::bad_alloc,
    // leaving the pass open.
    void endPass();
    // Drops everything the pass appended: the list is as it was before `beginPass`.
    void abandonPass() noexcept;
    [[nodiscard]] std::size_t settledSize() const noexcept { return ends_.size(); }

    // Removes the items whose index `doomed(index)` holds true; the others keep their order.
    template <class Predicate>
    void remove_if(const Predicate& doomed);

    // Gives back the memory held for more addresses than the list keeps, as after a pass that
    // appended far more than it kept.
    void shrink_to_fit();

    // Empties the list and gives back all of its memory, a running pass's included.
    void clear() noexcept;

    // The addresses whose index `chosen(index)` holds true, each followed by ", ", in list
    // order: the text that the Copy command puts on the clipboard.
    template <class Predicate>
    [[nodiscard]] std::string joined(const Predicate& chosen) const;

  private:
    // Moves every item from `first` on that `keep(index, new_index)` keeps down behind the
    // items kept before it. `keep` sees the items in list order.
    template <class Keep>
    void compact(std::size_t first, const Keep& keep);
    void forgetIndex() noexcept;
    void indexSettledItems();
    void dropPassItems() noexcept;
    void releasePrepared() noexcept;
    bool append(std::string_view address, const internal::FoldSet::Probe& probe);
    // Where `item` ends and its text, or null and empty when there is no such item: what
    // `appendAll` fetches ahead for a likely match.
    [[nodiscard]] const std::size_t* endOf(std::size_t item) const noexcept {
        if (item < ends_.size()) {
            return &ends_[item];
        }
        const std::size_t k = item - ends_.size();
        return k < passEnds_.size() ? &passEnds_[k] : nullptr;
    }
    [[nodiscard]] std::string_view textIfListed(std::size_t item) const noexcept {
        return item < size() ? (*this)[item] : std::string_view();
    }

    [[nodiscard]] std::string_view passItem(std::size_t k) const noexcept {
        const std::size_t begin = k == 0 ? 0 : passEnds_[k - 1];
        return {passChars_.data() + begin, passEnds_[k] - begin};
    }

    std::string chars_;              // the settled addresses back to back
    std::vector<std::size_t> ends_;  // where each settled address ends in chars_
    // The running pass's own addresses, kept apart until `endPass` so that the settled ones
    // never move while it runs.
    std::string passChars_;
    std::vector<std::size_t> passEnds_;
    // The settled items and the pass's together, as `prepareEndPass` laid them out.
    std::string preparedChars_;
    std::vector<std::size_t> preparedEnds_;
    bool prepared_ = false;
    bool inPass_ = false;
    internal::FoldSet index_;  // the items [0, indexed_), all of them when it is up to date
    std::size_t indexed_ = 0;
};

template <class Predicate>
void ResultList::remove_if(const Predicate& doomed) {
    for (std::size_t i = 0; i < size(); ++i) {
        if (doomed(i)) {
            compact(i, [&doomed](std::size_t index, std::size_t) { return !doomed(index); });
            forgetIndex();
            return;
        }
    }
}

template <class Keep>
void ResultList::compact(std::size_t first, const Keep& keep) {
    std::size_t kept = first;
    std::size_t charsEnd = first == 0 ? 0 : ends_[first - 1];
    std::size_t begin = charsEnd;
    for (std::size_t i = first; i < ends_.size(); ++i) {
        const std::size_t end = ends_[i];  // read before a kept item overwrites it
        const std::size_t length = end - begin;
        if (keep(i, kept)) {
            std::char_traits<char>::move(chars_.data() + charsEnd, chars_.data() + begin, length);
            charsEnd += length;
            ends_[kept++] = charsEnd;
        }
        begin = end;
    }
    ends_.resize(kept);
    chars_.resize(charsEnd);
}

template <class Predicate>
std::string ResultList::joined(const Predicate& chosen) const {
    std::string text;
    for (std::size_t i = 0; i < size(); ++i) {
        if (chosen(i)) {
            text.append((*this)[i]).append(", ");
        }
    }
    return text;
}

}  // namespace tavro
