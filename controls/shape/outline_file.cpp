/*
 * Reads a shape's outline from the profile section kOutlineSection. PtsCount gives the number of
 * points, and X(i) and Y(i) give point i in pixels, for i from 1 to that count. Each value is read
 * with decimalValue and rounded to the nearest whole number, so "12.5" gives 12. The section keeps
 * only the keys isOutlineKey accepts, and every failure throws ShapeError carrying the path, key
 * and value.
 */
#include "controls/shape/outline_file.h"

#include <filesystem>
#include <fstream>
#include <limits>

#include "controls/shape/decimal_value.h"
#include "controls/shape/profile_reader.h"

namespace tavro {
namespace {

constexpr std::string_view kCountKey = "PtsCount";

// "ptscount", or "x(i)" or "y(i)" with i from 1 to kMostOutlinePoints written without leading
// zeros: the keys an outline can use, so that nothing else is kept.
bool isOutlineKey(std::string_view key) {
    if (key == "ptscount") {
        return true;
    }
    // Requiring at least four characters leaves room for one digit between the brackets, as in
    // "x(7)".
    if (key.size() < 4 || (key[0] != 'x' && key[0] != 'y') || key[1] != '(' || key.back() != ')') {
        return false;
    }
    const std::string_view index = key.substr(2, key.size() - 3);
    // Allowing at most five digits keeps value well inside std::int32_t. A leading zero is
    // refused, so neither "x(01)" nor "x(0)" is kept.
    if (index.size() > 5 || index.front() == '0') {
        return false;
    }
    std::int32_t value = 0;
    for (const char c : index) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= kMostOutlinePoints;
}

std::int32_t pointCount(const ProfileSection& section, const std::string& path, bool readable) {
    const std::string value(section.value(kCountKey));
    // A count of 0 or below, or one above kMostOutlinePoints, gives no value and falls through to
    // the errors below.
    const std::optional<std::int32_t> count =
        nearestWhole(decimalValue(value), 1, kMostOutlinePoints);
    if (count) {
        return *count;
    }
    const std::string needed = "; a shape needs 1 to 32767 points";
    // The most specific reason is chosen first: an unreadable file, then a missing key, then a
    // value out of range.
    if (!readable) {
        throw ShapeError(path, std::string(kCountKey), value,
                         "cannot be read, so it gives no \"PtsCount\"" + needed);
    }
    if (!section.contains(kCountKey)) {
        throw ShapeError(path, std::string(kCountKey), value,
                         "\"PtsCount\" is missing from section [TRANAPARENY]" + needed);
    }
    throw ShapeError(path, std::string(kCountKey), value,
                     "\"PtsCount\" is \"" + value + "\"" + needed);
}

std::int32_t coordinate(const ProfileSection& section, const std::string& key,
                        const std::string& path) {
    const std::string value(section.value(key));
    // A coordinate may be any 32-bit value; "1e10" rounds to a value outside that range and is
    // refused.
    const std::optional<std::int32_t> pixels =
        nearestWhole(decimalValue(value), std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
    if (!pixels) {
        throw ShapeError(path, key, value,
                         "\"" + key + "\" is \"" + value + "\", beyond 32-bit pixel positions");
    }
    return *pixels;
}

std::vector<OutlinePoint> readPoints(std::istream& text, const std::string& path, bool readable) {
    const ProfileSection section(text, kOutlineSection, isOutlineKey);
    const std::int32_t count = pointCount(section, path, readable);
    std::vector<OutlinePoint> points(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string index = std::to_string(i);
        OutlinePoint& point = points[static_cast<std::size_t>(i - 1)];
        point.x = coordinate(section, "X(" + index + ")", path);
        point.y = coordinate(section, "Y(" + index + ")", path);
    }
    return points;
}

}  // namespace

ShapeError::ShapeError(std::string path, std::string key, std::string value,
                       const std::string& problem)
    : std::runtime_error(path + ": " + problem),
      path_(std::move(path)),
      key_(std::move(key)),
      value_(std::move(value)) {}

std::vector<OutlinePoint> readOutline(const std::string& path) {
    // The error_code overload of is_directory does not throw, so a bad path falls through to an
    // unopened file.
    std::error_code ignored;
    std::ifstream file;
    if (!std::filesystem::is_directory(path, ignored)) {
        file.open(path, std::ios::binary);
    }
    // A directory, or a file that fails to open, leaves an empty stream; passing readable as false
    // makes pointCount report it as unreadable.
    return readPoints(file, path, file.is_open());
}

std::vector<OutlinePoint> readOutline(std::istream& text, const std::string& path) {
    // A stream handed in always counts as readable, so a missing count is reported as missing.
    return readPoints(text, path, true);
}

}  // namespace tavro
