#pragma once

#include <cstddef>

namespace tavro::cli {

// Keeps a read of a mapped file from ending the process when the file shrinks meanwhile: a
// read beyond the new end raises SIGBUS, which the guard answers by laying zero pages over the
// rest of the mapping, so the read goes on. One mapping is guarded at a time.
class BusErrorGuard {
  public:
    // Guards the mapping [begin, begin + size), whose size is a multiple of the page size or
    // ends the mapping. Returns false, guarding nothing, when another mapping is guarded.
    static bool guard(const void* begin, std::size_t size) noexcept;
    // Whether a read of the mapping at `begin` went beyond the end of its file.
    [[nodiscard]] static bool tripped(const void* begin) noexcept;
    // Stops guarding the mapping at `begin`.
    static void release(const void* begin) noexcept;
};

}  // namespace tavro::cli
