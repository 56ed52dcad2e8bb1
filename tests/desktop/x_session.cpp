#include "tests/desktop/x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "tests/support/scratch_dir.h"

extern char** environ;

namespace tavro::desktop {
namespace {

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

// Reads the display number that Xvfb writes to the pipe once it accepts clients.
std::string readDisplay(int fd) {
    std::string number;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    return ":" + number;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& log) {
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        variables.emplace_back(*entry);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string target = log.empty() ? "/dev/null" : log;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, target.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&pid_, arguments[0].c_str(), &actions, nullptr,
                                   pointers(arguments).data(), pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
}

bool Process::waitForExit(std::chrono::milliseconds timeout) {
    return ended_ || eventually(
                         [this] {
                             ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
                             return ended_;
                         },
                         timeout);
}

std::string Process::ending() {
    if (!hasEnded()) {
        return "running";
    }
    if (WIFSIGNALED(status_)) {
        return "killed by signal " + std::to_string(WTERMSIG(status_));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status_));
}

Process::~Process() {
    if (!ended_) {
        ::kill(pid_, SIGTERM);
        if (!waitForExit(std::chrono::seconds(2))) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
}

XSession::XSession()
    : windowManagerLog_(std::filesystem::temp_directory_path() /
                        ("tavro-openbox-" + std::to_string(::getpid()) + ".log")) {
    startServer();
    std::string problem;
    for (int attempt = 0; attempt < 5; ++attempt) {
        problem = startDesktop();
        if (problem.empty()) {
            return;
        }
        std::cerr << problem << " on " << display_ << "; starting again\n";
    }
    throw std::runtime_error(problem + " on " + display_);
}

void XSession::startServer() {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        throw std::runtime_error("no pipe");
    }
    // Without -noreset the server starts afresh whenever its last client leaves, and a client
    // that connects meanwhile is turned away.
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{});
    ::close(pipe[1]);
    display_ = readDisplay(pipe[0]);
    ::close(pipe[0]);
}

// Ready means that openbox runs and has taken trayer's panel in: it handles windows now, and
// trayer holds the tray selection, so programs started from now on find both. openbox announces
// itself a moment before it handles the windows that ask to be shown; a panel that asks in that
// moment stays hidden (one start in six to sixteen here). openbox was once found dead after such
// a start. What failed is started afresh: trayer always, since a hidden one still holds the tray
// selection. Returns what went wrong, or nothing.
std::string XSession::startDesktop() {
    notificationArea_.reset();
    if (!windowManagerRunning() && !startWindowManager()) {
        return "openbox did not start";
    }
    notificationArea_ = std::make_unique<Process>(
        std::vector<std::string>{"trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                                 "pixel", "--width", "100", "--heighttype", "pixel", "--height",
                                 "24"},
        std::vector<std::string>{displayVariable()});
    const bool shown = eventually([this] { return panelManaged(); }, std::chrono::seconds(5));
    if (!windowManagerRunning()) {
        return "openbox died";
    }
    return shown ? std::string() : "trayer's panel stayed hidden";
}

bool XSession::windowManagerRunning() const {
    return windowManager_ != nullptr && !windowManager_->hasEnded();
}

// Returns whether openbox announced itself on the root window.
bool XSession::startWindowManager() {
    if (windowManager_ != nullptr) {
        // A dead openbox leaves its announcement behind.
        run("xprop -root -remove _NET_SUPPORTING_WM_CHECK");
    }
    windowManager_ = std::make_unique<Process>(std::vector<std::string>{"openbox"},
                                               std::vector<std::string>{displayVariable()},
                                               windowManagerLog_.string());
    return eventually(
        [this] { return !run("xprop -root _NET_SUPPORTING_WM_CHECK | grep window").empty(); },
        std::chrono::seconds(20));
}

bool XSession::panelManaged() const {
    return !run("for w in $(xdotool search --onlyvisible --class trayer); do"
                " xprop -id $w WM_STATE; done | grep Normal")
                .empty();
}

XSession::~XSession() {
    std::error_code ignored;
    std::filesystem::remove(windowManagerLog_, ignored);
}

std::string XSession::windowManagerMessages() const {
    return test::readFile(windowManagerLog_);
}

std::string XSession::run(const std::string& command) const {
    const std::string line = "export DISPLAY=" + display_ + "; { " + command + "; } 2>/dev/null";
    FILE* pipe = ::popen(line.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), got);
    }
    ::pclose(pipe);
    return output;
}

}  // namespace tavro::desktop
