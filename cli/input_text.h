#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavro::cli {

// The whole content of one input, held in memory once: a large regular file is mapped, anything
// else (a small file, a pipe, a terminal, a file of sysfs or procfs, which report sizes they do
// not have) is read into an anonymous mapping that grows without copying.
//
// A mapped file that another program cuts short meanwhile does not end this one: the part that
// vanished reads as zero bytes and `cutShort` tells so.
class InputText {
  public:
    // Reads the file `name`, or standard input for "-". Throws std::system_error whose
    // message is the reason when the input cannot be read.
    static InputText read(const std::string& name);

    InputText(InputText&& other) noexcept;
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

    static InputText mapFile(int fd, std::size_t size);
    static InputText readStream(int fd);

    void* mapping_ = nullptr;
    std::size_t mapped_ = 0;  // bytes mapped
    std::size_t size_ = 0;    // bytes of text
    int fd_ = -1;             // the mapped file, kept open to see whether it shrank
};

}  // namespace tavro::cli
