#pragma once

// The fixture of the tests that drive the desktop program on a real X server, with other
// programs as the user's clipboard partners and xdotool as the user's hands.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/x_session.h"
#include "tests/support/scratch_dir.h"

namespace tavro::desktop {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long a test watches for something that must not happen (a pass, an exit, a window raised
// or given the keyboard) once what could cause it has been seen: five times the program's
// 100 ms wait before a pass, so that a loaded machine still shows it. Nothing observable marks
// that it will not happen; only time does.
constexpr auto kQuietPeriod = 500ms;

// How long the program takes a text that it emptied from the clipboard at start-up, or copied
// itself, for a clipboard manager handing it back (2 s, more for a long text); copied again
// after that, the text is the user's and is harvested.
constexpr auto kComeBackPeriod = 2s;

inline std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

inline int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// One way the program is ended, by the user or by the system, as a test takes it.
struct WayOut {
    const char* name;
    std::function<void()> take;
};

class DesktopTest : public SessionSuite<> {
  protected:
    // Every way the program ends: Exit, its shortcut, the frame's close button, the tray menu's
    // Quit, and the signals a logout or `kill` send.
    std::vector<WayOut> waysOut() {
        return {
            {"Exit button", [this] { click(windowId_, 588, 410); }},
            {"Ctrl+X",
             [this] {
                 session_->run("xdotool windowactivate --sync " + windowId_);
                 key("ctrl+x");
             }},
            {"the frame's close button", [this] { click(windowId_, 651, 12); }},
            {"Quit from the tray menu",
             [this] {
                 minimise();
                 openTrayMenu();
                 key("q");
             }},
            {"SIGTERM", [this] { ::kill(tavro_->pid(), SIGTERM); }},
            {"SIGHUP", [this] { ::kill(tavro_->pid(), SIGHUP); }},
        };
    }

    void TearDown() override {
        if (HasFailure() && session_ != nullptr && tavroStarted()) {
            std::cerr << "The program's trace:\n"
                      << trace() << "Its windows:\n"
                      << session_->run("for w in $(xdotool search --pid " + pid() +
                                       "); do xwininfo -id $w | grep -E 'xwininfo|Map State';"
                                       " done; xwininfo -root -tree | grep -E 'trayer|panel|TAVRO';"
                                       " pgrep -a 'openbox|trayer'")
                      << "openbox said:\n"
                      << session_->windowManagerMessages();
        }
        tavro_.reset();
        helper_.reset();
    }

    // Starts the program and waits until its start-up has run.
    void startTavro() {
        tavro_ = std::make_unique<Process>(
            std::vector<std::string>{TAVRO_BINARY},
            std::vector<std::string>{session_->displayVariable(), "TAVRO_TRACE=1",
                                     "XDG_STATE_HOME=" + stateHome().string(),
                                     "XDG_CONFIG_HOME=" + configHome().string()},
            (dir_ / "trace").string());
        ASSERT_TRUE(eventually([this] { return !mainWindow().empty(); }));
        ASSERT_TRUE(eventually([this] { return traceHas("tooltip \"TAVRO - mail Id's : 0\""); }));
        // Looked up again on every try: the test follows whichever window of the program bears
        // the main window's title until it is shown, and names them all when none is.
        ASSERT_TRUE(eventually([this] {
            windowId_ = mainWindow();
            return mainWindowShown();
        })) << "the program's windows: "
            << windowsOfTheProgram();
        // It reads what the clipboard holds and empties it before it listens: a text copied
        // earlier would be taken for one found at start-up. It listens once the clipboard is
        // empty, or once it has heard a clipboard manager put a text back. Reading a large
        // text left by an earlier test takes a while on a loaded machine.
        ASSERT_TRUE(eventually(
            [this] {
                return session_->run("xclip -selection clipboard -o | head -c 1").empty() ||
                       traceHas("tavro: clipboard \"changed");
            },
            30s));
    }

    // The program ends of its own accord, as a user's command asks it to, not by a crash.
    void expectCleanExit() {
        ASSERT_TRUE(tavro_->waitForExit(5s));
        EXPECT_EQ(tavro_->ending(), "exit status 0");
    }

    std::string trace() const { return tavro::test::readFile(dir_ / "trace"); }
    // Where the program keeps its list for the next run, a folder of the test's own.
    fs::path stateHome() const { return dir_ / "state"; }
    // Where the program keeps its settings (the folder the last save went to), the test's own.
    fs::path configHome() const { return dir_ / "config"; }
    bool traceHas(const std::string& line) const { return countOf(trace(), line) > 0; }
    int passes() const { return countOf(trace(), "tavro: pass "); }
    bool tavroStarted() const { return tavro_ != nullptr; }
    std::string pid() const { return std::to_string(tavro_->pid()); }

    // Every window of the program with its title and map state, for a failure's message.
    std::string windowsOfTheProgram() const {
        return session_->run("for w in $(xdotool search --all --pid " + pid() +
                             "); do xwininfo -id $w | grep -E 'xwininfo|Map State'; done");
    }
    std::string mainWindow() const {
        return firstLine(
            session_->run("xdotool search --all --pid " + pid() + " --name 'Select and copy'"));
    }
    bool mainWindowShown() const {
        return session_->run("xwininfo -id " + windowId_ + " | grep -c IsViewable") == "1\n";
    }
    // The icon in the notification area: the program's only small visible window.
    std::string trayIcon() const {
        std::istringstream windows(session_->run("xdotool search --onlyvisible --class tavro"));
        for (std::string window; std::getline(windows, window);) {
            const std::string geometry =
                session_->run("xdotool getwindowgeometry --shell " + window);
            if (countOf(geometry, "WIDTH=22\n") == 1) {
                return window;
            }
        }
        return {};
    }

    // Another program takes the clipboard with this text.
    void copyText(const std::string& text) {
        const fs::path file = dir_ / "copied";
        std::ofstream(file, std::ios::binary) << text;
        // xclip stays behind to serve the text: it must not hold on to our pipe.
        session_->run("xclip -selection clipboard -i < '" + file.string() + "' > /dev/null");
    }
    std::string clipboardText() const { return session_->run("xclip -selection clipboard -o"); }

    void click(const std::string& window, int x, int y, int button = 1) {
        session_->run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                      std::to_string(y) + " click " + std::to_string(button));
    }
    // The program's popup menu or small window: a visible window of its own other than the main
    // one.
    std::string otherWindow(const std::string& name) const {
        std::istringstream windows(session_->run("xdotool search --all --onlyvisible --pid " +
                                                 pid() + " --name '" + name + "'"));
        for (std::string window; std::getline(windows, window);) {
            if (window != windowId_) {
                return window;
            }
        }
        return {};
    }
    // The windows that the window manager keeps, bottom to top, as xdotool numbers them.
    std::vector<std::string> stackingOrder() const {
        const std::string stacking = session_->run("xprop -root _NET_CLIENT_LIST_STACKING");
        std::vector<std::string> windows;
        for (std::size_t at = stacking.find("0x"); at != std::string::npos;
             at = stacking.find("0x", at + 2)) {
            windows.push_back(std::to_string(std::stoul(stacking.substr(at), nullptr, 16)));
        }
        return windows;
    }
    bool stackedAbove(const std::string& upper, const std::string& lower) const {
        const std::vector<std::string> order = stackingOrder();
        const auto upperAt = std::find(order.begin(), order.end(), upper);
        return upperAt != order.end() && std::find(order.begin(), upperAt, lower) != upperAt;
    }
    void key(const std::string& keys) { session_->run("xdotool key --clearmodifiers " + keys); }
    // Until a window of the program whose title matches `title` is shown and is the window that
    // the keyboard goes to (a dialog takes it once it is shown).
    void waitUntilItHasTheKeyboard(const std::string& title) {
        std::string window;
        ASSERT_TRUE(eventually([&] { return !(window = otherWindow(title)).empty(); }));
        ASSERT_TRUE(eventually([&] {
            return firstLine(session_->run("xdotool getactivewindow")) == window;
        })) << "the active window is "
            << session_->run("xdotool getactivewindow");
    }
    // Saves the screen as NAME.png in the folder TAVRO_SCREENSHOT_DIR names, when it is set.
    void screenshot(const std::string& name) const {
        if (const char* folder = std::getenv("TAVRO_SCREENSHOT_DIR")) {
            session_->run("import -window root '" + (fs::path(folder) / (name + ".png")).string() +
                          "'");
        }
    }
    // Starts a clipboard manager (xclipboard, which takes every new text over) and the program,
    // which harvests two addresses copied by another program. Returns once the manager has
    // taken that text over and the program has looked at the manager's announcement (a pass
    // that adds nothing).
    void startWithAClipboardManagerAndTwoAddresses() {
        helper_ = std::make_unique<Process>(std::vector<std::string>{"xclipboard", "-iconic"},
                                            std::vector<std::string>{session_->displayVariable()});
        ASSERT_NO_FATAL_FAILURE(startTavro());
        const std::string text = "a1@example.com b2@example.com";
        copyText(text);
        ASSERT_TRUE(eventually([this] { return traceHas("count \"mail id's : 2\""); }));
        ASSERT_TRUE(eventually([&] { return clipboardManagerHolds(text); }));
        std::this_thread::sleep_for(kQuietPeriod);
    }

    // Select All from the list's menu, then Ctrl+C, as a user would; returns once the program
    // has copied.
    void selectAllAndCopy() {
        const std::string window = mainWindow();
        session_->run("xdotool windowactivate --sync " + window);
        click(window, 250, 200, 3);  // on the result list
        ASSERT_TRUE(eventually([this] { return visibleWindows() == 2; }));
        key("a");  // "Select &All"
        // The menu closes before its command runs, in the same step.
        ASSERT_TRUE(eventually([this] { return visibleWindows() == 1; }));
        session_->run("xdotool windowactivate --sync " + window);
        key("ctrl+c");
        ASSERT_TRUE(eventually([this] { return traceHas("tavro: copied"); }));
    }

    // Right-clicks the icon in the notification area and waits for its menu, a second small
    // window beside the icon. On a loaded machine a click given just after the icon was shown
    // has been seen to open nothing: it is given again.
    void openTrayMenu() {
        constexpr int kClicks = 3;
        for (int attempt = 0; attempt < kClicks; ++attempt) {
            click(trayIcon(), 10, 10, 3);
            if (eventually([this] { return visibleWindows() == 2; }, 2s)) {
                return;
            }
        }
        FAIL() << "no tray menu after " << kClicks << " right-clicks on its icon";
    }

    // How many windows of the program are on the screen: the main window or the tray icon, and
    // an open menu. A menu takes the keyboard as it is shown: a key pressed once it is counted
    // here reaches it.
    int visibleWindows() const {
        return countOf(session_->run("xdotool search --onlyvisible --class tavro"), "\n");
    }

    // The program still answers: it harvests a text without addresses copied now, which leaves
    // its list and its window as they are, and it still runs afterwards. Whatever it was given
    // before the copy has been handled by then.
    void expectStillAnswering() {
        const int before = passes();
        copyText("no address here, answer " + std::to_string(++answers_));
        ASSERT_TRUE(eventually([&] { return passes() > before; })) << tavro_->ending();
        EXPECT_EQ(tavro_->ending(), "running");
    }

    // A clipboard manager (xclipboard) holds `text`: it has taken it over from the program that
    // copied it and offers it in its own formats, which xclip does not offer.
    bool clipboardManagerHolds(const std::string& text) const {
        return countOf(session_->run("xclip -selection clipboard -o -t TARGETS"),
                       "COMPOUND_TEXT\n") == 1 &&
               clipboardText() == text;
    }

    // Asks the window manager to minimise the window, as its own minimise command would. A
    // loaded machine's window manager has been seen to miss the first request: it is repeated.
    void minimise() {
        windowId_ = mainWindow();
        for (int attempt = 0; attempt < 3; ++attempt) {
            session_->run("xdotool windowminimize " + windowId_);
            if (eventually([this] { return !trayIcon().empty(); }, 3s)) {
                return;
            }
        }
        FAIL() << "no icon in the notification area after three requests to minimise";
    }

    tavro::test::ScratchDir dir_;
    std::unique_ptr<Process> tavro_;
    std::unique_ptr<Process> helper_;
    std::string windowId_;
    int answers_ = 0;  // texts copied by expectStillAnswering, each one new
};

}  // namespace tavro::desktop
