// A click in the result list toggles the one address under the pointer; on a real X server.

#include <gtest/gtest.h>

#include <string>

#include "tests/desktop/desktop_fixture.h"

namespace {

using tavro::desktop::DesktopTest;
using tavro::desktop::eventually;
using namespace std::chrono_literals;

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
    std::this_thread::sleep_for(200ms);
    click(windowId_, 588, 244);  // Copy
    EXPECT_TRUE(eventually([this] { return clipboardText() == "first@example.com, "; }))
        << clipboardText();
}

}  // namespace
