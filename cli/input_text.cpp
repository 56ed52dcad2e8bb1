#include "cli/input_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace tavro::cli {
namespace {

[[noreturn]] void throw_errno() {
    throw std::system_error(errno, std::generic_category());
}

// Closes a descriptor that this program opened; standard input stays open.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd, bool owned) noexcept : fd_(fd), owned_(owned) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (owned_) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const noexcept { return fd_; }

  private:
    int fd_;
    bool owned_;
};

FileDescriptor open_input(const std::string& name) {
    if (name == "-") {
        return FileDescriptor(STDIN_FILENO, false);
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw_errno();
    }
    return FileDescriptor(fd, true);
}

constexpr std::size_t kFirstStreamMapping = std::size_t{1} << 20;

}  // namespace

InputText InputText::read(const std::string& name) {
    const FileDescriptor fd = open_input(name);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        throw_errno();
    }
    if (S_ISDIR(status.st_mode)) {
        throw std::system_error(EISDIR, std::generic_category());
    }
    // A regular file is mapped whole unless something has read part of it already (standard
    // input shared with a script, say): then the rest is read like a stream.
    const bool at_start = ::lseek(fd.get(), 0, SEEK_CUR) == 0;
    if (S_ISREG(status.st_mode) && status.st_size > 0 && at_start) {
        return map_file(fd.get(), static_cast<std::size_t>(status.st_size));
    }
    return read_stream(fd.get());
}

InputText InputText::map_file(int fd, std::size_t size) {
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping == MAP_FAILED) {
        throw_errno();
    }
    ::madvise(mapping, size, MADV_SEQUENTIAL);
    return InputText(mapping, size, size);
}

InputText InputText::read_stream(int fd) {
    std::size_t mapped = kFirstStreamMapping;
    void* mapping =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        throw_errno();
    }
    InputText input(mapping, mapped, 0);
    for (;;) {
        if (input.size_ == input.mapped_) {
            void* grown =
                ::mremap(input.mapping_, input.mapped_, 2 * input.mapped_, MREMAP_MAYMOVE);
            if (grown == MAP_FAILED) {
                throw_errno();
            }
            input.mapping_ = grown;
            input.mapped_ *= 2;
        }
        const ssize_t got = ::read(fd, static_cast<char*>(input.mapping_) + input.size_,
                                   input.mapped_ - input.size_);
        if (got == 0) {
            return input;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw_errno();
        }
        input.size_ += static_cast<std::size_t>(got);
    }
}

InputText::InputText(InputText&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0)),
      size_(std::exchange(other.size_, 0)) {}

InputText::~InputText() {
    if (mapping_ != nullptr) {
        ::munmap(mapping_, mapped_);
    }
}

}  // namespace tavro::cli
