#include "cli/input_text.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "cli/input_handle.h"
#include "cli/wide_text.h"
#include "cli/win32_error.h"

namespace tavro::cli {
namespace {

using FileHandle = InputHandle<HANDLE, ::CloseHandle>;

// Shared for reading, so that the extractor never locks a file out of other programs' hands.
// A folder opens as well, and is then refused by name rather than as an access denied.
FileHandle openInput(const std::string& name) {
    if (name == "-") {
        return {::GetStdHandle(STD_INPUT_HANDLE), false};
    }
    const std::wstring wideName = toUtf16(name);
    const HANDLE handle = ::CreateFileW(
        wideName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw lastWin32Error();
    }
    return {handle, true};
}

bool isDiskFile(HANDLE handle) {
    return ::GetFileType(handle) == FILE_TYPE_DISK;
}

bool isFolder(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileInformationByHandle(handle, &information) != 0 &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What a disk file holds from its position on; 0 when that is not known.
std::size_t bytesLeft(HANDLE handle) {
    LARGE_INTEGER size{};
    LARGE_INTEGER position{};
    if (::GetFileSizeEx(handle, &size) == 0 ||
        ::SetFilePointerEx(handle, LARGE_INTEGER{}, &position, FILE_CURRENT) == 0 ||
        size.QuadPart <= position.QuadPart) {
        return 0;
    }
    return static_cast<std::size_t>(size.QuadPart - position.QuadPart);
}

void* allocateBuffer(std::size_t size) {
    void* buffer = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (buffer == nullptr) {
        throw std::bad_alloc();
    }
    return buffer;
}

constexpr std::size_t kFirstStreamBuffer = std::size_t{1} << 20;

// ReadFile counts in 32 bits.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

}  // namespace

InputText InputText::read(const std::string& name) {
    const FileHandle file = openInput(name);
    if (!isDiskFile(file.get())) {
        return readHandle(file.get(), 0);
    }
    if (isFolder(file.get())) {
        throw std::system_error(EISDIR, std::generic_category());
    }
    return readHandle(file.get(), bytesLeft(file.get()));
}

// One byte more than expected is allocated, so that the read which finds the end of a file
// that kept its size needs no larger buffer.
InputText InputText::readHandle(void* handle, std::size_t expected) {
    const std::size_t first = expected == 0 ? kFirstStreamBuffer : expected + 1;
    InputText input(allocateBuffer(first), first, 0);
    for (;;) {
        if (input.size_ == input.mapped_) {
            void* grown = allocateBuffer(2 * input.mapped_);
            std::memcpy(grown, input.mapping_, input.size_);
            ::VirtualFree(input.mapping_, 0, MEM_RELEASE);
            input.mapping_ = grown;
            input.mapped_ *= 2;
        }
        const auto wanted = static_cast<DWORD>(std::min(input.mapped_ - input.size_, kLargestRead));
        DWORD got = 0;
        if (::ReadFile(handle, static_cast<char*>(input.mapping_) + input.size_, wanted, &got,
                       nullptr) == 0) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) {
                return input;  // the writing end of a pipe was closed: its end of file
            }
            throw lastWin32Error();
        }
        if (got == 0) {
            return input;
        }
        input.size_ += got;
    }
}

// What was read stays as it was read, whatever happens to the file later.
bool InputText::cutShort() const noexcept {
    return false;
}

InputText::~InputText() {
    if (mapping_ != nullptr) {
        ::VirtualFree(mapping_, 0, MEM_RELEASE);
    }
}

}  // namespace tavro::cli
