/*
 * Keeps a result list's addresses in a file instead of memory. SpillFolder makes one private
 * temporary folder on the first newFile and hands out numbered names inside it. SpilledList::write
 * fills such a name with one address per line through a buffered write loop that survives
 * interruptions, and text reads the whole file back. A SpilledList's file is unlinked when the
 * object is destroyed or assigned over, and the folder goes with everything left in it when the
 * SpillFolder is destroyed. Failed system calls become std::runtime_error carrying the path and
 * the system's error text.
 */
#include "shell/spilled_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace tavro {
namespace {

// The file is written a buffer of this size at a time.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;

// The message joins `what`, the path and the strerror text of `error`, with the errno value passed
// in by the caller.
std::runtime_error failure(const char* what, const std::filesystem::path& path, int error) {
    return std::runtime_error(std::string(what) + " " + path.string() + ": " +
                              std::strerror(error));
}

// Writes all of `bytes`, going on after a signal or a short write. Returns the error, or 0.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // After a short write only the bytes taken are dropped, and the loop writes the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Closes the descriptor with the object.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const { return fd_; }
    // Closes it now; returns the error, or 0.
    int close() {
        // fd_ becomes -1 before the close, so the destructor never closes the descriptor a second
        // time, even when this close fails.
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int writeLines(int fd, const ResultList& list) {
    std::string buffer;
    buffer.reserve(kWriteBuffer);
    // Lines gather in the buffer until it holds at least 1 MiB, so one write carries many
    // addresses; a line longer than that just grows the buffer.
    for (std::size_t i = 0; i < list.size(); ++i) {
        buffer.append(list[i]).push_back('\n');
        if (buffer.size() >= kWriteBuffer) {
            if (const int error = writeAll(fd, buffer)) {
                return error;
            }
            buffer.clear();
        }
    }
    // Writes what is left after the last full buffer; an empty remainder returns 0 at once.
    return writeAll(fd, buffer);
}

}  // namespace

SpillFolder::~SpillFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

std::filesystem::path SpillFolder::newFile() {
    if (path_.empty()) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern =
            ((error ? std::filesystem::path("/tmp") : base) / "tavro-undo-XXXXXX").string();
        // mkdtemp replaces the six Xs in place, which is why pattern is a writable string that
        // becomes path_ afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {  // made open to the user alone
            throw failure("Cannot make the folder", pattern, errno);
        }
        path_ = pattern;
    }
    // The count grows by one per call and starts at 1, so names never repeat within one folder:
    // undo-1, undo-2 and so on.
    return path_ / ("undo-" + std::to_string(++files_));
}

SpilledList SpilledList::write(const ResultList& list, const std::filesystem::path& path) {
    // O_EXCL makes the open fail on a name already present instead of writing over it.
    Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file.get() < 0) {
        throw failure("Cannot write", path, errno);
    }
    int error = writeLines(file.get(), list);
    const int closing = file.close();
    // The write's error is reported first; a failed close alone still fails the whole write.
    error = error != 0 ? error : closing;
    if (error != 0) {
        ::unlink(path.c_str());
        throw failure("Cannot write", path, error);
    }
    SpilledList spilled;
    spilled.path_ = path;
    spilled.count_ = list.size();
    return spilled;
}

SpilledList::SpilledList(SpilledList&& other) noexcept
    : path_(std::exchange(other.path_, {})), count_(std::exchange(other.count_, 0)) {}

SpilledList& SpilledList::operator=(SpilledList&& other) noexcept {
    if (this != &other) {
        // This object's own file is unlinked before it takes over the other's, so that file does
        // not stay in the folder.
        remove();
        path_ = std::exchange(other.path_, {});
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

SpilledList::~SpilledList() {
    remove();
}

void SpilledList::remove() noexcept {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
        count_ = 0;
    }
}

std::string SpilledList::text() const {
    Descriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        throw failure("Cannot read", path_, errno);
    }
    // The string is sized from fstat up front; a read that returns 0 before it is full counts as
    // an EIO failure, as when the file shrank after fstat.
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw failure("Cannot read", path_, got < 0 ? errno : EIO);
        }
        done += static_cast<std::size_t>(got);
    }
    return text;
}

}  // namespace tavro
