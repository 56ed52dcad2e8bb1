#include "harvest/internal/fold_set.h"

#include <algorithm>
#include <utility>

namespace tavro::internal {

namespace {

constexpr std::size_t kFewestSlots = 64;

// The fewest slots, a power of two from `atLeast` on, that keep `count` texts at most half
// full.
std::size_t slotsFor(std::size_t count, std::size_t atLeast) {
    std::size_t slotCount = atLeast;
    while (slotCount < 2 * count) {
        slotCount *= 2;
    }
    return slotCount;
}

}  // namespace

void FoldSet::reserve(std::size_t count) {
    const std::size_t slotCount = slotsFor(count, slots_.empty() ? kFewestSlots : slots_.size());
    if (slotCount != slots_.size()) {
        rehash(slotCount);
    }
}

void FoldSet::shrink_to_fit() {
    const std::size_t slotCount = slotsFor(size_, kFewestSlots);
    if (!slots_.empty() && slotCount != slots_.size()) {
        rehash(slotCount);
    }
}

// The tags hold all the bits that pick a slot, so growing needs no text.
void FoldSet::rehash(std::size_t slotCount) {
    const HugeBuffer<Slot> old = std::exchange(slots_, HugeBuffer<Slot>(slotCount));
    for (const Slot& slot : old) {
        if (slot.itemPlusOne == 0) {
            continue;
        }
        std::size_t i = probeStart(slot.tag);
        while (slots_[i].itemPlusOne != 0) {
            i = next(i);
        }
        slots_[i] = slot;
    }
}

// Linear probing without tombstones: the members after the hole that may move back into it
// (those whose probe starts at or before the hole) do so, until a free slot ends the run.
void FoldSet::erase(std::uint32_t item, std::string_view text) noexcept {
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = probeStart(tagOf(text));
    while (slots_[hole].itemPlusOne != item + 1) {
        hole = next(hole);
    }
    for (std::size_t j = next(hole); slots_[j].itemPlusOne != 0; j = next(j)) {
        const std::size_t home = probeStart(slots_[j].tag);
        const bool homeAfterHole = ((j - home) & mask) < ((j - hole) & mask);
        if (!homeAfterHole) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Slot{};
    --size_;
}

std::size_t FoldSet::longestRun() const noexcept {
    std::size_t longest = 0;
    std::size_t run = 0;
    // Twice round, so that a run that wraps past the last slot is counted whole.
    for (std::size_t k = 0; k < 2 * slots_.size(); ++k) {
        run = slots_[k & (slots_.size() - 1)].itemPlusOne != 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return std::min(longest, size_);
}

void FoldSet::clear() noexcept {
    slots_ = HugeBuffer<Slot>();
    size_ = 0;
}

}  // namespace tavro::internal
