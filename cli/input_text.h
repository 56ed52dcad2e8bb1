#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tavro::cli {

// The whole content of one input, held in memory once: a large regular file is mapped, anything
// else (a small file, a pipe, a terminal, a file of sysfs or procfs, which report sizes they do
// not have) is read into an anonymous mapping that grows without copying. On Windows every
// input is read into memory of its own, so nothing that happens to the file later shows.
//
// A mapped file that another program cuts short meanwhile does not end this one: the part that
// vanished reads as zero bytes and `cutShort` tells so.
class InputText {
  public:
    // Reads the file `name`, or standard input for "-". Throws std::system_error whose
    // message is the reason when the input cannot be read.
    static InputText read(const std::string& name);

    InputText(InputText&& other) noexcept
        : mapping_(std::exchange(other.mapping_, nullptr)),
          mapped_(std::exchange(other.mapped_, 0)),
          size_(std::exchange(other.size_, 0)),
          fd_(std::exchange(other.fd_, -1)) {}
    InputText& operator=(InputText&&) = delete;
    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;
    ~InputText();

    [[nodiscard]] std::string_view text() const noexcept {
        return {static_cast<const char*>(mapping_), size_};
    }

    // Whether the file was shorter, by the time this is asked, than when it was mapped: the text
    // then holds zero bytes in place of what vanished.
    [[nodiscard]] bool cutShort() const noexcept;

  private:
    InputText(void* mapping, std::size_t mapped, std::size_t size) noexcept
        : mapping_(mapping), mapped_(mapped), size_(size) {}

#ifdef _WIN32
    // Reads the open file `handle` (a HANDLE) to its end; `expected` is what it should hold,
    // 0 when that is not known.
    static InputText readHandle(void* handle, std::size_t expected);
#else
    static InputText mapFile(int fd, std::size_t size);
    static InputText readStream(int fd);
#endif

    void* mapping_ = nullptr;
    std::size_t mapped_ = 0;  // bytes mapped (on Windows: allocated)
    std::size_t size_ = 0;    // bytes of text
    int fd_ = -1;             // the mapped file, kept open to see whether it shrank (POSIX)
};

}  // namespace tavro::cli
