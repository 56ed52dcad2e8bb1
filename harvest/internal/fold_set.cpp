#include "harvest/internal/fold_set.h"

#include <utility>

namespace tavro::internal {

void FoldSet::reserve(std::size_t count) {
    std::size_t slot_count = slots_.empty() ? 64 : slots_.size();
    while (slot_count < 2 * count) {
        slot_count *= 2;
    }
    if (slot_count != slots_.size()) {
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
