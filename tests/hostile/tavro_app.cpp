/*
 * Drives the program under test and reads what it reports. TraceLog re-reads only the bytes
 * appended to the trace file since its last read and parses each complete line into passes and
 * counters. Each getter refreshes first, so its value is current at the moment of the call.
 * TavroApp starts the binary with tracing on and waits until its window exists, the trace shows a
 * zero tooltip and the window is viewable; it then offers memory figures from /proc and a
 * right-click select-all copy of the list. The free functions fill the clipboard through xclip,
 * run the batch extractor for the expected list and count its entries.
 */
#include "tests/hostile/tavro_app.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/scratch_dir.h"

extern char** environ;

namespace tavro::hostile {
namespace {

using namespace std::chrono_literals;
using desktop::eventually;

long long numberAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key);
    // Returns -1 when the key is absent. stoll reads the digits right after the key and stops at
    // the first non-digit, so "bytes=512 appended" gives 512.
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + key.size()));
}

}  // namespace

void TraceLog::refresh() {
    std::ifstream in(path_, std::ios::binary);
    // Seeks past the text already held so that only new bytes are read, which relies on the file
    // only growing.
    in.seekg(static_cast<std::streamoff>(text_.size()));
    std::ostringstream added;
    added << in.rdbuf();
    text_ += added.str();
    // A last line without its '\n' stays unparsed until its end arrives, because parsed_ never
    // moves past the last newline.
    for (std::size_t end = text_.find('\n', parsed_); end != std::string::npos;
         end = text_.find('\n', parsed_)) {
        const std::string line = text_.substr(parsed_, end - parsed_);
        parsed_ = end + 1;
        if (line.starts_with("tavro: pass ")) {
            // The fields go in this order: bytes, appended, listed, ms, at. A missing one becomes
            // -1, which wraps to SIZE_MAX in the size_t fields. The leading space in " at=" keeps
            // it from matching inside a longer key that ends in "at=".
            passes_.push_back(Pass{static_cast<std::size_t>(numberAfter(line, "bytes=")),
                                   static_cast<std::size_t>(numberAfter(line, "appended=")),
                                   numberAfter(line, "listed="), numberAfter(line, "ms="),
                                   numberAfter(line, " at=")});
        } else if (line.starts_with("tavro: clipboard \"changed")) {
            ++changes_;
            lastChangeAt_ = numberAfter(line, "at=");
        } else if (line.starts_with("tavro: copied \"")) {
            ++copies_;
        } else if (line.starts_with("tavro: count \"mail id's : ")) {
            countLine_ = numberAfter(line, "mail id's : ");
        }
    }
}

const std::string& TraceLog::text() {
    refresh();
    return text_;
}

const std::vector<Pass>& TraceLog::passes() {
    refresh();
    return passes_;
}

int TraceLog::changes() {
    refresh();
    return changes_;
}

long long TraceLog::lastChangeAt() {
    refresh();
    return lastChangeAt_;
}

int TraceLog::copies() {
    refresh();
    return copies_;
}

long long TraceLog::countLine() {
    refresh();
    return countLine_;
}

bool TraceLog::has(const std::string& part) {
    return text().find(part) != std::string::npos;
}

TavroApp::TavroApp(const desktop::XSession& session, const std::filesystem::path& traceFile)
    : session_(session), trace_(traceFile) {
    process_ = std::make_unique<desktop::Process>(
        std::vector<std::string>{TAVRO_BINARY},
        std::vector<std::string>{session.displayVariable(), "TAVRO_TRACE=1",
                                 // the list it keeps at its end stays beside the trace
                                 "XDG_STATE_HOME=" + (traceFile.parent_path() / "state").string()},
        traceFile.string());
    const auto mainWindow = [&] {
        const std::string found = session.run("xdotool search --all --pid " +
                                              std::to_string(pid()) + " --name 'Select and copy'");
        return found.substr(0, found.find('\n'));
    };
    // Three waits run in order, each up to 20 s: the window id found by pid and title, the trace's
    // tooltip line for zero addresses, and xwininfo reporting the window viewable. Any failure
    // throws with the whole trace attached.
    if (!eventually([&] { return !(window_ = mainWindow()).empty(); }, 20s) ||
        !eventually([&] { return trace_.has("tooltip \"TAVRO - mail Id's : 0\""); }, 20s) ||
        !eventually(
            [&] {
                // grep -c prints a count, so "1\n" means exactly one IsViewable line.
                return session.run("xwininfo -id " + window_ + " | grep -c IsViewable") == "1\n";
            },
            20s)) {
        throw std::runtime_error("the program did not start; its trace:\n" + trace_.text());
    }
}

long long TavroApp::statusKiB(const std::string& field) const {
    const std::string status = test::readFile("/proc/" + std::to_string(pid()) + "/status");
    // The status values are in KiB, e.g. "VmRSS:  10240 kB" gives 10240; an absent field gives -1.
    return numberAfter(status, field + ":");
}

bool TavroApp::waitForPasses(std::size_t count, std::chrono::milliseconds timeout) {
    return eventually([&] { return trace_.passes().size() >= count; }, timeout);
}

std::string TavroApp::copyWholeList() {
    // With no count line yet (-1) or an empty list there is nothing to copy, so no menu is opened.
    if (trace_.countLine() <= 0) {
        return {};
    }
    const int copiesBefore = trace_.copies();
    const auto visibleWindows = [&] {
        const std::string windows = session_.run("xdotool search --onlyvisible --class tavro");
        return std::count(windows.begin(), windows.end(), '\n');
    };
    session_.run("xdotool windowactivate --sync " + window_);
    session_.run("xdotool mousemove --window " + window_ + " 250 200 click 3");  // on the list
    // Two visible windows of the class mean the main window plus the popup menu.
    if (!eventually([&] { return visibleWindows() == 2; })) {
        throw std::runtime_error("the list's popup menu did not open");
    }
    std::this_thread::sleep_for(300ms);
    session_.run("xdotool key --clearmodifiers a");  // "Select &All"
    std::this_thread::sleep_for(300ms);
    session_.run("xdotool windowactivate --sync " + window_);
    session_.run("xdotool key --clearmodifiers ctrl+c");
    // A copy counts only once the program's own trace reports it, not when the key is sent.
    if (!eventually([&] { return trace_.copies() > copiesBefore; }, 30s)) {
        throw std::runtime_error("Ctrl+C copied nothing");
    }
    return session_.run("xclip -selection clipboard -o");
}

void copyWithXclip(const desktop::XSession& session, const std::filesystem::path& file) {
    // xclip stays behind to serve the text: it must not hold on to our pipe.
    session.run("xclip -selection clipboard -i < '" + file.string() + "' > /dev/null");
}

std::string extractorList(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> arguments{TAVRO_EXTRACT_BINARY, "-c"};
    for (const std::filesystem::path& file : files) {
        arguments.push_back(file.string());
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must hold the binary's path.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (error != 0) {
        ::close(pipe[0]);
        throw std::runtime_error("cannot start the batch extractor");
    }
    std::string output;
    std::array<char, 65536> buffer{};
    for (ssize_t got = 0; (got = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A non-zero exit status or death by a signal both throw.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the batch extractor failed");
    }
    // -c ends the line with a newline, which the clipboard does not hold.
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

std::size_t addressCount(const std::string& copyText) {
    std::size_t count = 0;
    // Counts each ", " and steps past it, so "a@x, b@y, " gives 2.
    for (std::size_t at = copyText.find(", "); at != std::string::npos;
         at = copyText.find(", ", at + 2)) {
        ++count;
    }
    return count;
}

}  // namespace tavro::hostile
