#include "harvest/result_list.h"

#include <limits>
#include <stdexcept>

namespace tavro {

void ResultList::append(std::string_view address) {
    if (spans_.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
        throw std::length_error("the result list cannot hold more addresses");
    }
    spans_.push_back(Span{chars_.size(), address.size()});
    chars_.append(address);
}

void ResultList::remove_duplicates() {
    const auto text_of = [this](std::uint32_t item) { return (*this)[item]; };
    compact(indexed_, [&](std::size_t index, std::size_t new_index) {
        return index_.insert(static_cast<std::uint32_t>(new_index), (*this)[index], text_of);
    });
    indexed_ = spans_.size();
}

void ResultList::clear() noexcept {
    // Releases the memory too: an emptied list may have held millions of addresses.
    chars_ = std::string();
    spans_ = std::vector<Span>();
    forget_index();
}

void ResultList::forget_index() noexcept {
    index_.clear();
    indexed_ = 0;
}

}  // namespace tavro
