// The window that comes back by itself stays behind the window the user works in, and a click in
// the result list toggles the one address under the pointer; on a real X server.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/desktop_fixture.h"

namespace {

using tavro::desktop::DesktopTest;
using tavro::desktop::eventually;
using tavro::desktop::firstLine;
using tavro::desktop::kQuietPeriod;
using tavro::desktop::Process;
using namespace std::chrono_literals;

class FocusTest : public DesktopTest {
  protected:
    // Another program's window, over the middle of TAVRO's, which the user works in.
    void startOtherProgramAndWorkInIt() {
        helper_ = std::make_unique<Process>(
            std::vector<std::string>{"xlogo", "-geometry", "360x300+400+300"},
            std::vector<std::string>{session_->displayVariable()});
        ASSERT_TRUE(eventually([this] { return !(other_ = otherProgramWindow()).empty(); }));
        session_->run("xdotool windowactivate --sync " + other_);
        ASSERT_EQ(activeWindow(), other_);
    }

    std::string otherProgramWindow() const {
        return firstLine(session_->run("xdotool search --onlyvisible --class '^xlogo$'"));
    }
    std::string activeWindow() const {
        return firstLine(session_->run("xdotool getactivewindow 2>/dev/null"));
    }

    // TAVRO is back, behind the other program, which still has the keyboard: a Ctrl+X typed now
    // goes to the other program and leaves TAVRO running.
    void expectBackBehindTheOtherProgram() {
        ASSERT_TRUE(eventually([this] { return mainWindowShown(); }));
        std::this_thread::sleep_for(kQuietPeriod);  // time for a focus change to come, if one does
        EXPECT_TRUE(mainWindowShown());
        EXPECT_EQ(activeWindow(), other_);
        EXPECT_TRUE(stackedAbove(other_, windowId_));
        key("ctrl+x");
        ASSERT_NO_FATAL_FAILURE(expectStillAnswering());
    }

    std::string other_;
};

// The window is put away in one of the ways a user puts it away, then another program's window
// is worked in, then a copied text brings TAVRO's back.
TEST_F(FocusTest, TheWindowComesBackBehindTheWindowInUseWithoutTheKeyboard) {
    struct Case {
        const char* name;
        std::function<void()> putAway;
        std::string copied;
    };
    const auto toTheTray = [this] {
        minimise();
        ASSERT_TRUE(eventually([this] { return !mainWindowShown(); }));
    };
    const auto withTheCaptionButton = [this] {
        click(windowId_, 632, 12);  // the skinned caption's minimise button
        ASSERT_TRUE(eventually([this] { return !trayIcon().empty(); }));
        ASSERT_TRUE(eventually([this] { return !mainWindowShown(); }));
    };
    const auto merelyBehind = [] {};
    const Case cases[] = {
        {"an address, from the tray", toTheTray, "tray@example.com"},
        {"an empty text, from the tray", toTheTray, ""},
        {"an address, from the tray by the caption button", withTheCaptionButton,
         "caption@example.com"},
        {"an empty text, from the tray by the caption button", withTheCaptionButton, ""},
        {"an address, to a window merely behind", merelyBehind, "behind@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startTavro());
        ASSERT_NO_FATAL_FAILURE(c.putAway());
        ASSERT_NO_FATAL_FAILURE(startOtherProgramAndWorkInIt());
        copyText(c.copied);
        if (!c.copied.empty()) {
            ASSERT_TRUE(eventually([this] { return passes() == 1; }));
        }
        expectBackBehindTheOtherProgram();
        tavro_.reset();
        helper_.reset();
    }
}

// After coming back by itself, the window comes to the front, with the keyboard, when the user
// brings it back from the notification area.
TEST_F(FocusTest, TheUsersOwnWayBackFromTheTrayBringsTheWindowToTheFront) {
    struct WayBack {
        const char* name;
        std::function<void()> take;
    };
    const WayBack waysBack[] = {
        {"a click on the icon", [this] { click(trayIcon(), 10, 10); }},
        {"Show / Open from the tray menu",
         [this] {
             openTrayMenu();
             key("o");
         }},
    };
    int run = 0;
    for (const WayBack& way : waysBack) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(startTavro());
        minimise();
        ASSERT_TRUE(eventually([this] { return !mainWindowShown(); }));
        ASSERT_NO_FATAL_FAILURE(startOtherProgramAndWorkInIt());
        copyText("back" + std::to_string(++run) + "@example.com");
        ASSERT_TRUE(eventually([this] { return passes() == 1; }));
        ASSERT_TRUE(eventually([this] { return mainWindowShown(); }));
        click(windowId_, 632, 12);  // minimise, with the skinned caption's button
        ASSERT_TRUE(eventually([this] { return !trayIcon().empty(); }));
        ASSERT_TRUE(eventually([this] { return !mainWindowShown(); }));
        session_->run("xdotool windowactivate --sync " + other_);
        ASSERT_NO_FATAL_FAILURE(way.take());
        ASSERT_TRUE(eventually([this] { return mainWindowShown(); }));
        EXPECT_TRUE(eventually([this] { return activeWindow() == windowId_; }));
        EXPECT_TRUE(stackedAbove(windowId_, other_));
        tavro_.reset();
        helper_.reset();
    }
}

// The list box lies at 200, 120 pixels, its first row just inside its frame; the Copy button at
// 544, 232.
TEST_F(DesktopTest, PressingARowAndDraggingOverOthersSelectsThePressedOneOnly) {
    startTavro();
    copyText(
        "first@example.com second@example.com third@example.com fourth@example.com "
        "fifth@example.com");
    ASSERT_TRUE(eventually([this] { return traceHas("count \"mail id's : 5\""); }));
    session_->run("xdotool windowactivate --sync " + windowId_);
    session_->run("xdotool mousemove --window " + windowId_ +
                  " 250 128 mousedown 1 mousemove_relative 0 15 mousemove_relative 0 30"
                  " mousemove_relative 0 30 mouseup 1");
    click(windowId_, 588, 244);  // Copy
    EXPECT_TRUE(eventually([this] { return clipboardText() == "first@example.com, "; }))
        << clipboardText();
}

}  // namespace
