#include "harvest/internal/fold_set.h"

#include <algorithm>
#include <utility>

namespace tavro::internal {

namespace {

constexpr std::size_t kFewestSlots = 64;

// The fewest slots, a power of two from `at_least` on, that keep `count` texts at most half
// full.
std::size_t slots_for(std::size_t count, std::size_t at_least) {
    std::size_t slot_count = at_least;
    while (slot_count < 2 * count) {
        slot_count *= 2;
    }
    return slot_count;
}

}  // namespace

void FoldSet::reserve(std::size_t count) {
    const std::size_t slot_count = slots_for(count, slots_.empty() ? kFewestSlots : slots_.size());
    if (slot_count != slots_.size()) {
        rehash(slot_count);
    }
}

void FoldSet::shrink_to_fit() {
    const std::size_t slot_count = slots_for(size_, kFewestSlots);
    if (!slots_.empty() && slot_count != slots_.size()) {
        rehash(slot_count);
    }
}

// The tags hold all the bits that pick a slot, so growing needs no text.
void FoldSet::rehash(std::size_t slot_count) {
    const HugeBuffer<Slot> old = std::exchange(slots_, HugeBuffer<Slot>(slot_count));
    for (const Slot& slot : old) {
        if (slot.item_plus_one == 0) {
            continue;
        }
        std::size_t i = probe_start(slot.tag);
        while (slots_[i].item_plus_one != 0) {
            i = next(i);
        }
        slots_[i] = slot;
    }
}

// Linear probing without tombstones: the members after the hole that may move back into it
// (those whose probe starts at or before the hole) do so, until a free slot ends the run.
void FoldSet::erase(std::uint32_t item, std::string_view text) noexcept {
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = probe_start(tag_of(text));
    while (slots_[hole].item_plus_one != item + 1) {
        hole = next(hole);
    }
    for (std::size_t j = next(hole); slots_[j].item_plus_one != 0; j = next(j)) {
        const std::size_t home = probe_start(slots_[j].tag);
        const bool home_after_hole = ((j - home) & mask) < ((j - hole) & mask);
        if (!home_after_hole) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Slot{};
    --size_;
}

std::size_t FoldSet::longest_run() const noexcept {
    std::size_t longest = 0;
    std::size_t run = 0;
    // Twice round, so that a run that wraps past the last slot is counted whole.
    for (std::size_t k = 0; k < 2 * slots_.size(); ++k) {
        run = slots_[k & (slots_.size() - 1)].item_plus_one != 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return std::min(longest, size_);
}

void FoldSet::clear() noexcept {
    slots_ = HugeBuffer<Slot>();
    size_ = 0;
}

}  // namespace tavro::internal
