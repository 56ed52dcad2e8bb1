// The program started beside a skin folder that is missing or damaged: one clear message that
// names the file and the reason, and a failing exit status, never a half-drawn window.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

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
                       ": file is cut off (40 of "),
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

// Every skin file damaged in every way, one at a time: the program either names the file and
// ends with status 1, or starts and draws; it never crashes or hangs.
enum class Damage { Missing, Truncated, OtherFormat, NotAPicture, TooSmall };

const char* nameOf(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "missing";
        case Damage::Truncated:
            return "truncated";
        case Damage::OtherFormat:
            return "PNG inside";
        case Damage::NotAPicture:
            return "text inside";
        case Damage::TooSmall:
            return "1 x 1 pixels";
    }
    return "";
}

const char* const kSkinFiles[] = {
    "img_Caption_Left.bmp",    "img_Caption_Center.bmp", "img_Caption_Right.bmp",
    "img_Button_Close.gif",    "img_Button_Restore.gif", "img_Button_Maximize.gif",
    "img_Button_Minimize.gif", "img_Borders.bmp",        "img_Buttons.bmp",
    "img_ListObject.bmp",      "img_Panel.bmp",
};

class SkinDamageTest : public SkinErrorTest {
  protected:
    enum class Outcome { NamedTheFile, Started, Other };

    void damage(const fs::path& file, Damage how) const {
        switch (how) {
            case Damage::Missing:
                fs::remove(file);
                break;
            case Damage::Truncated:
                fs::resize_file(file, fs::file_size(file) / 2);
                break;
            case Damage::OtherFormat:
                convert(file, "", "PNG:");
                break;
            case Damage::NotAPicture:
                std::ofstream(file, std::ios::trunc) << "not a picture\n";
                break;
            case Damage::TooSmall:
                convert(file, "-crop 1x1+0+0 +repage",
                        file.extension() == ".gif" ? "GIF:" : "BMP3:");
                break;
        }
    }
    static void convert(const fs::path& file, const std::string& options,
                        const std::string& format) {
        const std::string command = "convert '" + file.string() + "' " + options + " '" + format +
                                    file.string() + ".new' && mv '" + file.string() + ".new' '" +
                                    file.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Starts the copied program and waits until it has either ended or finished its start-up,
    // which its trace tells.
    Outcome run(const fs::path& file, std::string& err) const {
        const fs::path errFile = dir_ / "stderr";
        fs::remove(errFile);  // the run before left its trace there
        const pid_t child = ::fork();
        if (child == 0) {
            std::freopen(errFile.c_str(), "w", stderr);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("TAVRO_TRACE", "1", 1);
            const std::string program = (dir_ / "tavro").string();
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                err = tavro::test::readFile(errFile);
                const bool named = WIFEXITED(status) && WEXITSTATUS(status) == 1 &&
                                   err.find("tavro: Cannot use the skin file " + file.string() +
                                            ": ") != std::string::npos;
                return named ? Outcome::NamedTheFile : Outcome::Other;
            }
            err = tavro::test::readFile(errFile);
            if (err.find("tavro: tooltip \"TAVRO - mail Id's : 0\"") != std::string::npos) {
                ::kill(child, SIGTERM);
                ::waitpid(child, &status, 0);
                return Outcome::Started;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        err += "\n(still running after 20 s without finishing its start-up)";
        return Outcome::Other;
    }
};

TEST_F(SkinDamageTest, EveryDamagedFileIsNamedOrDrawnNeverACrashOrAHang) {
    for (const char* name : kSkinFiles) {
        for (const Damage how : {Damage::Missing, Damage::Truncated, Damage::OtherFormat,
                                 Damage::NotAPicture, Damage::TooSmall}) {
            SCOPED_TRACE(std::string(name) + ", " + nameOf(how));
            fs::remove_all(dir_ / "Skins");
            fs::copy(fs::path(TAVRO_BINARY).parent_path() / "Skins", dir_ / "Skins",
                     fs::copy_options::recursive);
            damage(skinFile(name), how);
            std::string err;
            const Outcome outcome = run(skinFile(name), err);
            EXPECT_NE(outcome, Outcome::Other) << err;
            std::cout << name << ", " << nameOf(how) << ": "
                      << (outcome == Outcome::NamedTheFile ? "named, exit 1"
                          : outcome == Outcome::Started    ? "started and drew"
                                                           : "FAILED")
                      << "\n";
            // A file the program cannot do without is always named.
            if (how == Damage::Missing || how == Damage::NotAPicture || how == Damage::Truncated) {
                EXPECT_EQ(outcome, Outcome::NamedTheFile) << err;
            }
        }
    }
}

}  // namespace
