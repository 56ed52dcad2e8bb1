// The program's last Copy outlives it: a clipboard manager takes it over where one runs, else
// the clipboard keeper beside the program serves it until another program copies.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/desktop/desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using tavro::desktop::countOf;
using tavro::desktop::DesktopTest;
using tavro::desktop::eventually;
using tavro::desktop::Process;
using tavro::desktop::WayOut;
using namespace std::chrono_literals;

constexpr auto kPromptExit = 1s;  // how soon the keeper leaves once another program copies
// The program's patience with the keeper is 3 s; the rest is room for a slow machine.
constexpr auto kEndBound = 10s;
constexpr int kManyAddresses = 20'000;  // about a megabyte copied back
const std::string kCopied = "a1@example.com, b2@example.com, ";
const std::string kLeavesLine = "tavro: the copied text leaves the clipboard with the program: ";

class LastCopyTest : public DesktopTest {
  protected:
    void TearDown() override {
        for (const pid_t keeper : keepers()) {
            ::kill(keeper, SIGKILL);
        }
        DesktopTest::TearDown();
    }

    static fs::path keeperBinary() {
        // As /proc names it: without links on the way.
        return fs::weakly_canonical(fs::path(TAVRO_BINARY).parent_path() /
                                    "tavro-clipboard-keeper");
    }

    // The keepers serving this test's display: the processes of that file run with its DISPLAY.
    std::vector<pid_t> keepers() const {
        std::vector<pid_t> found;
        const std::string display = session_->displayVariable();
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) {
                continue;
            }
            std::error_code error;
            if (fs::read_symlink(entry.path() / "exe", error) != keeperBinary()) {
                continue;  // another program, or one that has ended
            }
            const std::string environment = tavro::test::readFile(entry.path() / "environ");
            if (countOf(environment, std::string(1, '\0') + display + '\0') > 0 ||
                environment.starts_with(display + '\0')) {
                found.push_back(static_cast<pid_t>(std::stol(name)));
            }
        }
        return found;
    }

    // Starts the program from `binary`, as startTavro does from the built one.
    void startTavroFrom(const fs::path& binary) {
        tavro_ = std::make_unique<Process>(
            std::vector<std::string>{binary.string()},
            std::vector<std::string>{session_->displayVariable(), "TAVRO_TRACE=1",
                                     "XDG_STATE_HOME=" + stateHome().string()},
            (dir_ / "trace").string());
        ASSERT_TRUE(eventually([this] { return !mainWindow().empty(); }));
        windowId_ = mainWindow();
        ASSERT_TRUE(eventually([this] { return traceHas("tooltip \"TAVRO - mail Id's : 0\""); }));
        ASSERT_TRUE(eventually([this] { return mainWindowShown(); }));
    }

    // Another program copies two addresses; the program harvests them and copies them back.
    void harvestAndCopyBack() {
        copyText("a1@example.com b2@example.com");
        ASSERT_TRUE(eventually([this] { return traceHas("count \"mail id's : 2\""); }));
        ASSERT_NO_FATAL_FAILURE(selectAllAndCopy());
        ASSERT_TRUE(eventually([this] { return clipboardText() == kCopied; }));
    }

    // A copy of the program in a folder of the test's own, with its skin but no keeper.
    fs::path programFolderWithoutKeeper() const {
        const fs::path folder = dir_ / "app";
        const fs::path built = fs::path(TAVRO_BINARY).parent_path();
        fs::create_directories(folder);
        fs::copy_file(TAVRO_BINARY, folder / "tavro");
        fs::copy(built / "Skins", folder / "Skins", fs::copy_options::recursive);
        return folder;
    }

    void exitButton() { click(windowId_, 588, 410); }
    int clipboardChanges() const { return countOf(trace(), "tavro: clipboard \"changed"); }
};

TEST_F(LastCopyTest, EveryWayOutLeavesTheLastCopyOnTheClipboardUntilAnotherProgramCopies) {
    for (const WayOut& way : waysOut()) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(startTavro());
        ASSERT_NO_FATAL_FAILURE(harvestAndCopyBack());
        const int changesBefore = clipboardChanges();
        way.take();
        ASSERT_NO_FATAL_FAILURE(expectCleanExit());
        EXPECT_EQ(clipboardText(), kCopied);
        const std::vector<pid_t> kept = keepers();
        EXPECT_EQ(kept.size(), 1u);
        EXPECT_TRUE(traceHas("tavro: last copy \"kept by the clipboard keeper\""));
        // The program took no notice of the keeper taking the clipboard.
        EXPECT_EQ(clipboardChanges(), changesBefore);
        EXPECT_EQ(countOf(trace(), kLeavesLine), 0);

        copyText("c3@example.com");
        EXPECT_TRUE(eventually([this] { return keepers().empty(); }, kPromptExit));
        EXPECT_EQ(clipboardText(), "c3@example.com");
        tavro_.reset();
    }
}

TEST_F(LastCopyTest, NothingIsKeptWhenAnotherProgramCopiedAfterTheProgram) {
    ASSERT_NO_FATAL_FAILURE(startTavro());
    ASSERT_NO_FATAL_FAILURE(harvestAndCopyBack());
    copyText("d4@example.com");
    ASSERT_TRUE(eventually([this] { return traceHas("count \"mail id's : 3\""); }));
    exitButton();
    ASSERT_NO_FATAL_FAILURE(expectCleanExit());
    EXPECT_TRUE(keepers().empty());
    EXPECT_EQ(clipboardText(), "d4@example.com");
    EXPECT_FALSE(traceHas("tavro: last copy"));
}

// The toolkit hands the clipboard over to a running manager as the program ends; the keeper is
// not started then.
TEST_F(LastCopyTest, ARunningClipboardManagerTakesTheLastCopyOverAndNoKeeperStarts) {
    const fs::path log = dir_ / "manager-log";
    helper_ =
        std::make_unique<Process>(std::vector<std::string>{SAVE_TARGETS_MANAGER, log.string()},
                                  std::vector<std::string>{session_->displayVariable()});
    ASSERT_TRUE(eventually([&] { return tavro::test::readFile(log) == "ready\n"; }));
    ASSERT_NO_FATAL_FAILURE(startTavro());
    ASSERT_NO_FATAL_FAILURE(harvestAndCopyBack());
    exitButton();
    ASSERT_NO_FATAL_FAILURE(expectCleanExit());
    EXPECT_EQ(tavro::test::readFile(log), "ready\nsaved " + kCopied + "\n");
    EXPECT_EQ(clipboardText(), kCopied);
    EXPECT_TRUE(keepers().empty());
    EXPECT_TRUE(traceHas("tavro: last copy \"left to the clipboard manager\""));
}

// A program copied to a folder of its own, with its skin but without the keeper.
TEST_F(LastCopyTest, AMissingKeeperIsReportedAndTheProgramStillEndsWell) {
    const fs::path folder = programFolderWithoutKeeper();
    ASSERT_NO_FATAL_FAILURE(startTavroFrom(folder / "tavro"));
    ASSERT_NO_FATAL_FAILURE(harvestAndCopyBack());
    exitButton();
    ASSERT_NO_FATAL_FAILURE(expectCleanExit());
    EXPECT_TRUE(traceHas(kLeavesLine + "cannot start " +
                         (folder / "tavro-clipboard-keeper").string() +
                         ": No such file or directory\n"));
    EXPECT_TRUE(keepers().empty());
}

// A keeper that never reads holds the end up no longer than the program's patience with it,
// and is stopped rather than left with part of the text.
TEST_F(LastCopyTest, AKeeperThatDoesNotReadDoesNotHoldUpTheEnd) {
    const fs::path folder = programFolderWithoutKeeper();
    const fs::path stuck = folder / "tavro-clipboard-keeper";
    const fs::path pidFile = dir_ / "stuck-pid";
    std::ofstream(stuck) << "#!/bin/sh\necho $$ > '" << pidFile.string() << "'\nexec sleep 60\n";
    fs::permissions(stuck, fs::perms::owner_all);
    ASSERT_NO_FATAL_FAILURE(startTavroFrom(folder / "tavro"));
    // A Copy longer than a socket's buffer: the writing blocks on a keeper that does not read.
    std::string many;
    for (int i = 0; i < kManyAddresses; ++i) {
        many += "someone-with-a-rather-long-name-" + std::to_string(i) + "@example.com\n";
    }
    copyText(many);
    ASSERT_TRUE(eventually([this] {
        return traceHas("count \"mail id's : " + std::to_string(kManyAddresses) + "\"");
    }));
    ASSERT_NO_FATAL_FAILURE(selectAllAndCopy());
    exitButton();
    ASSERT_TRUE(tavro_->waitForExit(kEndBound)) << "the end waits for the keeper";
    EXPECT_EQ(tavro_->ending(), "exit status 0");
    EXPECT_TRUE(traceHas(kLeavesLine + stuck.string() +
                         " did not read the text within 3000 ms; it was stopped\n"));
    const std::string pid = tavro::test::readFile(pidFile);
    ASSERT_FALSE(pid.empty());
    EXPECT_FALSE(fs::exists("/proc/" + pid.substr(0, pid.find('\n')) + "/exe"));
}

}  // namespace
