/*
 * Converts between UTF-8 and UTF-16 through the Windows API, two calls each way: the first,
 * without a buffer, returns the length needed, and the second fills a string of that length.
 * Lengths are passed explicitly, so embedded NULs are converted and no terminator is added.
 */
#include "cli/wide_text.h"

#include <windows.h>

#include <limits>
#include <stdexcept>

namespace tavro::cli {
namespace {

int checkedLength(std::size_t length) {
    // The API takes int lengths; a longer text throws rather than wrapping to a negative count.
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("a text of " + std::to_string(length) +
                                " characters is too long to convert");
    }
    return static_cast<int>(length);
}

}  // namespace

std::wstring toUtf16(std::string_view utf8) {
    const int length = checkedLength(utf8.size());
    const int needed = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring utf16(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, utf16.data(), needed);
    return utf16;
}

std::string toUtf8(std::wstring_view utf16) {
    const int length = checkedLength(utf16.size());
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

}  // namespace tavro::cli
