#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "harvest/internal/ascii_fold.h"
#include "harvest/internal/huge_buffer.h"

namespace tavro::internal {

// A set of texts compared without regard to ASCII case, kept as item numbers of a list that
// the caller owns: the set stores no text, it asks `textOf(item)` for it. Open addressing
// with linear probing, at most half full, under a hash keyed afresh for every set, so an
// insertion takes constant expected time whatever the texts. Should a probe still run far
// beyond what chance allows, the set draws a new key and files its members again.
class FoldSet {
  public:
    FoldSet() : key_(FoldKey::random()) {}
    // A set that files its texts under `key` until it has to draw a new one.
    explicit FoldSet(const FoldKey& key) : key_(key) {}

    // Where a text is filed, or would be filed.
    struct Spot {
        std::size_t slot;
        std::uint32_t tag;
        bool present;  // a text equal to it is a member, filed at `slot`
    };

    // The hash of a text, worked out ahead of its `find`: a caller with several texts at hand
    // hashes them all and fetches their slots and likely matches before it looks them up, so
    // that the waits for memory overlap.
    struct Probe {
        std::uint32_t tag;
        std::size_t keyNumber;  // the probe holds for this key only
    };
    [[nodiscard]] Probe probeOf(std::string_view text) const noexcept {
        return Probe{tagOf(text), rekeys_};
    }
    // Asks the processor to fetch the slot where a probe starts. Inlined always: a call to a
    // function that does nothing but prefetch looks free of effects, and the compiler drops it.
    [[gnu::always_inline]] void prefetch(const Probe& probe) const noexcept {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[probeStart(probe.tag)]);
        }
    }
    // The member in the slot where a probe starts, when its tag is the probe's: the text that
    // the lookup will most likely compare with.
    [[nodiscard]] std::optional<std::uint32_t> likelyMatch(const Probe& probe) const noexcept {
        if (slots_.empty() || probe.keyNumber != rekeys_) {
            return std::nullopt;
        }
        const Slot& slot = slots_[probeStart(probe.tag)];
        if (slot.itemPlusOne == 0 || slot.tag != probe.tag) {
            return std::nullopt;
        }
        return slot.itemPlusOne - 1;
    }

    // Looks `text` up, after making room for one more member, so that `place` cannot fail.
    // Throws std::bad_alloc, leaving the members as they were.
    template <class TextOf>
    [[nodiscard]] Spot find(std::string_view text, const Probe& probe, const TextOf& textOf);
    template <class TextOf>
    [[nodiscard]] Spot find(std::string_view text, const TextOf& textOf) {
        return find(text, probeOf(text), textOf);
    }

    // Files `item` at a spot that the last `find` returned as not present.
    void place(const Spot& spot, std::uint32_t item) noexcept {
        slots_[spot.slot] = Slot{item + 1, spot.tag};
        ++size_;
    }

    // Removes the member `item`, whose text is `text`.
    void erase(std::uint32_t item, std::string_view text) noexcept;

    [[nodiscard]] std::size_t size() const noexcept { return size_; }

    // Makes room for `count` members in all, so that the slots do not move while that many are
    // filed. Throws std::bad_alloc, leaving the members as they were.
    void reserve(std::size_t count);

    // The longest run of occupied slots, which bounds how far any probe goes.
    [[nodiscard]] std::size_t longestRun() const noexcept;

    // How many times the set has drawn a new key for members that it had filed already.
    [[nodiscard]] std::size_t rekeys() const noexcept { return rekeys_; }

    // Gives back the slots that growth left beyond what the members need.
    void shrink_to_fit();

    // Forgets every member and gives back all memory.
    void clear() noexcept;

  private:
    struct Slot {
        std::uint32_t itemPlusOne;  // 0: the slot is free
        std::uint32_t tag;          // picks the slot and skips most comparisons
    };

    // The set never has more than 2^32 slots (items are numbered in 32 bits and the set is at
    // most half full), so 32 bits of the keyed hash select among all of them.
    [[nodiscard]] std::uint32_t tagOf(std::string_view text) const noexcept {
        return static_cast<std::uint32_t>(foldHash(text, key_));
    }
    [[nodiscard]] std::size_t probeStart(std::uint32_t tag) const noexcept {
        return tag & (slots_.size() - 1);
    }
    [[nodiscard]] std::size_t next(std::size_t slot) const noexcept {
        return (slot + 1) & (slots_.size() - 1);
    }

    void rehash(std::size_t slotCount);
    template <class TextOf>
    void rekey(const TextOf& textOf);

    // A probe this long happens by chance about once in e^-49 probes of a half-full table.
    static constexpr std::size_t kLongestLikelyRun = 256;

    HugeBuffer<Slot> slots_;
    std::size_t size_ = 0;
    FoldKey key_;
    std::size_t rekeys_ = 0;
};

template <class TextOf>
FoldSet::Spot FoldSet::find(std::string_view text, const Probe& probe, const TextOf& textOf) {
    reserve(size_ + 1);
    bool rekeyed = false;
    for (;;) {
        const std::uint32_t tag = probe.keyNumber == rekeys_ ? probe.tag : tagOf(text);
        std::size_t run = 0;
        for (std::size_t i = probeStart(tag);; i = next(i), ++run) {
            const Slot& slot = slots_[i];
            if (slot.itemPlusOne == 0) {
                return Spot{i, tag, false};
            }
            if (slot.tag == tag && foldEqual(textOf(slot.itemPlusOne - 1), text)) {
                return Spot{i, tag, true};
            }
            if (run == kLongestLikelyRun && !rekeyed) {
                break;
            }
        }
        rekey(textOf);
        rekeyed = true;
    }
}

template <class TextOf>
void FoldSet::rekey(const TextOf& textOf) {
    FoldSet fresh(FoldKey::random());
    fresh.reserve(size_ + 1);
    for (const Slot& slot : slots_) {
        if (slot.itemPlusOne != 0) {
            const std::uint32_t item = slot.itemPlusOne - 1;
            fresh.place(fresh.find(textOf(item), textOf), item);
        }
    }
    fresh.rekeys_ = rekeys_ + 1;
    *this = std::move(fresh);
}

}  // namespace tavro::internal
