#pragma once

#include <string>
#include <string_view>

namespace tavro::cli {

// Conversions between the UTF-8 that the extractor works in and the UTF-16 of the Windows API.
// What is not valid in the source becomes U+FFFD.
std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace tavro::cli
