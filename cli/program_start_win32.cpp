#include "cli/program_start.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h relies on its types.
#include <shellapi.h>

#include <cstdio>

#include "cli/wide_text.h"
#include "cli/win32_error.h"

namespace tavro::cli {
namespace {

// Text mode would turn CR LF into LF on the way in and LF into CR LF on the way out: the lists
// and messages must be the bytes that the Linux build writes.
void setBinaryStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        ::_setmode(::_fileno(stream), _O_BINARY);
    }
}

}  // namespace

// `argv` holds the arguments in the ANSI code page, which cannot name every file: they are
// taken from the UTF-16 command line instead.
std::vector<std::string> startProgram(int, char**) {
    setBinaryStandardStreams();
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        throw lastWin32Error();
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(toUtf8(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace tavro::cli
