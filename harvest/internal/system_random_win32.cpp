#include "harvest/internal/system_random.h"

#include <windows.h>
// windows.h first: bcrypt.h relies on its types.
#include <bcrypt.h>

#include <algorithm>
#include <limits>
#include <system_error>

namespace tavro::internal {

void fillWithSystemRandom(void* bytes, std::size_t size) {
    auto* next = static_cast<unsigned char*>(bytes);
    while (size > 0) {
        const ULONG chunk =
            static_cast<ULONG>(std::min<std::size_t>(size, std::numeric_limits<ULONG>::max()));
        const NTSTATUS status =
            ::BCryptGenRandom(nullptr, next, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (status != 0) {
            throw std::system_error(static_cast<int>(status), std::system_category(),
                                    "BCryptGenRandom");
        }
        next += chunk;
        size -= chunk;
    }
}

}  // namespace tavro::internal
