#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// A point of a window's outline, in pixels from the window's top-left corner.
struct OutlinePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const OutlinePoint&) const = default;
};

// An outline file that gives no usable polygon, with the file's path, the key and the value
// (as read, empty when missing) that stand in the way.
class ShapeError : public std::runtime_error {
  public:
    ShapeError(std::string path, std::string key, std::string value, const std::string& problem);
    [[nodiscard]] const std::string& path() const noexcept { return path_; }
    [[nodiscard]] const std::string& key() const noexcept { return key_; }
    [[nodiscard]] const std::string& value() const noexcept { return value_; }

  private:
    std::string path_;
    std::string key_;
    std::string value_;
};

// The outline file's name, appended to the folder it is read from.
inline constexpr std::string_view kOutlineFileName = "/Transparency.ini";
inline constexpr std::string_view kOutlineSection = "TRANAPARENY";
inline constexpr std::int32_t kMostOutlinePoints = 32767;

// Reads a window's outline from the profile file at `path`: in section "TRANAPARENY",
// "PtsCount" points, point i at "X(i)" and "Y(i)" (i from 1, in decimal). Each value is read as
// a decimal number (decimalValue) and taken to the nearest whole number, halves to even. A
// missing key reads as 0, a missing or unreadable file as a file without keys. Throws
// ShapeError when the count is not within 1 to 32767 or a coordinate not within 32 bits.
[[nodiscard]] std::vector<OutlinePoint> readOutline(const std::string& path);
// The same for the file's text; `path` names the file in errors.
[[nodiscard]] std::vector<OutlinePoint> readOutline(std::istream& text, const std::string& path);

}  // namespace tavro
