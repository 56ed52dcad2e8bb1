#include "cli/win32_error.h"

#include <windows.h>

#include <string>

#include "cli/wide_text.h"

namespace tavro::cli {
namespace {

// Win32 error codes, described by FormatMessageW in the user's language.
class Win32Category final : public std::error_category {
  public:
    const char* name() const noexcept override { return "win32"; }

    std::string message(int code) const override {
        wchar_t* text = nullptr;
        const DWORD length = ::FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length == 0) {
            std::string unknown = "error ";
            return unknown.append(std::to_string(code));
        }
        std::string message = toUtf8(std::wstring_view(text, length));
        ::LocalFree(text);
        // The system's texts are sentences that end in ".\r\n"; the extractor's messages go
        // on one line after the file's name.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                    message.back() == ' ' || message.back() == '.')) {
            message.pop_back();
        }
        return message;
    }
};

}  // namespace

std::system_error lastWin32Error() {
    // Read first: making the category on the first call may set the last error again.
    const auto code = static_cast<int>(::GetLastError());
    static const Win32Category kCategory;
    return {code, kCategory};
}

}  // namespace tavro::cli
