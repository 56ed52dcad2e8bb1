#pragma once

#include <cstdlib>
#include <string>

namespace tavro::hostile {

// Whether the program runs under AddressSanitizer: several times slower, and its allocator
// keeps freed memory in quarantine, so resident memory says nothing about leaks there.
#ifdef TAVRO_HOSTILE_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A size of a long run: `variable` from the environment when set, else `usual`, or `sanitized`
// under the sanitizers.
inline long long runSize(const char* variable, long long usual, long long sanitized) {
    const char* value = std::getenv(variable);
    return value != nullptr ? std::stoll(value) : (kSanitized ? sanitized : usual);
}

}  // namespace tavro::hostile
