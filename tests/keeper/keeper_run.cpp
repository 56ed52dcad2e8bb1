/*
 * Runs the keeper binary on pipes for a test. The constructor writes the whole text to the
 * keeper's input and then closes it. Later calls read what the keeper printed and record how it
 * ended, and the destructor stops and reaps it.
 */
#include "tests/keeper/keeper_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tests/desktop/x_session.h"

extern char** environ;

namespace tavro::keeper_test {
namespace {

std::array<int, 2> makePipe() {
    std::array<int, 2> ends{};
    // Close-on-exec keeps the raw pipe ends from the keeper; only the dup2 copies on descriptors 0
    // to 2 reach it.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    return ends;
}

// Builds the environment without any DISPLAY entry, adding DISPLAY=`display` when a value is
// given; nullopt leaves the keeper with no DISPLAY.
std::vector<std::string> environmentWith(const std::optional<std::string>& display) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) {
            variables.emplace_back(*entry);
        }
    }
    if (display) {
        variables.push_back("DISPLAY=" + *display);
    }
    return variables;
}

// The pointers point into `strings`, which must outlive the result; the trailing nullptr ends the
// list as posix_spawn needs.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;  // the keeper stopped reading: what it does then is under test
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

KeeperRun::KeeperRun(const std::string& text, const std::optional<std::string>& display) {
    const auto input = makePipe();
    const auto output = makePipe();
    const auto errors = makePipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    std::vector<std::string> arguments{TAVRO_KEEPER_BINARY};
    std::vector<std::string> variables = environmentWith(display);
    const int error = posix_spawn(&pid_, TAVRO_KEEPER_BINARY, &actions, nullptr,
                                  pointers(arguments).data(), pointers(variables).data());
    // The parent then drops its copies of the keeper's ends; otherwise reads on output_ and
    // errors_ would never reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    ::close(errors[1]);
    output_ = output[0];
    errors_ = errors[0];
    if (error != 0) {
        ::close(input[1]);
        throw std::runtime_error("cannot start " TAVRO_KEEPER_BINARY);
    }
    // With SIGPIPE ignored, writing to a keeper that closed its input fails and ends writeAll
    // instead of killing the test process.
    const auto oldHandler = ::signal(SIGPIPE, SIG_IGN);
    writeAll(input[1], text);
    ::signal(SIGPIPE, oldHandler);
    ::close(input[1]);
}

KeeperRun::~KeeperRun() {
    // A keeper still running is sent SIGTERM and reaped, so no zombie is left.
    if (!waitForExit(std::chrono::milliseconds(0))) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(output_);
    ::close(errors_);
}

// Returns true at end of output or on a read error, and false once `timeout` passes. The wait left
// is recomputed each turn, so with 1000 ms and a chunk at 400 ms, the next poll waits about 600
// ms.
bool KeeperRun::waitForOutputEnd(std::chrono::milliseconds timeout, std::string& printed) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::array<char, 4096> buffer{};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{output_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        const ssize_t got = ::read(output_, buffer.data(), buffer.size());
        if (got <= 0) {
            return true;
        }
        printed.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

std::string KeeperRun::errors() {
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    // Blocks until every writer of the error pipe has closed it.
    while ((got = ::read(errors_, buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return text;
}

bool KeeperRun::waitForExit(std::chrono::milliseconds timeout) {
    // ended_ is cached because a reaped process cannot be waited for again; status_ keeps its
    // status for ending().
    return ended_ || desktop::eventually(
                         [this] {
                             ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
                             return ended_;
                         },
                         timeout);
}

std::string KeeperRun::ending() const {
    if (!ended_) {
        return "running";
    }
    // A keeper that ran exit 3 gives "exit status 3", and one ended by SIGTERM gives "killed by
    // signal 15".
    if (WIFSIGNALED(status_)) {
        return "killed by signal " + std::to_string(WTERMSIG(status_));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status_));
}

}  // namespace tavro::keeper_test
