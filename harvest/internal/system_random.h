#pragma once

#include <cstddef>

namespace tavro::internal {

// Fills `size` bytes at `bytes` from the system's source of unpredictable bytes. Throws
// std::system_error when the system has none to give.
void fillWithSystemRandom(void* bytes, std::size_t size);

}  // namespace tavro::internal
