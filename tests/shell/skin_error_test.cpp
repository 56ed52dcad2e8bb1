// The program started beside a skin folder that is missing or damaged: one clear message that
// names the file and the reason, and a failing exit status, never a half-drawn window.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class SkinErrorTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(TAVRO_BINARY, dir_ / "tavro");
        fs::copy(fs::path(TAVRO_BINARY).parent_path() / "Skins", dir_ / "Skins",
                 fs::copy_options::recursive);
    }
    fs::path skinFile(const std::string& name) const { return dir_ / "Skins" / "Titanium" / name; }

    // Starts the copied program without a display; returns its exit status and error output.
    std::pair<int, std::string> start() const {
        const std::string err = (dir_ / "stderr").string();
        const std::string command = "QT_QPA_PLATFORM=offscreen timeout 20 '" +
                                    (dir_ / "tavro").string() + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, tavro::test::readFile(err)};
    }

    tavro::test::ScratchDir dir_;
};

TEST_F(SkinErrorTest, AMissingFileIsNamedWithItsReason) {
    fs::remove(skinFile("img_Buttons.bmp"));
    const auto [status, err] = start();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("tavro: Cannot use the skin file " + skinFile("img_Buttons.bmp").string() +
                       ": file not found."),
              std::string::npos)
        << err;
}

TEST_F(SkinErrorTest, ATruncatedFileIsNamedWithItsReason) {
    fs::resize_file(skinFile("img_Panel.bmp"), 40);
    const auto [status, err] = start();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("tavro: Cannot use the skin file " + skinFile("img_Panel.bmp").string() +
                       ": not a readable picture"),
              std::string::npos)
        << err;
}

TEST_F(SkinErrorTest, APictureSmallerThanItsPiecesIsNamed) {
    const std::string command =
        "convert -size 100x24 xc:gray 'BMP3:" + skinFile("img_Buttons.bmp").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto [status, err] = start();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("picture is 100 x 24 pixels, at least 218 x 24 needed"), std::string::npos)
        << err;
}

}  // namespace
