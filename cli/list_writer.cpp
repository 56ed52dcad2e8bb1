#include "cli/list_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

namespace tavro::cli {
namespace {

constexpr std::size_t kFlushSize = std::size_t{1} << 16;

// More than any one buffer needs, and within the unsigned int that Windows counts a write in.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min(bytes.size(), kLargestWrite));
        const auto written = ::write(STDOUT_FILENO, bytes.data(), chunk);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool writeList(const ResultList& list, ListFormat format) {
    const std::string_view separator = format == ListFormat::CopyText ? ", " : "\n";
    std::string buffer;
    buffer.reserve(kFlushSize + 256);
    for (std::size_t i = 0; i < list.size(); ++i) {
        buffer.append(list[i]).append(separator);
        if (buffer.size() >= kFlushSize) {
            if (!writeAll(buffer)) {
                return false;
            }
            buffer.clear();
        }
    }
    if (format == ListFormat::CopyText && !list.empty()) {
        buffer.push_back('\n');
    }
    return writeAll(buffer);
}

}  // namespace tavro::cli
