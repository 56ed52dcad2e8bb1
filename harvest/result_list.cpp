#include "harvest/result_list.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <optional>
#include <stdexcept>

namespace tavro {
namespace {

// The index numbers items in 32 bits and stays at most half full of 2^32 slots.
constexpr std::size_t kMaxItems = std::size_t{1} << 31;

// How many addresses apart the steps of `appendAll` work: enough for a fetch from main memory
// to arrive before the step that needs it, few enough for what it fetched to stay in the cache.
constexpr std::size_t kStride = 8;
constexpr std::size_t kRing = 4 * kStride;  // a power of two, so that % is a mask

// Empties a container and gives its memory back. Assigning an empty string would keep the
// buffer: a string moved from one held in place copies its characters over.
template <class Container>
void release(Container& container) noexcept {
    Container().swap(container);
}

// Makes room for `size` elements, at least doubling the room when it grows, so that many small
// reservations in a row cost linear time as appends do.
template <class Container>
void reserveAtLeast(Container& container, std::size_t size) {
    if (container.capacity() < size) {
        container.reserve(std::max(size, 2 * container.capacity()));
    }
}

// The prefetches of `appendAll`. A function that does nothing but prefetch looks free of
// effects to the compiler, which drops every call to it that it does not inline: these must be.
[[gnu::always_inline]] inline void prefetch(const void* address) noexcept {
    if (address != nullptr) {
        __builtin_prefetch(address);
    }
}
// An address often straddles two cache lines: its first and its last byte are fetched.
[[gnu::always_inline]] inline void prefetchText(std::string_view text) noexcept {
    if (!text.empty()) {
        __builtin_prefetch(text.data());
        __builtin_prefetch(&text.back());
    }
}

}  // namespace

void ResultList::beginPass() {
    assert(!inPass_);
    indexSettledItems();
    inPass_ = true;
}

// Items settled since the index was last complete (all of them after `remove_if`) are distinct
// already, so each one is filed without looking for an equal one first.
void ResultList::indexSettledItems() {
    const auto textOf = [this](std::uint32_t item) { return (*this)[item]; };
    try {
        for (; indexed_ < ends_.size(); ++indexed_) {
            const std::string_view text = (*this)[indexed_];
            index_.place(index_.find(text, textOf), static_cast<std::uint32_t>(indexed_));
        }
    } catch (...) {
        forgetIndex();
        throw;
    }
}

bool ResultList::append(std::string_view address, const internal::FoldSet::Probe& probe) {
    assert(inPass_);
    const auto textOf = [this](std::uint32_t item) { return (*this)[item]; };
    const internal::FoldSet::Spot spot = index_.find(address, probe, textOf);
    if (spot.present) {
        return false;
    }
    if (size() >= kMaxItems) {
        throw std::length_error("the result list cannot hold more addresses");
    }
    passChars_.append(address);
    try {
        passEnds_.push_back(passChars_.size());
    } catch (...) {
        passChars_.resize(passChars_.size() - address.size());
        throw;
    }
    index_.place(spot, static_cast<std::uint32_t>(size() - 1));
    indexed_ = size();
    return true;
}

// A pipeline: while address k is looked up, the text of its likely match has been fetched since
// address k + kStride was hashed, where that one ends since k + 2 kStride and the slot since
// k + 3 kStride, so every step finds in the cache what it reads.
std::size_t ResultList::appendAll(std::span<const std::string_view> addresses) {
    std::array<internal::FoldSet::Probe, kRing> probes;
    std::array<std::optional<std::uint32_t>, kRing> matches;
    const std::size_t count = addresses.size();
    // Room for all of them at once, as they may all be new: the slots and the pass's texts must
    // not move while they are fetched ahead, and the texts are then copied once instead of at
    // every doubling of their store.
    index_.reserve(size() + count);
    std::size_t bytes = 0;
    for (const std::string_view address : addresses) {
        bytes += address.size();
    }
    reserveAtLeast(passChars_, passChars_.size() + bytes);
    reserveAtLeast(passEnds_, passEnds_.size() + count);
    std::size_t appended = 0;
    for (std::size_t k = 0; k < count + 3 * kStride; ++k) {
        if (k < count) {
            probes[k % kRing] = index_.probeOf(addresses[k]);
            index_.prefetch(probes[k % kRing]);
        }
        if (k >= kStride && k - kStride < count) {
            const std::size_t j = (k - kStride) % kRing;
            matches[j] = index_.likelyMatch(probes[j]);
            if (matches[j]) {
                prefetch(endOf(*matches[j]));
            }
        }
        if (k >= 2 * kStride && k - 2 * kStride < count) {
            const std::size_t j = (k - 2 * kStride) % kRing;
            if (matches[j]) {
                prefetchText(textIfListed(*matches[j]));
            }
        }
        if (k >= 3 * kStride && k - 3 * kStride < count) {
            const std::size_t i = k - 3 * kStride;
            appended += append(addresses[i], probes[i % kRing]) ? 1 : 0;
        }
    }
    return appended;
}

void ResultList::prepareEndPass() {
    assert(inPass_ && !prepared_);
    if (ends_.empty()) {
        return;  // endPass takes the pass's storage as it is
    }
    std::string chars;
    chars.reserve(chars_.size() + passChars_.size());
    chars.append(chars_).append(passChars_);
    std::vector<std::size_t> ends;
    ends.reserve(ends_.size() + passEnds_.size());
    ends.assign(ends_.begin(), ends_.end());
    const std::size_t offset = chars_.size();
    for (const std::size_t end : passEnds_) {
        ends.push_back(offset + end);
    }
    preparedChars_ = std::move(chars);
    preparedEnds_ = std::move(ends);
    prepared_ = true;
}

void ResultList::endPass() {
    assert(inPass_);
    if (prepared_) {
        chars_.swap(preparedChars_);
        ends_.swap(preparedEnds_);
        releasePrepared();
    } else if (ends_.empty()) {
        // Nothing settled yet: the pass's items become the list as they are.
        chars_.swap(passChars_);
        ends_.swap(passEnds_);
    } else {
        chars_.reserve(chars_.size() + passChars_.size());
        ends_.reserve(ends_.size() + passEnds_.size());
        const std::size_t offset = chars_.size();
        chars_.append(passChars_);
        for (const std::size_t end : passEnds_) {
            ends_.push_back(offset + end);
        }
    }
    release(passChars_);
    release(passEnds_);
    inPass_ = false;
}

void ResultList::abandonPass() noexcept {
    assert(inPass_);
    dropPassItems();
    inPass_ = false;
}

// The index forgets the pass's items, latest first, while their texts are still at hand.
void ResultList::dropPassItems() noexcept {
    const std::size_t settled = ends_.size();
    if (indexed_ > settled) {
        for (std::size_t item = indexed_; item-- > settled;) {
            index_.erase(static_cast<std::uint32_t>(item), (*this)[item]);
        }
        indexed_ = settled;
    }
    release(passChars_);
    release(passEnds_);
    releasePrepared();
}

void ResultList::releasePrepared() noexcept {
    release(preparedChars_);
    release(preparedEnds_);
    prepared_ = false;
}

void ResultList::shrink_to_fit() {
    chars_.shrink_to_fit();
    ends_.shrink_to_fit();
    index_.shrink_to_fit();
}

void ResultList::clear() noexcept {
    release(chars_);
    release(ends_);
    release(passChars_);
    release(passEnds_);
    releasePrepared();
    inPass_ = false;
    forgetIndex();
}

void ResultList::forgetIndex() noexcept {
    index_.clear();
    indexed_ = 0;
}

}  // namespace tavro
