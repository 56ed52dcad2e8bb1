// Handing a text to the clipboard keeper as the program does at its end, with stand-ins for a
// keeper that fails, stalls or vanishes, and with the real one on a private X server.
#include "shell/keeper_launch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/desktop/x_session.h"
#include "tests/keeper/private_display.h"
#include "tests/keeper/x_clipboard.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_dir.h"

namespace tavro::keeper_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kShortPatience = 300ms;
constexpr auto kGenerousBound = 5s;   // far above the patience, far below "forever"
constexpr auto kStartPatience = 10s;  // the real keeper under the sanitizers
constexpr auto kPromptExit = 1s;      // how soon it leaves once another program copies
// More than a socket's buffer holds: a keeper that does not read blocks the writer.
constexpr std::size_t kLargeText = std::size_t{8} << 20;

bool processGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A stand-in keeper: a script that writes its process id to `pid` and then does `body`.
class StandInKeeper {
  public:
    StandInKeeper(const tavro::test::ScratchDir& dir, const std::string& body)
        : path_(dir / "tavro-clipboard-keeper"), pidFile_(dir / "pid") {
        std::ofstream(path_) << "#!/bin/sh\necho $$ > '" << pidFile_.string() << "'\n"
                             << body << "\n";
        fs::permissions(path_, fs::perms::owner_all);
    }
    StandInKeeper(const StandInKeeper&) = delete;
    StandInKeeper& operator=(const StandInKeeper&) = delete;
    ~StandInKeeper() {
        if (const pid_t left = pid(); left > 0 && !processGone(left)) {
            ::kill(left, SIGKILL);
        }
    }
    [[nodiscard]] std::string path() const { return path_.string(); }
    [[nodiscard]] pid_t pid() const {
        const std::string text = tavro::test::readFile(pidFile_);
        return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
    }

  private:
    fs::path path_;
    fs::path pidFile_;
};

struct Timed {
    std::string failure;
    std::chrono::milliseconds took;
};

Timed handOver(const std::string& keeper, const std::string& text,
               std::chrono::milliseconds patience) {
    const auto start = std::chrono::steady_clock::now();
    std::string failure = handToKeeper(keeper, text, patience);
    return {std::move(failure), std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start)};
}

TEST(KeeperLaunch, AMissingKeeperIsNamedWithTheReason) {
    const tavro::test::ScratchDir dir;
    const std::string missing = (dir / "tavro-clipboard-keeper").string();
    EXPECT_EQ(handToKeeper(missing, "anna@example.org", kShortPatience),
              "cannot start " + missing + ": No such file or directory");
}

TEST(KeeperLaunch, AKeeperThatMayNotRunIsNamedWithTheReason) {
    const tavro::test::ScratchDir dir;
    const fs::path keeper = dir / "tavro-clipboard-keeper";
    std::ofstream(keeper) << "#!/bin/sh\n";
    fs::permissions(keeper, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(handToKeeper(keeper.string(), "anna@example.org", kShortPatience),
              "cannot start " + keeper.string() + ": Permission denied");
}

// A keeper that stops reading, as one that fails does, ends the writing without a SIGPIPE,
// which would kill the program on its way out; what it then says is passed on.
TEST(KeeperLaunch, TheKeepersOwnReasonIsPassedOnWhenItEndsUnread) {
    const tavro::test::ScratchDir dir;
    const StandInKeeper keeper(
        dir, "exec 0<&-; sleep 0.2; echo 'tavro-clipboard-keeper: cannot open the display :9' >&2");
    const Timed result = handOver(keeper.path(), std::string(kLargeText, 'a'), kGenerousBound);
    EXPECT_EQ(result.failure, keeper.path() + " failed: cannot open the display :9");
    EXPECT_TRUE(processGone(keeper.pid())) << "not collected";
}

TEST(KeeperLaunch, AKeeperThatEndsSilentlySaysHow) {
    const tavro::test::ScratchDir dir;
    const StandInKeeper keeper(dir, "cat > /dev/null; exit 3");
    EXPECT_EQ(handOver(keeper.path(), "anna@example.org", kGenerousBound).failure,
              keeper.path() + " ended before it took the clipboard (exit status 3)");
}

// The end of the program waits no longer than its patience, and a keeper left with part of
// the text must not serve that part.
TEST(KeeperLaunch, AKeeperThatDoesNotReadIsStoppedAfterThePatience) {
    const tavro::test::ScratchDir dir;
    const StandInKeeper keeper(dir, "exec sleep 60");
    const Timed result = handOver(keeper.path(), std::string(kLargeText, 'a'), kShortPatience);
    EXPECT_EQ(result.failure,
              keeper.path() + " did not read the text within 300 ms; it was stopped");
    EXPECT_LT(result.took, kGenerousBound);
    EXPECT_TRUE(processGone(keeper.pid()));
}

TEST(KeeperLaunch, AKeeperThatLetsGoBeforeTheEndOfTheTextIsStopped) {
    const tavro::test::ScratchDir dir;
    const StandInKeeper keeper(dir, "exec sleep 60 0<&- 1>&- 2>&-");
    const Timed result = handOver(keeper.path(), std::string(kLargeText, 'a'), kGenerousBound);
    EXPECT_EQ(result.failure,
              keeper.path() + " stopped reading before the end of the text; it was stopped");
    EXPECT_TRUE(processGone(keeper.pid()));
}

// One that has the whole text may still take the clipboard later: it is left running.
TEST(KeeperLaunch, AKeeperSlowToTakeTheClipboardIsLeftAfterThePatience) {
    const tavro::test::ScratchDir dir;
    const StandInKeeper keeper(dir, "cat > /dev/null; exec sleep 60");
    const Timed result = handOver(keeper.path(), std::string(kLargeText, 'a'), kShortPatience);
    EXPECT_EQ(result.failure, keeper.path() + " did not take the clipboard within 300 ms");
    EXPECT_LT(result.took, kGenerousBound);
    EXPECT_FALSE(processGone(keeper.pid()));
}

TEST(KeeperLaunch, TheRealKeeperWithoutADisplaySaysSo) {
    const tavro::test::ScopedVariable noDisplay("DISPLAY", std::nullopt);
    EXPECT_EQ(handToKeeper(TAVRO_KEEPER_BINARY, "anna@example.org", kStartPatience),
              std::string(TAVRO_KEEPER_BINARY) + " failed: no display: DISPLAY is not set");
}

// On a private X server: once the hand-over returns, the keeper owns the clipboard and serves
// the whole text; it leaves when another program copies.
TEST(KeeperLaunchOnADisplay, ReturnsOnceTheKeeperServesTheText) {
    PrivateDisplay display;
    const tavro::test::ScopedVariable onDisplay("DISPLAY", display.name());
    const std::string text = "anna@example.org, bert@example.org, " + std::string(1 << 20, 'x');
    ASSERT_EQ(handToKeeper(TAVRO_KEEPER_BINARY, text, kStartPatience), "");
    const pid_t owner = clipboardOwnerPid(display.name());
    ASSERT_GT(owner, 0);
    EXPECT_EQ(readClipboard(display.name(), "UTF8_STRING"), text);
    copyWithXclip(display.name(), "carl@example.org");
    EXPECT_TRUE(desktop::eventually([owner] { return ::waitpid(owner, nullptr, WNOHANG) == owner; },
                                    kPromptExit));
}

}  // namespace
}  // namespace tavro::keeper_test
