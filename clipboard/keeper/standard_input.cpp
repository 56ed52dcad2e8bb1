/*
 * Reads a descriptor to its end into one string. The string grows by a 1 MiB chunk whenever less
 * than that is free, and is trimmed to the bytes actually read.
 */
#include "clipboard/keeper/standard_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <system_error>

namespace tavro::keeper {
namespace {

constexpr std::size_t kReadChunk = 1 << 20;

}  // namespace

std::string readAll(int fd) {
    std::string text;
    std::size_t used = 0;
    for (;;) {
        // The string grows only when free space drops below a chunk, so each read asks for at
        // least 1 MiB.
        if (text.size() - used < kReadChunk) {
            text.resize(used + kReadChunk);
        }
        const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
        // A read cut off by a signal is retried instead of failing.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw std::system_error(errno, std::generic_category(), "cannot read standard input");
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    text.resize(used);
    return text;
}

}  // namespace tavro::keeper
