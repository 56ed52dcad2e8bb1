#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "harvest/result_list.h"

namespace tavro {

// A folder of the user's alone for the program's working files, made on first use under the
// system's folder for temporary files and removed with the object.
class SpillFolder {
  public:
    SpillFolder() = default;
    SpillFolder(const SpillFolder&) = delete;
    SpillFolder& operator=(const SpillFolder&) = delete;
    ~SpillFolder();

    // A name for a new file in the folder. Throws std::runtime_error naming the folder that
    // could not be made.
    [[nodiscard]] std::filesystem::path newFile();

  private:
    std::filesystem::path path_;
    std::size_t files_ = 0;
};

// The addresses of a list kept in a file instead of memory, one a line (an address holds no
// line break); the file goes with the object.
class SpilledList {
  public:
    SpilledList() = default;
    // Writes the addresses of `list` to the new file `path`, readable by the user alone. Throws
    // std::runtime_error naming the file and the reason, leaving no file behind.
    [[nodiscard]] static SpilledList write(const ResultList& list,
                                           const std::filesystem::path& path);
    SpilledList(SpilledList&& other) noexcept;
    SpilledList& operator=(SpilledList&& other) noexcept;
    SpilledList(const SpilledList&) = delete;
    SpilledList& operator=(const SpilledList&) = delete;
    ~SpilledList();

    [[nodiscard]] std::size_t size() const noexcept { return count_; }

    // The file's text: the addresses, each followed by a line break. Throws
    // std::runtime_error naming the file and the reason, std::bad_alloc.
    [[nodiscard]] std::string text() const;

  private:
    void remove() noexcept;

    std::filesystem::path path_;
    std::size_t count_ = 0;
};

}  // namespace tavro
