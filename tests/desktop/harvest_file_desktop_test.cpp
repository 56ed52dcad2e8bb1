// Harvest File and Pause Watching as the user gives them: Ctrl+O and file names typed into the
// dialog, the File menu opened on the menu bar, copies made by another program (xclip).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using tavro::desktop::countOf;
using tavro::desktop::DesktopTest;
using tavro::desktop::eventually;
using namespace std::chrono_literals;

// In the main window's pixels: "File" on the menu bar.
constexpr int kFileX = 20 + 12;
constexpr int kFileY = 64 + 10;

class HarvestFileDesktopTest : public DesktopTest {
  protected:
    bool hasCount(const std::string& count) const {
        return traceHas("count \"mail id's : " + count + "\"");
    }
    bool hasStatus(const std::string& status) const {
        return traceHas("status \"" + status + "\"");
    }
    // Opens the File menu under its title and picks the item with the underlined `letter`.
    void fileMenu(const std::string& letter) {
        session_->run("xdotool windowactivate --sync " + windowId_);
        click(windowId_, kFileX, kFileY);
        ASSERT_TRUE(eventually([this] { return !otherWindow("").empty(); }));
        key(letter);
    }
};

TEST_F(HarvestFileDesktopTest, CtrlOHarvestsTheFilesTypedAndNamesTheOneThatCannotBeRead) {
    ASSERT_NO_FATAL_FAILURE(startTavro());
    std::ofstream(dir_ / "people.csv") << "name,mail\nAnn,ann@example.org\nBob,bob@example.org\n";
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    session_->run("xdotool windowactivate --sync " + windowId_);
    key("ctrl+o");
    ASSERT_NO_FATAL_FAILURE(waitUntilItHasTheKeyboard("^Harvest File$"));
    // The dialog opens in the folder it was last in; both names are typed whole.
    session_->run("xdotool type --delay 10 '\"" + (dir_ / "pipe").string() + "\" \"" +
                  (dir_ / "people.csv").string() + "\"'");
    key("Return");
    ASSERT_TRUE(eventually([this] { return hasCount("2"); })) << trace();
    EXPECT_TRUE(eventually([this] {
        return hasStatus(" Cannot read " + (dir_ / "pipe").string() + ": not a regular file");
    })) << trace();
    EXPECT_TRUE(traceHas("tavro: cannot read " + (dir_ / "pipe").string() + ": not a regular file"))
        << trace();
    EXPECT_TRUE(otherWindow("^Harvest File$").empty());
}

TEST_F(HarvestFileDesktopTest, CopiesWhilePausedAreNotHarvestedAndResumingTakesLaterOnes) {
    ASSERT_NO_FATAL_FAILURE(startTavro());
    copyText("first@example.org");
    ASSERT_TRUE(eventually([this] { return hasCount("1"); }));

    ASSERT_NO_FATAL_FAILURE(fileMenu("p"));  // "&Pause Watching"
    ASSERT_TRUE(eventually([this] { return traceHas("watching \"paused\""); })) << trace();
    EXPECT_TRUE(hasCount("1 (paused)"));
    EXPECT_TRUE(traceHas("tooltip \"TAVRO - mail id's : 1 (paused)\"")) << trace();
    const int passesBefore = passes();
    copyText("secret@example.org");
    std::this_thread::sleep_for(tavro::desktop::kQuietPeriod);
    EXPECT_EQ(passes(), passesBefore);

    ASSERT_NO_FATAL_FAILURE(fileMenu("w"));  // "Resume &Watching"
    ASSERT_TRUE(eventually([this] { return traceHas("watching \"resumed\""); })) << trace();
    copyText("later@example.org");
    ASSERT_TRUE(eventually([this] { return hasCount("2"); })) << trace();
    EXPECT_FALSE(traceHas("secret@example.org"));
}

// A real drag from another program's window, the pointer moved by xdotool: the drop hint
// shows while it hovers over the list, and the drop harvests.
class DropDesktopTest : public HarvestFileDesktopTest {
  protected:
    // Starts the drag source (120 pixels square at the screen's top left) with `arguments`.
    void startDragSource(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{DRAG_SOURCE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        helper_ = std::make_unique<tavro::desktop::Process>(
            argv, std::vector<std::string>{session_->displayVariable()},
            (dir_ / "drag-source").string());
        ASSERT_TRUE(eventually([this] { return !(source_ = sourceWindow()).empty(); }));
    }
    std::string sourceWindow() const {
        return tavro::desktop::firstLine(
            session_->run("xdotool search --onlyvisible --name '^drag source$'"));
    }
    static bool positionOf(const std::string& geometry, int& x, int& y) {
        return std::sscanf(geometry.c_str(), "Window %*s\n  Position: %d,%d", &x, &y) == 2;
    }
    // Presses on the source, moves over the middle of the list and lets go there.
    void dragOntoTheList() {
        int x = 0, y = 0, sourceX = 0, sourceY = 0;
        ASSERT_TRUE(positionOf(session_->run("xdotool getwindowgeometry " + windowId_), x, y));
        ASSERT_TRUE(
            positionOf(session_->run("xdotool getwindowgeometry " + source_), sourceX, sourceY));
        const auto at = [](int px, int py) {
            return " mousemove " + std::to_string(px) + " " + std::to_string(py);
        };
        session_->run("xdotool" + at(sourceX + 60, sourceY + 60) + " mousedown 1 sleep 0.2" +
                      at(sourceX + 80, sourceY + 80) + " sleep 0.2" + at(x + kListX, y + kListY) +
                      " sleep 0.3 mousemove_relative 5 5");
        EXPECT_TRUE(eventually([this] { return dropHintShown(); })) << trace();
        screenshot("drop");
        session_->run("xdotool mouseup 1");
    }
    bool dropHintShown() const { return countOf(trace(), "drop \"hint shown\"") > 0; }

    static constexpr int kListX = 250;  // the middle of the result list, in the window
    static constexpr int kListY = 200;
    std::string source_;
};

TEST_F(DropDesktopTest, FilesDraggedFromAnotherProgramAreHarvested) {
    ASSERT_NO_FATAL_FAILURE(startTavro());
    std::ofstream(dir_ / "a.txt") << "nan@example.org";
    std::ofstream(dir_ / "b.txt") << "oz@example.org";
    ASSERT_NO_FATAL_FAILURE(
        startDragSource({"--files", (dir_ / "a.txt").string(), (dir_ / "b.txt").string()}));
    ASSERT_NO_FATAL_FAILURE(dragOntoTheList());
    ASSERT_TRUE(eventually([this] { return hasCount("2"); })) << trace();
    EXPECT_TRUE(hasStatus(" Harvested b.txt")) << trace();
}

TEST_F(DropDesktopTest, TextDraggedFromAnotherProgramIsHarvestedAsOnePass) {
    ASSERT_NO_FATAL_FAILURE(startTavro());
    ASSERT_NO_FATAL_FAILURE(startDragSource({"--text", "pia@example.org and PIA@example.org"}));
    ASSERT_NO_FATAL_FAILURE(dragOntoTheList());
    ASSERT_TRUE(eventually([this] { return hasStatus(" Harvested the dropped text"); })) << trace();
    EXPECT_TRUE(hasCount("1"));
}

}  // namespace
