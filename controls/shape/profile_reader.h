#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavro {

// One section of a private-profile (ini) file, read by the rules of the platform's profile
// functions: a line "[name]" opens a section, a line "key=value" gives an entry; section and
// key names compare without regard to ASCII letter case; names and values lose the blanks at
// both ends, a value enclosed in a pair of matching single or double quotes loses them, and a
// value is cut to its first 254 characters. Sections of the same name count as one; the first
// entry of a key is the one that counts. Lines that are neither are ignored.
//
// Memory stays bounded by what is kept, however long the file's lines: names longer than
// kLongestName characters and keys that the caller does not want are skipped as they are read.
class ProfileSection {
  public:
    static constexpr std::size_t kLongestValue = 254;
    static constexpr std::size_t kLongestName = 64;

    // Whether an entry is worth keeping, given its key in ASCII lower case.
    using KeyFilter = std::function<bool(std::string_view key)>;

    // Reads `in` to its end and keeps the entries of the sections called `name` whose key
    // `wanted` accepts. A UTF-8 byte order mark before the first line is skipped.
    ProfileSection(std::istream& in, std::string_view name, const KeyFilter& wanted);

    // The value stored under `key`; empty when there is none.
    [[nodiscard]] std::string_view value(std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const;

  private:
    std::unordered_map<std::string, std::string> entries_;  // keys in ASCII lower case
};

// `text` with the ASCII capitals made small.
[[nodiscard]] std::string asciiLower(std::string_view text);

}  // namespace tavro
