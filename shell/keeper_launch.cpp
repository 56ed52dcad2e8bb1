#include "shell/keeper_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace tavro {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kMostOutput = 4096;  // a failure is one line: more is not kept
constexpr int kFirstUnusedFd = 3;
constexpr std::chrono::milliseconds kCrashGrace(50);

// A file descriptor, closed with its object.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { close(); }

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool open() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0) {
            ::close(std::exchange(fd_, -1));
        }
    }

  private:
    int fd_;
};

// The keeper started, with the program's ends of its standard input and of its output (its
// standard output and error together). Its input is a socket: writing to a keeper that has
// ended then fails with EPIPE instead of raising SIGPIPE in the program.
struct Keeper {
    pid_t pid = -1;
    Fd input;
    Fd output;
};

std::string failedToStart(const std::string& keeper, int error) {
    return "cannot start " + keeper + ": " + std::strerror(error);
}

// Starts `keeper` with the program's environment, without the program's other open files and
// with the signals the program handles back to their defaults. Returns the errno on failure.
int start(const std::string& keeper, Keeper& started) {
    std::array<int, 2> input{};
    std::array<int, 2> output{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input.data()) != 0) {
        return errno;
    }
    started.input = Fd(input[0]);
    const Fd childInput(input[1]);
    if (::pipe2(output.data(), O_CLOEXEC) != 0) {
        return errno;
    }
    started.output = Fd(output[0]);
    const Fd childOutput(output[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childInput.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    posix_spawn_file_actions_addclosefrom_np(&actions, kFirstUnusedFd);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGCHLD}) {
        sigaddset(&handled, signalNumber);
    }
    posix_spawnattr_setsigdefault(&attributes, &handled);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string path = keeper;
    char* const argv[] = {path.data(), nullptr};
    const int error =
        ::posix_spawn(&started.pid, keeper.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) {
        ::fcntl(started.input.get(), F_SETFL, O_NONBLOCK);
    }
    return error;
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// What became of the keeper once it has been given the text (or stopped reading it).
struct Exchange {
    std::size_t written = 0;
    bool outputEnded = false;
    std::string output;
};

// Writes the text while reading what the keeper says, until its output ends or the deadline.
Exchange exchange(Keeper& keeper, std::string_view text, Clock::time_point deadline) {
    Exchange result;
    while (!result.outputEnded) {
        if (keeper.input.open() && result.written == text.size()) {
            keeper.input.close();  // the end of the text
        }
        std::array<pollfd, 2> waits{pollfd{keeper.output.get(), POLLIN, 0},
                                    pollfd{keeper.input.get(), POLLOUT, 0}};
        const nfds_t count = keeper.input.open() ? 2 : 1;
        const int wait = millisecondsUntil(deadline);
        if (wait == 0 || (::poll(waits.data(), count, wait) < 0 && errno != EINTR)) {
            break;
        }
        if (waits[0].revents != 0) {
            std::array<char, kReadChunk> chunk{};
            const ssize_t got = ::read(keeper.output.get(), chunk.data(), chunk.size());
            if (got == 0) {
                result.outputEnded = true;
            } else if (got > 0 && result.output.size() < kMostOutput) {
                result.output.append(chunk.data(), static_cast<std::size_t>(got));
            }
        }
        if (count == 2 && waits[1].revents != 0) {
            const ssize_t sent = ::send(keeper.input.get(), text.data() + result.written,
                                        text.size() - result.written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0) {
                result.written += static_cast<std::size_t>(sent);
            } else if (errno != EAGAIN && errno != EINTR) {
                keeper.input.close();  // it has stopped reading: its output says why
            }
        }
    }
    return result;
}

// The keeper's own line, without the name it gives itself: the program names the file.
std::string reasonIn(const std::string& output, const std::string& keeper) {
    std::string line = output.substr(0, output.find('\n'));
    const std::string name = keeper.substr(keeper.rfind('/') + 1) + ": ";
    if (line.starts_with(name)) {
        line.erase(0, name.size());
    }
    return line;
}

std::string howItEnded(int status) {
    if (WIFEXITED(status)) {
        return "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return "signal " + std::to_string(WTERMSIG(status));
}

// Collects a keeper that is ending, for as long as the deadline allows.
bool reaped(pid_t pid, Clock::time_point deadline, int& status) {
    constexpr auto kPollStep = std::chrono::milliseconds(10);
    for (;;) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        ::usleep(std::chrono::microseconds(kPollStep).count());
    }
}

}  // namespace

std::string handToKeeper(const std::string& keeper, std::string_view text,
                         std::chrono::milliseconds patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    Keeper started;
    if (const int error = start(keeper, started); error != 0) {
        return failedToStart(keeper, error);
    }
    const Exchange exchanged = exchange(started, text, deadline);
    const std::string waited = std::to_string(patience.count()) + " ms";
    if (!exchanged.outputEnded && exchanged.written < text.size()) {
        ::kill(started.pid, SIGKILL);
        ::waitpid(started.pid, nullptr, 0);
        return keeper + " did not read the text within " + waited + "; it was stopped";
    }
    if (!exchanged.outputEnded) {
        return keeper + " did not take the clipboard within " + waited;
    }
    int status = 0;
    if (!exchanged.output.empty()) {
        reaped(started.pid, deadline, status);
        return keeper + " failed: " + reasonIn(exchanged.output, keeper);
    }
    // Its output ends a moment before a keeper that crashed can be collected.
    if (reaped(started.pid, std::min(deadline, Clock::now() + kCrashGrace), status)) {
        return keeper + " ended before it took the clipboard (" + howItEnded(status) + ")";
    }
    if (exchanged.written < text.size()) {
        ::kill(started.pid, SIGKILL);
        ::waitpid(started.pid, nullptr, 0);
        return keeper + " stopped reading before the end of the text; it was stopped";
    }
    return {};
}

}  // namespace tavro
