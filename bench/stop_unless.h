#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavro::bench {

// Ends the whole run with `message` on standard error when a benchmark's own result is wrong:
// its timing would not mean what it says. Not `SkipWithError`: the benchmark library of
// Debian 12 crashes on a skipped run of a benchmark whose growth it fits.
inline void stopUnless(bool holds, const std::string& message) {
    if (!holds) {
        std::fprintf(stderr, "tavro_bench: %s\n", message.c_str());
        std::exit(1);
    }
}

}  // namespace tavro::bench
