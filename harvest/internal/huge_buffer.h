#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace tavro::internal {

// A zero-filled array of plain values for a large table that is read at random. A large one is
// laid on huge pages where the system offers them: a random probe then seldom misses the TLB,
// and filling the table takes one page fault per 2 MiB instead of one per 4 KiB.
template <class T>
class HugeBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    HugeBuffer() = default;
    explicit HugeBuffer(std::size_t size) : data_(allocate(size)), size_(size) {}
    HugeBuffer(HugeBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    HugeBuffer& operator=(HugeBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    HugeBuffer(const HugeBuffer&) = delete;
    HugeBuffer& operator=(const HugeBuffer&) = delete;
    ~HugeBuffer() { std::free(data_); }

    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    T& operator[](std::size_t index) noexcept { return data_[index]; }
    const T& operator[](std::size_t index) const noexcept { return data_[index]; }
    const T* begin() const noexcept { return data_; }
    const T* end() const noexcept { return data_ + size_; }

  private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    static T* allocate(std::size_t size) {
        const std::size_t bytes = size * sizeof(T);
        const bool huge = bytes >= kHugePage;
        const std::size_t alignment = huge ? kHugePage : alignof(std::max_align_t);
        const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
        void* memory = std::aligned_alloc(alignment, rounded);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        if (huge) {
            ::madvise(memory, rounded, MADV_HUGEPAGE);  // advice only: no huge pages, no harm
        }
        std::memset(memory, 0, rounded);
        return static_cast<T*>(memory);
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tavro::internal
