// Save List As, Undo and the Delete key as the user gives them: keys and clicks from xdotool, a
// file name typed into the save dialog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/desktop/desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using tavro::desktop::countOf;
using tavro::desktop::DesktopTest;
using tavro::desktop::eventually;
using tavro::desktop::firstLine;
using namespace std::chrono_literals;

// In the main window's pixels: the Reset button, the first row of the list, "File" on the menu
// bar.
constexpr int kResetX = 588;
constexpr int kResetY = 356;
constexpr int kFirstRowX = 250;
constexpr int kFirstRowY = 130;
constexpr int kFileX = 20 + 12;
constexpr int kFileY = 64 + 10;
const std::string kDialogTitle = "^Save List As$";

class SaveUndoDesktopTest : public DesktopTest {
  protected:
    // Starts the program and has it harvest `text`, which holds `count` addresses. The text
    // must differ from the other tests' texts: the one left on the clipboard at the start is
    // not harvested.
    void startWith(const std::string& text, int count) {
        ASSERT_NO_FATAL_FAILURE(startTavro());
        copyText(text);
        ASSERT_TRUE(eventually([&] { return hasCount(count); }));
    }

    bool hasCount(int count) const {
        return traceHas("count \"mail id's : " + std::to_string(count) + "\"");
    }
    bool hasStatus(const std::string& status) const {
        return traceHas("status \"" + status + "\"");
    }

    void keyOnMainWindow(const std::string& keys) {
        session_->run("xdotool windowactivate --sync " + windowId_);
        key(keys);
    }

    // Ctrl+S, then the path typed into the dialog and Return, as the user does.
    void saveAs(const fs::path& path) {
        keyOnMainWindow("ctrl+s");
        ASSERT_NO_FATAL_FAILURE(waitUntilItHasTheKeyboard(kDialogTitle));
        session_->run("xdotool type --delay 20 '" + path.string() + "'");
        key("Return");
    }
};

TEST_F(SaveUndoDesktopTest, CtrlSSavesTheListAsCsvWhereTheUserTypes) {
    ASSERT_NO_FATAL_FAILURE(startWith("a1@example.com, B2@example.com", 2));
    const fs::path path = dir_ / "list.csv";
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    ASSERT_TRUE(eventually([&] { return hasStatus(" Saved 2 addresses to " + path.string()); }))
        << trace();
    EXPECT_EQ(tavro::test::readFile(path), "email\r\na1@example.com\r\nB2@example.com\r\n");
    EXPECT_TRUE(otherWindow(kDialogTitle).empty());
    screenshot("saveundo-status-after-save");
}

TEST_F(SaveUndoDesktopTest, ASaveUnderAFileShowsWhyAndKeepsTheList) {
    ASSERT_NO_FATAL_FAILURE(startWith("a1@example.com; B2@example.com", 2));
    std::ofstream(dir_ / "plain") << "not a folder";
    const fs::path path = dir_ / "plain" / "list.txt";
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    ASSERT_TRUE(eventually([&] {
        return traceHas("save-error \"Cannot save " + path.string() + ": Not a directory\"");
    })) << trace();
    // The message box, with the dialog's title, waits for the user.
    ASSERT_NO_FATAL_FAILURE(waitUntilItHasTheKeyboard(kDialogTitle));
    key("Return");
    EXPECT_TRUE(eventually([this] { return otherWindow(kDialogTitle).empty(); }));
    EXPECT_TRUE(hasStatus(" The list was not saved"));
    EXPECT_FALSE(fs::exists(path));

    // The list is whole: a save elsewhere still writes both addresses.
    ASSERT_NO_FATAL_FAILURE(saveAs(dir_ / "list.txt"));
    ASSERT_TRUE(eventually(
        [&] { return hasStatus(" Saved 2 addresses to " + (dir_ / "list.txt").string()); }));
    EXPECT_EQ(tavro::test::readFile(dir_ / "list.txt"), "a1@example.com\nB2@example.com\n");
}

// The dialog opens where the last save went, in a later run too: a bare name lands there.
TEST_F(SaveUndoDesktopTest, TheNextRunSavesABareNameWhereTheLastSaveWent) {
    ASSERT_NO_FATAL_FAILURE(startWith("one@example.com", 1));
    fs::create_directories(dir_ / "lists");
    ASSERT_NO_FATAL_FAILURE(saveAs(dir_ / "lists" / "first.txt"));
    ASSERT_TRUE(eventually([&] { return traceHas(" Saved 1 address to "); })) << trace();
    keyOnMainWindow("ctrl+x");  // Exit
    ASSERT_NO_FATAL_FAILURE(expectCleanExit());

    ASSERT_NO_FATAL_FAILURE(startWith("two@example.com", 1));
    ASSERT_NO_FATAL_FAILURE(saveAs("second.txt"));
    const fs::path second = dir_ / "lists" / "second.txt";
    ASSERT_TRUE(eventually([&] { return hasStatus(" Saved 1 address to " + second.string()); }))
        << trace();
    EXPECT_EQ(tavro::test::readFile(second), "two@example.com\n");
}

TEST_F(SaveUndoDesktopTest, CtrlZAfterResetBringsTheListBack) {
    ASSERT_NO_FATAL_FAILURE(startWith("a1@example.com b2@example.com c3@example.com", 3));
    click(windowId_, kResetX, kResetY);
    ASSERT_TRUE(eventually(
        [this] { return hasCount(0) && countOf(trace(), "count \"mail id's : 0\"") >= 2; }));
    keyOnMainWindow("ctrl+z");
    ASSERT_TRUE(eventually([this] { return hasStatus(" Addresses back: 3"); })) << trace();
    EXPECT_TRUE(eventually([this] {
        const std::string all = trace();
        return tavro::desktop::firstLine(all.substr(all.rfind("tavro: count"))) ==
               "tavro: count \"mail id's : 3\"";
    }));
}

TEST_F(SaveUndoDesktopTest, TheDeleteKeyRemovesTheClickedAddressAndCtrlZBringsItBack) {
    ASSERT_NO_FATAL_FAILURE(startWith("a1@example.com b2@example.com", 2));
    session_->run("xdotool windowactivate --sync " + windowId_);
    click(windowId_, kFirstRowX, kFirstRowY);
    key("Delete");
    ASSERT_TRUE(eventually([this] { return hasCount(1); })) << trace();
    const fs::path path = dir_ / "left.txt";
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    ASSERT_TRUE(eventually([&] { return hasStatus(" Saved 1 address to " + path.string()); }));
    EXPECT_EQ(tavro::test::readFile(path), "b2@example.com\n");

    keyOnMainWindow("ctrl+z");
    ASSERT_TRUE(eventually([this] { return hasStatus(" Addresses back: 1"); })) << trace();
    EXPECT_TRUE(eventually([this] {
        const std::string all = trace();
        return tavro::desktop::firstLine(all.substr(all.rfind("tavro: count"))) ==
               "tavro: count \"mail id's : 2\"";
    }));
}

TEST_F(SaveUndoDesktopTest, TheFileMenuOffersSaveAndUndo) {
    ASSERT_NO_FATAL_FAILURE(startWith("a1@example.com", 1));
    click(windowId_, kFileX, kFileY);
    ASSERT_TRUE(eventually([this] { return !otherWindow("").empty(); }));
    screenshot("saveundo-file-menu");
    key("u");  // "&Undo"
    EXPECT_TRUE(eventually([this] { return hasStatus(" Nothing to undo"); })) << trace();
}

}  // namespace
