// A shaped window on a real X server: the cut-off part of its rectangle neither shows nor
// takes the mouse, so clicks there reach the window behind it.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/desktop/x_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using tavro::desktop::eventually;
using tavro::desktop::Process;
using tavro::desktop::SessionSuite;
using tavro::desktop::XSession;

constexpr int kLeft = 100;  // where the demo places both windows
constexpr int kTop = 100;

class ShapedWindowTest : public SessionSuite<> {
  protected:
    void TearDown() override {
        if (HasFailure() && session_ != nullptr) {
            std::cerr << "The demo's output:\n"
                      << output() << "Its windows:\n"
                      << session_->run("xwininfo -root -tree | grep -E 'Behind|Shaped'");
        }
        demo_.reset();
    }

    // Shows the two windows, the upper one cut to the triangle of `outline`.
    void startDemo(const std::string& outline) {
        std::ofstream(dir_ / "Transparency.ini", std::ios::binary) << outline;
        demo_ = std::make_unique<Process>(
            std::vector<std::string>{SHAPED_WINDOW_DEMO, dir_.path().string()},
            std::vector<std::string>{session_->displayVariable()}, (dir_ / "output").string());
        ASSERT_TRUE(eventually([this] { return output().find("shaped\n") != std::string::npos; }))
            << output();
        for (const char* name : {"Behind", "Shaped"}) {
            ASSERT_TRUE(eventually([&] { return placed(name); })) << name;
        }
    }

    [[nodiscard]] std::string output() const { return tavro::test::readFile(dir_ / "output"); }

    [[nodiscard]] bool placed(const std::string& name) const {
        const std::string window = session_->run("xdotool search --onlyvisible --name '^" + name +
                                                 "$' getwindowgeometry --shell");
        return window.find("X=" + std::to_string(kLeft) + "\nY=" + std::to_string(kTop) + "\n") !=
               std::string::npos;
    }

    // Clicks at (x, y) of the shaped window; returns the line that the demo wrote for it. The
    // window manager raises a window that is clicked, so the shaped window is raised first.
    std::string clickAt(int x, int y) {
        session_->run("xdotool search --onlyvisible --name '^Shaped$' windowactivate --sync");
        const std::size_t before = output().size();
        session_->run("xdotool mousemove " + std::to_string(kLeft + x) + " " +
                      std::to_string(kTop + y) + " click 1");
        eventually([&] { return output().find('\n', before) != std::string::npos; });
        const std::string added = output().substr(before);
        return added.substr(0, added.find('\n'));
    }

    // The colour of the screen at (x, y) of the shaped window, as ImageMagick writes it.
    std::string colourAt(int x, int y) const {
        return session_->run("import -window root -crop 1x1+" + std::to_string(kLeft + x) + "+" +
                             std::to_string(kTop + y) + " -depth 8 -format '%[hex:p{0,0}]' info:");
    }

    tavro::test::ScratchDir dir_;
    std::unique_ptr<Process> demo_;
};

const std::string kTriangle =
    "[TRANAPARENY]\nPtsCount=3\nX(1)=0\nY(1)=0\nX(2)=300\nY(2)=0\nX(3)=0\nY(3)=300\n";

TEST_F(ShapedWindowTest, ClicksAtTheCutOffCornerReachTheWindowBehind) {
    startDemo(kTriangle);
    EXPECT_EQ(clickAt(60, 60), "press Shaped 60 60");
    EXPECT_EQ(clickAt(250, 250), "press Behind 250 250");
    EXPECT_EQ(clickAt(160, 160), "press Behind 160 160");
    EXPECT_EQ(clickAt(140, 140), "press Shaped 140 140");
}

TEST_F(ShapedWindowTest, TheCutOffCornerShowsTheWindowBehindAndTheEdgeIsBlack) {
    startDemo(kTriangle);
    EXPECT_TRUE(eventually([this] { return colourAt(250, 250) == "00A000"; }))
        << colourAt(250, 250);
    EXPECT_EQ(colourAt(60, 60), "808080");
    EXPECT_EQ(colourAt(0, 150), "000000");
    EXPECT_EQ(colourAt(150, 0), "000000");
    EXPECT_EQ(colourAt(2, 150), "808080");
    EXPECT_EQ(colourAt(150, 151), "00A000");
}

}  // namespace
