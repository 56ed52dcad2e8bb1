// One program per desktop session: a second start on the same display hands over to the running
// one and ends; on a real X server.

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using tavro::desktop::countOf;
using tavro::desktop::DesktopTest;
using tavro::desktop::eventually;
using tavro::desktop::firstLine;
using tavro::desktop::kQuietPeriod;
using tavro::desktop::Process;
using tavro::desktop::XSession;
using namespace std::chrono_literals;

// Where the program keeps its socket: the user's runtime folder, as the toolkit finds it.
fs::path runtimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        return runtime;
    }
    return fs::path("/tmp") / (std::string("runtime-") + ::getpwuid(::getuid())->pw_name);
}

// Connects to the local socket at `path` and sends `message`; returns whether it was sent.
bool sendToSocket(const fs::path& path, const std::string& message) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const bool sent =
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::send(socket, message.data(), message.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(message.size());
    ::close(socket);
    return sent;
}

class SingleInstanceTest : public DesktopTest {
  protected:
    // Another start of the program on `session`, with the same folders as the first one.
    std::unique_ptr<Process> startAnother(const XSession& session, const std::string& log) {
        return std::make_unique<Process>(
            std::vector<std::string>{TAVRO_BINARY},
            std::vector<std::string>{session.displayVariable(), "TAVRO_TRACE=1",
                                     "XDG_STATE_HOME=" + stateHome().string(),
                                     "XDG_CONFIG_HOME=" + configHome().string()},
            (dir_ / log).string());
    }

    // Another program's window, which the user works in.
    void workInAnotherProgram() {
        helper_ = std::make_unique<Process>(
            std::vector<std::string>{"xlogo", "-geometry", "360x300+400+300"},
            std::vector<std::string>{session_->displayVariable()});
        ASSERT_TRUE(eventually([this] {
            return !(other_ =
                         firstLine(session_->run("xdotool search --onlyvisible --class '^xlogo$'")))
                        .empty();
        }));
        session_->run("xdotool windowactivate --sync " + other_);
        ASSERT_EQ(activeWindow(), other_);
    }

    std::string activeWindow() const {
        return firstLine(session_->run("xdotool getactivewindow 2>/dev/null"));
    }

    fs::path socketPath() const {
        const std::string display = session_->displayVariable().substr(sizeof("DISPLAY=") - 1);
        std::string name = display;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') {
                c = '_';
            }
        }
        return runtimeFolder() / ("tavro-" + name);
    }

    // A second start ends at once, with status 0, saying that it handed over.
    void expectHandOver(Process& second, const std::string& log) {
        ASSERT_TRUE(second.waitForExit(5s)) << "the second start still runs";
        EXPECT_EQ(second.ending(), "exit status 0");
        EXPECT_EQ(countOf(tavro::test::readFile(dir_ / log), "TAVRO already runs"), 1)
            << tavro::test::readFile(dir_ / log);
        EXPECT_EQ(tavro_->ending(), "running");
    }

    // The start that writes to the file `log` has got through its start-up: its tray icon's tool
    // tip is set.
    bool startedUp(const std::string& log) const {
        return countOf(tavro::test::readFile(dir_ / log), "tooltip \"TAVRO - mail Id's : 0\"") == 1;
    }

    std::string other_;
};

TEST_F(SingleInstanceTest, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    struct Case {
        const char* name;
        std::function<void()> putAway;
    };
    const Case cases[] = {
        {"behind another window", [] {}},
        {"in the tray",
         [this] {
             minimise();
             ASSERT_TRUE(eventually([this] { return !mainWindowShown(); }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startTavro());
        ASSERT_NO_FATAL_FAILURE(c.putAway());
        ASSERT_NO_FATAL_FAILURE(workInAnotherProgram());
        copyText(std::string("kept by the clipboard ") + c.name);

        const std::unique_ptr<Process> second = startAnother(*session_, "second");
        ASSERT_NO_FATAL_FAILURE(expectHandOver(*second, "second"));
        EXPECT_TRUE(eventually([this] { return mainWindowShown(); }));
        EXPECT_TRUE(eventually([this] { return activeWindow() == windowId_; }));
        EXPECT_TRUE(stackedAbove(windowId_, other_));
        // The second start never got as far as emptying the clipboard.
        EXPECT_EQ(clipboardText(), std::string("kept by the clipboard ") + c.name);
        tavro_.reset();
        helper_.reset();
    }
}

TEST_F(SingleInstanceTest, OnlyTheUserCanReachTheSocket) {
    startTavro();
    struct stat status {};
    ASSERT_EQ(::stat(socketPath().c_str(), &status), 0) << socketPath();
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_uid, ::getuid());
    EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u) << std::oct << status.st_mode;
}

// Anything but the one message is ignored: the window stays behind and the program runs on.
TEST_F(SingleInstanceTest, OtherMessagesOnTheSocketAreIgnored) {
    startTavro();
    ASSERT_NO_FATAL_FAILURE(workInAnotherProgram());
    const std::string request = "tavro: to the front\n";
    for (const std::string& message :
         {std::string("hello\n"), request + request, request.substr(0, 10),
          std::string(1 << 20, 'x'), std::string("tavro: to the front\0\n", 21)}) {
        EXPECT_TRUE(sendToSocket(socketPath(), message) || message.size() > 1000);
    }
    std::this_thread::sleep_for(kQuietPeriod);
    EXPECT_EQ(tavro_->ending(), "running");
    EXPECT_EQ(activeWindow(), other_);

    ASSERT_TRUE(sendToSocket(socketPath(), request));
    EXPECT_TRUE(eventually([this] { return activeWindow() == windowId_; }));
}

// A program killed outright leaves its socket behind; a new start takes its place and is the
// one that the next start finds.
TEST_F(SingleInstanceTest, AStartAfterAKilledProgramRuns) {
    startTavro();
    ::kill(tavro_->pid(), SIGKILL);
    ASSERT_TRUE(tavro_->waitForExit(5s));
    ASSERT_TRUE(fs::exists(socketPath()));

    ASSERT_NO_FATAL_FAILURE(startTavro());
    ASSERT_NO_FATAL_FAILURE(expectStillAnswering());
    const std::unique_ptr<Process> third = startAnother(*session_, "third");
    expectHandOver(*third, "third");
}

// A start killed between its look for a running program and its listening leaves its lock
// behind; the next start takes the lock over at once.
TEST_F(SingleInstanceTest, ALockLeftByAKilledStartIsTakenOver) {
    Process dead({"true"}, {});
    ASSERT_TRUE(dead.waitForExit(5s));
    char host[256] = {};
    ::gethostname(host, sizeof(host) - 1);
    const fs::path lock = socketPath().string() + ".lock";
    std::ofstream(lock) << dead.pid() << "\ntavro\n" << host << "\n";
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(startTavro());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    EXPECT_FALSE(traceHas("cannot lock")) << trace();
    const std::unique_ptr<Process> second = startAnother(*session_, "second");
    expectHandOver(*second, "second");
}

TEST_F(SingleInstanceTest, OfTwoStartsAtTheSameMomentOneStays) {
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::unique_ptr<Process> first = startAnother(*session_, "first");
        std::unique_ptr<Process> second = startAnother(*session_, "second");
        ASSERT_TRUE(eventually([&] { return first->hasEnded() || second->hasEnded(); }, 10s));
        const bool firstEnded = first->hasEnded();
        Process& ended = firstEnded ? *first : *second;
        Process& staying = firstEnded ? *second : *first;
        EXPECT_EQ(ended.ending(), "exit status 0");
        // The one that stays gets through its start-up and still runs after it.
        EXPECT_TRUE(eventually([&] { return startedUp(firstEnded ? "second" : "first"); }))
            << tavro::test::readFile(dir_ / (firstEnded ? "second" : "first"));
        EXPECT_EQ(staying.ending(), "running");
    }
}

// Another display is another session, with its own program.
TEST_F(SingleInstanceTest, AStartOnAnotherDisplayRunsToo) {
    startTavro();
    const XSession otherSession;
    const std::unique_ptr<Process> there = startAnother(otherSession, "there");
    // A start that handed over would have ended before its start-up.
    EXPECT_TRUE(eventually([this] { return startedUp("there"); }))
        << tavro::test::readFile(dir_ / "there");
    EXPECT_EQ(there->ending(), "running");
    EXPECT_EQ(tavro_->ending(), "running");
}

// Without a desktop session (the offscreen platform of scripts and tests) there is no display to
// share: every start runs on its own, whatever DISPLAY says.
TEST_F(SingleInstanceTest, StartsWithoutADesktopSessionEachRunOnTheirOwn) {
    std::vector<std::unique_ptr<Process>> starts;
    for (const char* log : {"first-offscreen", "second-offscreen"}) {
        starts.push_back(std::make_unique<Process>(
            std::vector<std::string>{TAVRO_BINARY},
            std::vector<std::string>{session_->displayVariable(), "QT_QPA_PLATFORM=offscreen",
                                     "TAVRO_TRACE=1", "XDG_STATE_HOME=" + stateHome().string(),
                                     "XDG_CONFIG_HOME=" + configHome().string()},
            (dir_ / log).string()));
        ASSERT_TRUE(eventually([&] {
            return countOf(tavro::test::readFile(dir_ / log),
                           "tooltip \"TAVRO - mail Id's : 0\"") == 1;
        })) << tavro::test::readFile(dir_ / log);
    }
    for (const std::unique_ptr<Process>& start : starts) {
        EXPECT_EQ(start->ending(), "running");
    }
}

}  // namespace
