#include "harvest/internal/fold_set.h"

#include <utility>

namespace tavro::internal {

namespace {

// The fewest slots, a power of two from 64 on, that keep `count` texts at most half full.
std::size_t slots_for(std::size_t count, std::size_t at_least) {
    std::size_t slot_count = at_least;
    while (slot_count < 2 * count) {
        slot_count *= 2;
    }
    return slot_count;
}

}  // namespace

void FoldSet::reserve(std::size_t count) {
    const std::size_t slot_count = slots_for(count, slots_.empty() ? 64 : slots_.size());
    if (slot_count != slots_.size()) {
        rehash(slot_count);
    }
}

void FoldSet::shrink_to_fit() {
    const std::size_t slot_count = slots_for(size_, 64);
    if (!slots_.empty() && slot_count != slots_.size()) {
        rehash(slot_count);
    }
}

void FoldSet::rehash(std::size_t slot_count) {
    const HugeBuffer<Slot> old = std::exchange(slots_, HugeBuffer<Slot>(slot_count));
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.item_plus_one == 0) {
            continue;
        }
        std::size_t i = probe_start(slot.tag);
        while (slots_[i].item_plus_one != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
    }
}

void FoldSet::clear() noexcept {
    slots_ = HugeBuffer<Slot>();
    size_ = 0;
}

}  // namespace tavro::internal
