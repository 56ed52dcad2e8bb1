#pragma once

#include <algorithm>

namespace tavro::hostile {

// How far the program's resident memory may stay above its level before a pass once the pass
// is over: the allocator keeps some freed memory for reuse, the text itself must not stay.
// 64 MiB or a quarter of the level before, whichever is more.
constexpr long long memoryMarginKiB(long long beforeKiB) {
    return std::max(64LL * 1024, beforeKiB / 4);
}

}  // namespace tavro::hostile
