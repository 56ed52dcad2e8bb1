#pragma once

#include <cstddef>

namespace tavro::internal {

// Zero-filled memory for a large table that is read at random. A large block is laid on huge
// pages where the system offers them: a random probe then seldom misses the TLB, and filling
// the table takes one page fault per 2 MiB instead of one per 4 KiB.
//
// Returns `bytes` zero bytes, aligned for any plain value; throws std::bad_alloc.
void* allocateZeroedTable(std::size_t bytes);
// Gives back a block of allocateZeroedTable(bytes), or does nothing for nullptr.
void freeZeroedTable(void* table, std::size_t bytes) noexcept;

}  // namespace tavro::internal
