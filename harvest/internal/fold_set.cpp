#include "harvest/internal/fold_set.h"

#include <utility>

namespace tavro::internal {

void FoldSet::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.item_plus_one == 0) {
            continue;
        }
        std::size_t i = probe_start(slot.hash_tag);
        while (slots_[i].item_plus_one != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
    }
}

void FoldSet::clear() noexcept {
    slots_.clear();
    slots_.shrink_to_fit();
    size_ = 0;
}

}  // namespace tavro::internal
