#pragma once

#include <string>

namespace tavro::keeper {

// Everything that can be read from file descriptor `fd` until its end. Throws
// std::system_error when reading fails.
[[nodiscard]] std::string readAll(int fd);

}  // namespace tavro::keeper
