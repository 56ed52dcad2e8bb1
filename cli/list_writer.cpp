#include "cli/list_writer.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace tavro::cli {
namespace {

constexpr std::size_t kFlushSize = std::size_t{1} << 16;

bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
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
