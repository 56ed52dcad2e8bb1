#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "harvest/internal/zeroed_table.h"

namespace tavro::internal {

// A zero-filled array of plain values for a large table that is read at random, laid on huge
// pages where the system offers them (see zeroed_table.h).
template <class T>
class HugeBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    HugeBuffer() = default;
    explicit HugeBuffer(std::size_t size)
        : data_(static_cast<T*>(allocateZeroedTable(size * sizeof(T)))), size_(size) {}
    HugeBuffer(HugeBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    HugeBuffer& operator=(HugeBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    HugeBuffer(const HugeBuffer&) = delete;
    HugeBuffer& operator=(const HugeBuffer&) = delete;
    ~HugeBuffer() { freeZeroedTable(data_, size_ * sizeof(T)); }

    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    T& operator[](std::size_t index) noexcept { return data_[index]; }
    const T& operator[](std::size_t index) const noexcept { return data_[index]; }
    const T* begin() const noexcept { return data_; }
    const T* end() const noexcept { return data_ + size_; }

  private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tavro::internal
