#include "harvest/internal/system_random.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace tavro::internal {

void fillWithSystemRandom(void* bytes, std::size_t size) {
    auto* next = static_cast<unsigned char*>(bytes);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::getrandom(next + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(n);
    }
}

}  // namespace tavro::internal
