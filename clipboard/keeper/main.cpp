// tavro-clipboard-keeper: keeps a copied text on the X11 clipboard after the program that
// copied it has ended. The program starts it, writes the text (UTF-8) to its standard input and
// closes it. The keeper takes the clipboard and hands the text out until another program takes
// the clipboard or the display closes; then it exits with status 0.
//
// It runs in a session of its own, so that nothing sent to the program's process group ends
// it. Its standard output and error are closed once it holds the clipboard: a program reading
// either until its end learns when the text is safe. A failure is one line on standard error
// and exit status 1.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "clipboard/keeper/clipboard_owner.h"
#include "clipboard/keeper/standard_input.h"

namespace {

constexpr int kFailure = 1;

int fail(const std::string& message) {
    std::fprintf(stderr, "tavro-clipboard-keeper: %s\n", message.c_str());
    return kFailure;
}

// Points standard input, output and error at /dev/null: the pipes to the program close.
void letGoOfTheProgram() {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) {
        return;
    }
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        ::dup2(null, fd);
    }
    ::close(null);
}

}  // namespace

int main() {
    // A new session fails only for a process group leader, which is out of the program's
    // group already.
    ::setsid();
    // A display that goes away shows as a closed connection, not as a signal.
    ::signal(SIGPIPE, SIG_IGN);
    try {
        std::string text = tavro::keeper::readAll(STDIN_FILENO);
        if (text.empty()) {
            return fail("nothing to keep: standard input was empty");
        }
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            return fail("no display: DISPLAY is not set");
        }
        tavro::keeper::ClipboardOwner owner(display, std::move(text));
        // Holds no folder of the program's busy: only the display matters from here on.
        [[maybe_unused]] const int ignored = ::chdir("/");
        letGoOfTheProgram();
        owner.serve();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
