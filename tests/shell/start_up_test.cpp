// The program started as a user starts it: with a display that does not answer, and from a
// folder whose name is not UTF-8.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/desktop/x_session.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using tavro::desktop::eventually;
using tavro::desktop::Process;
using tavro::desktop::SessionSuite;
using namespace std::chrono_literals;

// A display number that no X server on this machine serves: neither its socket nor its lock
// file exists.
std::string silentDisplay() {
    constexpr int kFirstTried = 97;
    for (int number = kFirstTried;; ++number) {
        const std::string n = std::to_string(number);
        if (!fs::exists("/tmp/.X11-unix/X" + n) && !fs::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
}

struct DisplayCase {
    int line;
    std::string environment;  // for env(1): what to set, after DISPLAY and the platform are unset
    std::string message;      // how the one line on standard error begins
};

class DisplayTest : public testing::Test {
  protected:
    // Runs the program with `environment`; returns its exit status and error output.
    std::pair<int, std::string> start(const std::string& environment) const {
        const fs::path err = dir_ / "stderr";
        const std::string command = "env -u DISPLAY -u QT_QPA_PLATFORM " + environment +
                                    " timeout 20 '" + TAVRO_BINARY + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, tavro::test::readFile(err)};
    }

    tavro::test::ScratchDir dir_;
};

TEST_F(DisplayTest, ADisplayThatCannotBeOpenedEndsTheProgramWithOneLine) {
    const std::string silent = silentDisplay();
    const std::string unanswered = "tavro: cannot open the X display \"" + silent +
                                   "\" (no X server answers there, or it turned the program away)";
    const DisplayCase cases[] = {
        {__LINE__, "", "tavro: no X display to open (DISPLAY is not set); "},
        {__LINE__, "DISPLAY=" + silent, unanswered},
        {__LINE__, "DISPLAY=" + silent + " QT_QPA_PLATFORM=xcb", unanswered},
        {__LINE__, "DISPLAY=nowhere",
         "tavro: cannot open the X display \"nowhere\" (that is not a display name)"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ": " << c.environment);
        const auto [status, err] = start(c.environment);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
        EXPECT_NE(err.find("; to try it without a desktop, run: xvfb-run -a tavro\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line:\n" << err;
    }
}

// The program's folder may be named in any bytes; the skin beside it is still found.
class ForeignFolderTest : public SessionSuite<> {
  protected:
    void SetUp() override {
        SessionSuite::SetUp();
        fs::create_directory(folder_);
        fs::copy_file(TAVRO_BINARY, folder_ / "tavro");
        fs::copy(fs::path(TAVRO_BINARY).parent_path() / "Skins", folder_ / "Skins",
                 fs::copy_options::recursive);
    }

    std::string trace() const { return tavro::test::readFile(dir_ / "trace"); }

    tavro::test::ScratchDir dir_;
    const fs::path folder_ = dir_ / "caf\xe9 \xff";  // Latin-1, then a byte UTF-8 never uses
};

TEST_F(ForeignFolderTest, TheWindowIsDrawnWithTheSkinBesideTheProgram) {
    Process tavro({(folder_ / "tavro").string()}, {session_->displayVariable(), "TAVRO_TRACE=1"},
                  (dir_ / "trace").string());
    std::string window;
    ASSERT_TRUE(eventually(
        [&] {
            window = session_->run("xdotool search --all --pid " + std::to_string(tavro.pid()) +
                                   " --name 'Select and copy' | head -n 1");
            return !window.empty() || tavro.hasEnded();
        },
        10s))
        << trace();
    ASSERT_FALSE(tavro.hasEnded()) << tavro.ending() << "\n" << trace();
    window.pop_back();  // the line's end
    ASSERT_TRUE(eventually([&] {
        return trace().find("tooltip \"TAVRO - mail Id's : 0\"") != std::string::npos;
    })) << trace();
    // Still running a while after its start-up: no skin file failed late.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(tavro.ending(), "running") << trace();
    EXPECT_EQ(trace().find("Cannot use the skin file"), std::string::npos) << trace();
    // The caption's left end is the skin's picture, pixel for pixel.
    const fs::path shot = dir_ / "window.png";
    const fs::path caption =
        fs::path(TAVRO_BINARY).parent_path() / "Skins" / "Titanium" / "img_Caption_Left.bmp";
    session_->run("import -window " + window + " '" + shot.string() + "'");
    const std::string differing = session_->run("convert '" + shot.string() +
                                                "' -crop 60x48+0+0 +repage png:- | compare "
                                                "-metric AE png:- '" +
                                                caption.string() + "' null: 2>&1");
    EXPECT_EQ(differing, "0") << "pixels that differ from the skin's caption picture";
}

}  // namespace
