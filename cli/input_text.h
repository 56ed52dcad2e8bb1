#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavro::cli {

// The whole content of one input, held in memory once: a regular file is mapped, anything else
// (a pipe, a terminal) is read into an anonymous mapping that grows without copying.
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

  private:
    InputText(void* mapping, std::size_t mapped, std::size_t size) noexcept
        : mapping_(mapping), mapped_(mapped), size_(size) {}

    static InputText map_file(int fd, std::size_t size);
    static InputText read_stream(int fd);

    void* mapping_ = nullptr;
    std::size_t mapped_ = 0;  // bytes mapped
    std::size_t size_ = 0;    // bytes of text
};

}  // namespace tavro::cli
