// The program started beside a skin folder that is missing or damaged: one clear message that
// names the file and the reason, and a failing exit status, never a half-drawn window.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "tests/controls/bitmap_files.h"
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
    std::pair<int, std::string> start() const { return start(dir_ / "tavro"); }
    std::pair<int, std::string> start(const fs::path& program) const {
        const std::string err = (dir_ / "stderr").string();
        const std::string command =
            "QT_QPA_PLATFORM=offscreen timeout 20 '" + program.string() + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, tavro::test::readFile(err)};
    }

    tavro::test::ScratchDir dir_;
};

// Standard error names the file in the bytes of its path, as ls shows it, even where they are
// not UTF-8.
TEST_F(SkinErrorTest, AFileInAFolderNamedInOtherBytesIsNamedInThoseBytes) {
    const fs::path folder = dir_ / "caf\xe9 \xff";
    fs::create_directory(folder);
    fs::rename(dir_ / "tavro", folder / "tavro");
    fs::rename(dir_ / "Skins", folder / "Skins");
    const fs::path file = folder / "Skins" / "Titanium" / "img_Panel.bmp";
    fs::remove(file);
    const auto [status, err] = start(folder / "tavro");
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("tavro: Cannot use the skin file " + file.string() + ": file not found."),
              std::string::npos)
        << err;
}

// Every skin file damaged in every way, one at a time: the program either names the file with
// the reason and ends with status 1, or starts and draws; it never crashes or hangs.
enum class Damage {
    Missing,
    HeaderCutOff,    // the first 40 bytes kept, less than a bitmap's header
    Truncated,       // the first half kept
    OtherFormat,     // the same picture as a PNG
    NotAPicture,     // a line of text
    TooSmall,        // 1 x 1 pixels
    OneColumnShort,  // the rightmost column of pixels cut away
};
constexpr Damage kDamages[] = {Damage::Missing,       Damage::HeaderCutOff, Damage::Truncated,
                               Damage::OtherFormat,   Damage::NotAPicture,  Damage::TooSmall,
                               Damage::OneColumnShort};
constexpr std::uintmax_t kHeaderCutOffAt = 40;

const char* nameOf(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "missing";
        case Damage::HeaderCutOff:
            return "header cut off";
        case Damage::Truncated:
            return "truncated";
        case Damage::OtherFormat:
            return "PNG inside";
        case Damage::NotAPicture:
            return "text inside";
        case Damage::TooSmall:
            return "1 x 1 pixels";
        case Damage::OneColumnShort:
            return "one column short";
    }
    return "";
}

struct SkinFile {
    const char* name;
    bool wholeWidthNeeded;  // its pieces lie side by side across the whole width of the picture
};

constexpr SkinFile kSkinFiles[] = {
    {"img_Caption_Left.bmp", false},
    {"img_Caption_Center.bmp", false},
    {"img_Caption_Right.bmp", false},
    {"img_Button_Close.gif", false},
    {"img_Button_Restore.gif", false},
    {"img_Button_Maximize.gif", false},
    {"img_Button_Minimize.gif", false},
    {"img_Borders.bmp", true},
    {"img_Buttons.bmp", true},
    {"img_ListObject.bmp", true},
    {"img_Panel.bmp", true},
};

// The width and height of the picture in a bitmap or GIF `file`, from its header.
std::pair<int, int> pictureSize(const fs::path& file) {
    const bool gif = file.extension() == ".gif";
    const std::size_t widthAt = gif ? 6 : 18, heightAt = gif ? 8 : 22, bytes = gif ? 2 : 4;
    const std::string content = tavro::test::readFile(file);
    const auto at = [&](std::size_t offset) {
        int value = 0;
        for (std::size_t i = bytes; i-- > 0;) {
            value = value << 8 | static_cast<unsigned char>(content.at(offset + i));
        }
        return value;
    };
    return {at(widthAt), at(heightAt)};
}

// What the program must do with a skin file damaged so: whether it must name the file (it may
// start and draw otherwise), and what the reason it gives then must say.
struct Expectation {
    bool mustName = false;
    std::string reason;
};

Expectation expectationFor(const SkinFile& file, Damage how, const fs::path& path) {
    const bool bitmap = path.extension() == ".bmp";
    const auto [width, height] = pictureSize(path);
    const std::string unreadable = "not a readable picture (";
    switch (how) {
        case Damage::Missing:
            return {true, "file not found.\n"};
        case Damage::HeaderCutOff:
            return {true, bitmap ? "file is cut off (" + std::to_string(kHeaderCutOffAt) + " of "
                                 : unreadable};
        case Damage::Truncated:
            return {true,
                    bitmap ? "file is cut off (" + std::to_string(fs::file_size(path) / 2) + " of "
                           : unreadable};
        case Damage::OtherFormat:
            return {};
        case Damage::NotAPicture:
            return {true, unreadable};
        case Damage::TooSmall:
            return {false, "picture is 1 x 1 pixels, at least "};
        case Damage::OneColumnShort:
            // Pieces that span the picture need all of its width.
            return {file.wholeWidthNeeded,
                    "picture is " + std::to_string(width - 1) + " x " + std::to_string(height) +
                        " pixels, at least " +
                        (file.wholeWidthNeeded ? std::to_string(width) + " x " : "")};
    }
    return {};
}

class SkinDamageTest : public SkinErrorTest {
  protected:
    enum class Outcome { NamedTheFile, Started, Other };
    friend void PrintTo(Outcome outcome, std::ostream* out) {
        *out << (outcome == Outcome::NamedTheFile ? "named the file"
                 : outcome == Outcome::Started    ? "started"
                                                  : "other");
    }

    void damage(const fs::path& file, Damage how) const {
        switch (how) {
            case Damage::Missing:
                fs::remove(file);
                break;
            case Damage::HeaderCutOff:
                fs::resize_file(file, kHeaderCutOffAt);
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
                convert(file, "-crop 1x1+0+0 +repage", sameFormat(file));
                break;
            case Damage::OneColumnShort:
                convert(file, "-gravity east -chop 1x0 +repage", sameFormat(file));
                break;
        }
    }
    static std::string sameFormat(const fs::path& file) {
        return file.extension() == ".gif" ? "GIF:" : "BMP3:";
    }
    static void convert(const fs::path& file, const std::string& options,
                        const std::string& format) {
        const std::string command = "convert '" + file.string() + "' " + options + " '" + format +
                                    file.string() + ".new' && mv '" + file.string() + ".new' '" +
                                    file.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Starts the copied program, as `user` when one is given, and waits until it has either
    // ended or finished its start-up, which its trace tells.
    Outcome run(const fs::path& file, std::string& err, const passwd* user = nullptr) const {
        const fs::path errFile = dir_ / "stderr";
        fs::remove(errFile);  // the run before left its trace there
        const pid_t child = ::fork();
        if (child == 0) {
            if (std::freopen(errFile.c_str(), "w", stderr) == nullptr) {
                ::_exit(126);
            }
            if (user != nullptr && (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 ||
                                    ::setuid(user->pw_uid) != 0)) {
                std::fputs("cannot become the ordinary user\n", stderr);
                ::_exit(127);
            }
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
    for (const SkinFile& file : kSkinFiles) {
        for (const Damage how : kDamages) {
            SCOPED_TRACE(std::string(file.name) + ", " + nameOf(how));
            fs::remove_all(dir_ / "Skins");
            fs::copy(fs::path(TAVRO_BINARY).parent_path() / "Skins", dir_ / "Skins",
                     fs::copy_options::recursive);
            const fs::path path = skinFile(file.name);
            const Expectation expected = expectationFor(file, how, path);
            damage(path, how);
            std::string err;
            const Outcome outcome = run(path, err);
            EXPECT_NE(outcome, Outcome::Other) << err;
            std::cout << file.name << ", " << nameOf(how) << ": "
                      << (outcome == Outcome::NamedTheFile ? "named, exit 1"
                          : outcome == Outcome::Started    ? "started and drew"
                                                           : "FAILED")
                      << "\n";
            if (expected.mustName) {
                EXPECT_EQ(outcome, Outcome::NamedTheFile) << err;
            }
            if (outcome == Outcome::NamedTheFile && !expected.reason.empty()) {
                EXPECT_NE(err.find("tavro: Cannot use the skin file " + path.string() + ": " +
                                   expected.reason),
                          std::string::npos)
                    << err;
            }
        }
    }
}

// Something else than a file in a skin file's place: an ordinary open would wait for ever for a
// FIFO's writer, and a device or a directory is no picture either. Each is named with what it is.
enum class StandIn { Fifo, Device, Directory };

struct StandInCase {
    int line;
    StandIn what;
    const char* file;
    const char* reason;
};

constexpr StandInCase kStandIns[] = {
    {__LINE__, StandIn::Fifo, "img_Borders.bmp", "is not a regular file"},
    {__LINE__, StandIn::Device, "img_Button_Close.gif", "is not a regular file"},
    {__LINE__, StandIn::Directory, "img_Panel.bmp", "is a directory"},
};

void putInPlace(const fs::path& file, StandIn what) {
    fs::remove(file);
    switch (what) {
        case StandIn::Fifo:
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
            break;
        case StandIn::Device:
            fs::create_symlink("/dev/zero", file);  // endless bytes, none of them a picture
            break;
        case StandIn::Directory:
            fs::create_directory(file);
            break;
    }
}

TEST_F(SkinDamageTest, AFifoADeviceOrAFolderInAFilesPlaceIsNamedWithWhatItIs) {
    for (const StandInCase& c : kStandIns) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ", " << c.file);
        fs::remove_all(dir_ / "Skins");
        fs::copy(fs::path(TAVRO_BINARY).parent_path() / "Skins", dir_ / "Skins",
                 fs::copy_options::recursive);
        putInPlace(skinFile(c.file), c.what);
        std::string err;
        EXPECT_EQ(run(skinFile(c.file), err), Outcome::NamedTheFile) << err;
        EXPECT_NE(err.find("tavro: Cannot use the skin file " + skinFile(c.file).string() + ": " +
                           c.reason + ".\n"),
                  std::string::npos)
            << err;
    }
}

// Root reads any file, so a test run as root starts the program as an ordinary user.
TEST_F(SkinDamageTest, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    const passwd* user = nullptr;
    if (::geteuid() == 0) {
        user = ::getpwnam("nobody");
        if (user == nullptr) {
            GTEST_SKIP() << "runs as root, which reads any file, and there is no user 'nobody' "
                            "to start the program as";
        }
        // The ordinary user must reach the program and the other skin files.
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
            fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);
        }
        fs::permissions(dir_.path(), fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    }
    const fs::path file = skinFile("img_Buttons.bmp");
    fs::permissions(file, fs::perms::none);
    std::string err;
    EXPECT_EQ(run(file, err, user), Outcome::NamedTheFile) << err;
    EXPECT_NE(
        err.find("tavro: Cannot use the skin file " + file.string() + ": Permission denied.\n"),
        std::string::npos)
        << err;
}

// Each compression a bitmap may use, in place of a skin bitmap of the same size: drawn when
// whole, named as cut off when its pixel data is.
struct CompressionCase {
    int line;
    tavro::test::BitmapCompression compression;
    const char* file;
};

constexpr CompressionCase kCompressions[] = {
    {__LINE__, tavro::test::BitmapCompression::Rgb, "img_Caption_Left.bmp"},
    {__LINE__, tavro::test::BitmapCompression::BitFields, "img_Buttons.bmp"},
    {__LINE__, tavro::test::BitmapCompression::Rle8, "img_Panel.bmp"},
    {__LINE__, tavro::test::BitmapCompression::Rle4, "img_ListObject.bmp"},
};

TEST_F(SkinDamageTest, EveryCompressionIsDrawnWholeAndNamedWhenItsPixelsAreCutOff) {
    for (const CompressionCase& c : kCompressions) {
        for (const bool cutOff : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "line " << c.line << ", " << nameOf(c.compression) << " in " << c.file
                         << (cutOff ? ", cut off" : ", whole"));
            fs::remove_all(dir_ / "Skins");
            fs::copy(fs::path(TAVRO_BINARY).parent_path() / "Skins", dir_ / "Skins",
                     fs::copy_options::recursive);
            const auto [width, height] = pictureSize(skinFile(c.file));
            const tavro::test::BitmapFile bitmap =
                tavro::test::bitmapFile(c.compression, width, height);
            const std::size_t kept =
                cutOff ? bitmap.pixelsAt + (bitmap.bytes.size() - bitmap.pixelsAt) / 2
                       : bitmap.bytes.size();
            std::ofstream(skinFile(c.file), std::ios::binary | std::ios::trunc)
                << bitmap.bytes.substr(0, kept);
            std::string err;
            const Outcome outcome = run(skinFile(c.file), err);
            if (!cutOff) {
                EXPECT_EQ(outcome, Outcome::Started) << err;
                continue;
            }
            EXPECT_EQ(outcome, Outcome::NamedTheFile) << err;
            EXPECT_NE(err.find("tavro: Cannot use the skin file " + skinFile(c.file).string() +
                               ": file is cut off ("),
                      std::string::npos)
                << err;
        }
    }
}

}  // namespace
