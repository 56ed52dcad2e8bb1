#include "harvest/internal/zeroed_table.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace tavro::internal {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* allocateZeroedTable(std::size_t bytes) {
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
    return memory;
}

void freeZeroedTable(void* table, std::size_t) noexcept {
    std::free(table);
}

}  // namespace tavro::internal
