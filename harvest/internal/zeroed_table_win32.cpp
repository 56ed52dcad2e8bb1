#include "harvest/internal/zeroed_table.h"

#include <windows.h>

#include <cstdlib>
#include <new>

namespace tavro::internal {
namespace {

// From this size on a table gets pages of its own, which the system hands out zero-filled.
// Large pages need a privilege that ordinary users lack, so plain pages it is.
constexpr std::size_t kOwnPagesFrom = std::size_t{2} << 20;

}  // namespace

void* allocateZeroedTable(std::size_t bytes) {
    void* memory = bytes >= kOwnPagesFrom
                       ? ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)
                       : std::calloc(1, bytes == 0 ? 1 : bytes);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void freeZeroedTable(void* table, std::size_t bytes) noexcept {
    if (table == nullptr) {
        return;
    }
    if (bytes >= kOwnPagesFrom) {
        ::VirtualFree(table, 0, MEM_RELEASE);
    } else {
        std::free(table);
    }
}

}  // namespace tavro::internal
