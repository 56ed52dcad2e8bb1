#include "harvest/result_list.h"

#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

// How many items ahead of the one being filed the sweep fetches the slot it will look at.
constexpr std::size_t kSlotAhead = 16;

// The set of known addresses numbers them in 32 bits.
constexpr std::size_t kMaxItems = std::numeric_limits<std::uint32_t>::max() - 1;

}  // namespace

void ResultList::append(std::string_view address) {
    if (size() >= kMaxItems) {
        throw std::length_error("the result list cannot hold more addresses");
    }
    chars_.append(address);
    ends_.push_back(chars_.size());
}

void ResultList::remove_duplicates() {
    const std::size_t first = indexed_;
    const std::size_t count = size() - first;
    // The hashes come first, in one sweep along the text, so that the slot each of them picks
    // can be fetched from memory before it is needed.
    std::vector<std::uint32_t> tags(count);
    for (std::size_t k = 0; k < count; ++k) {
        tags[k] = internal::FoldSet::tag_of((*this)[first + k]);
    }
    // Room for all of them at once: the slots must not move while they are fetched ahead.
    index_.reserve(first + count);
    const auto text_of = [this](std::uint32_t item) { return (*this)[item]; };
    compact(first, [&](std::size_t index, std::size_t new_index) {
        const std::size_t k = index - first;
        if (k + kSlotAhead < count) {
            index_.prefetch_slot(tags[k + kSlotAhead]);
        }
        // The item's text is still in its old place: only earlier items have moved.
        return index_.insert(tags[k], static_cast<std::uint32_t>(new_index), (*this)[index],
                             text_of);
    });
    indexed_ = size();
}

void ResultList::shrink_to_fit() {
    chars_.shrink_to_fit();
    ends_.shrink_to_fit();
    index_.shrink_to_fit();
}

void ResultList::clear() noexcept {
    // Releases the memory too: an emptied list may have held millions of addresses.
    chars_ = std::string();
    ends_ = std::vector<std::size_t>();
    forget_index();
}

void ResultList::forget_index() noexcept {
    index_.clear();
    indexed_ = 0;
}

}  // namespace tavro
