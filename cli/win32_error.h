#pragma once

#include <system_error>

namespace tavro::cli {

// The calling thread's last Win32 error (GetLastError) as an exception whose message is the
// system's own text for it.
[[nodiscard]] std::system_error lastWin32Error();

}  // namespace tavro::cli
