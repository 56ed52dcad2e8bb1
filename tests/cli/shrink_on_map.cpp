// Preloaded into the batch extractor by the tests: right after the extractor maps a file whose
// name ends in the text of TAVRO_SHRINK_ON_MAP, the file is cut to a third of its size, as if
// another program truncated it while the extractor reads it.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using MmapFunction = void* (*)(void*, size_t, int, int, int, off_t);

bool namesShrinkingFile(int fd) {
    const char* suffix = std::getenv("TAVRO_SHRINK_ON_MAP");
    if (suffix == nullptr || fd < 0) {
        return false;
    }
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    if (length < 0) {
        return false;
    }
    const std::string name(path, static_cast<std::size_t>(length));
    const std::string end(suffix);
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}

void cutToAThird(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return;
    }
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const int writable = ::open(link.c_str(), O_WRONLY | O_CLOEXEC);
    if (writable >= 0) {
        if (::ftruncate(writable, status.st_size / 3) != 0) {
            std::perror("shrink_on_map: ftruncate");
        }
        ::close(writable);
    }
}

}  // namespace

extern "C" void* mmap(void* address, size_t length, int protection, int flags, int fd,
                      off_t offset) {
    static const auto nextMmap = reinterpret_cast<MmapFunction>(::dlsym(RTLD_NEXT, "mmap"));
    void* mapping = nextMmap(address, length, protection, flags, fd, offset);
    if (mapping != MAP_FAILED && (flags & MAP_ANONYMOUS) == 0 && namesShrinkingFile(fd)) {
        cutToAThird(fd);
    }
    return mapping;
}
