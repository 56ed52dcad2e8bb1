#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "harvest/internal/ascii_fold.h"

namespace tavro::internal {

// A set of texts compared without regard to ASCII case, kept as item numbers of a list that
// the caller owns: the set stores no text, it asks `text_of(item)` for it. Open addressing
// with linear probing, at most half full, so an insertion takes constant expected time.
class FoldSet {
public:
    // Inserts `item`, whose text is `text`, unless a text equal to it without regard to case
    // is in the set already. Returns whether it was inserted.
    template <class TextOf>
    bool insert(std::uint32_t item, std::string_view text, const TextOf& text_of);

    void clear() noexcept;

private:
    struct Slot {
        std::uint32_t item_plus_one = 0;  // 0: the slot is free
        std::uint32_t hash_tag = 0;       // picks the slot and skips most comparisons
    };

    void grow();

    std::size_t probe_start(std::uint32_t tag) const noexcept { return tag & (slots_.size() - 1); }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};


template <class TextOf>
bool FoldSet::insert(std::uint32_t item, std::string_view text, const TextOf& text_of) {
    if (2 * (size_ + 1) > slots_.size()) {
        grow();
    }
    const auto tag = static_cast<std::uint32_t>(fold_hash(text) >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = probe_start(tag);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.item_plus_one == 0) {
            slot = Slot{item + 1, tag};
            ++size_;
            return true;
        }
        if (slot.hash_tag == tag && fold_equal(text_of(slot.item_plus_one - 1), text)) {
            return false;
        }
    }
}

}  // namespace tavro::internal
