#include "cli/input_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "cli/bus_error_guard.h"
#include "cli/input_handle.h"

namespace tavro::cli {
namespace {

[[noreturn]] void throwErrno() {
    throw std::system_error(errno, std::generic_category());
}

using FileDescriptor = InputHandle<int, ::close>;

FileDescriptor openInput(const std::string& name) {
    if (name == "-") {
        return FileDescriptor(STDIN_FILENO, false);
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throwErrno();
    }
    return FileDescriptor(fd, true);
}

constexpr std::size_t kFirstStreamMapping = std::size_t{1} << 20;

// Files smaller than this are read: mapping them saves nothing worth its cost, and the files
// of sysfs, which all report a size of one page, cannot be mapped.
constexpr std::size_t kMapFromSize = std::size_t{1} << 20;

}  // namespace

InputText InputText::read(const std::string& name) {
    const FileDescriptor fd = openInput(name);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        throwErrno();
    }
    if (S_ISDIR(status.st_mode)) {
        throw std::system_error(EISDIR, std::generic_category());
    }
    // A large regular file is mapped whole unless something has read part of it already
    // (standard input shared with a script, say): then the rest is read like a stream, as it
    // is when the file turns out not to be mappable.
    const bool atStart = ::lseek(fd.get(), 0, SEEK_CUR) == 0;
    const auto size = static_cast<std::size_t>(status.st_size);
    if (S_ISREG(status.st_mode) && size >= kMapFromSize && atStart) {
        InputText mapped = mapFile(fd.get(), size);
        if (mapped.mapping_ != nullptr) {
            return mapped;
        }
    }
    return readStream(fd.get());
}

// An empty text when the file cannot be mapped and guarded, so that the caller reads it.
InputText InputText::mapFile(int fd, std::size_t size) {
    const int keptFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (keptFd < 0) {
        throwErrno();
    }
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping == MAP_FAILED || !BusErrorGuard::guard(mapping, size)) {
        if (mapping != MAP_FAILED) {
            ::munmap(mapping, size);
        }
        ::close(keptFd);
        return InputText(nullptr, 0, 0);
    }
    ::madvise(mapping, size, MADV_SEQUENTIAL);
    InputText input(mapping, size, size);
    input.fd_ = keptFd;
    return input;
}

bool InputText::cutShort() const noexcept {
    if (fd_ < 0) {
        return false;
    }
    struct stat status {};
    return BusErrorGuard::tripped(mapping_) ||
           (::fstat(fd_, &status) == 0 && static_cast<std::size_t>(status.st_size) < size_);
}

InputText InputText::readStream(int fd) {
    std::size_t mapped = kFirstStreamMapping;
    void* mapping =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        throwErrno();
    }
    InputText input(mapping, mapped, 0);
    for (;;) {
        if (input.size_ == input.mapped_) {
            void* grown =
                ::mremap(input.mapping_, input.mapped_, 2 * input.mapped_, MREMAP_MAYMOVE);
            if (grown == MAP_FAILED) {
                throwErrno();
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
            throwErrno();
        }
        input.size_ += static_cast<std::size_t>(got);
    }
}

InputText::~InputText() {
    if (fd_ >= 0) {
        BusErrorGuard::release(mapping_);
        ::close(fd_);
    }
    if (mapping_ != nullptr) {
        ::munmap(mapping_, mapped_);
    }
}

}  // namespace tavro::cli
