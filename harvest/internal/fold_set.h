#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include "harvest/internal/ascii_fold.h"
#include "harvest/internal/huge_buffer.h"

namespace tavro::internal {

// A set of texts compared without regard to ASCII case, kept as item numbers of a list that
// the caller owns: the set stores no text, it asks `text_of(item)` for it. Open addressing
// with linear probing, at most half full, so an insertion takes constant expected time.
class FoldSet {
  public:
    // The hash that the set files a text under.
    [[nodiscard]] static std::uint32_t tag_of(std::string_view text) noexcept {
        return static_cast<std::uint32_t>(fold_hash(text) >> 32);
    }

    // Inserts `item`, whose text is `text` and whose tag is `tag_of(text)`, unless a text equal
    // to it without regard to case is in the set already. Returns whether it was inserted.
    template <class TextOf>
    bool insert(std::uint32_t tag, std::uint32_t item, std::string_view text,
                const TextOf& text_of);

    // Asks the processor to fetch the slot where a text with `tag` is filed. A large set lives
    // in main memory, where a probe would otherwise wait for it.
    void prefetch_slot(std::uint32_t tag) const noexcept {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[probe_start(tag)]);
        }
    }

    // Makes room for `count` texts in all, so that no insertion moves the slots meanwhile.
    void reserve(std::size_t count);

    // Gives back the slots that a reservation made beyond what the members need.
    void shrink_to_fit();

    void clear() noexcept;

  private:
    struct Slot {
        std::uint32_t item_plus_one;  // 0: the slot is free
        std::uint32_t tag;            // picks the slot and skips most comparisons
    };

    void rehash(std::size_t slot_count);

    std::size_t probe_start(std::uint32_t tag) const noexcept { return tag & (slots_.size() - 1); }

    HugeBuffer<Slot> slots_;
    std::size_t size_ = 0;
};

template <class TextOf>
bool FoldSet::insert(std::uint32_t tag, std::uint32_t item, std::string_view text,
                     const TextOf& text_of) {
    if (2 * (size_ + 1) > slots_.size()) {
        reserve(size_ + 1);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = probe_start(tag);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.item_plus_one == 0) {
            slot = Slot{item + 1, tag};
            ++size_;
            return true;
        }
        if (slot.tag == tag && fold_equal(text_of(slot.item_plus_one - 1), text)) {
            return false;
        }
    }
}

}  // namespace tavro::internal
