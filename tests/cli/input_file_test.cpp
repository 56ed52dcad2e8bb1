// Reading inputs by name, on every system the extractor is built for.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "cli/input_text.h"
#include "tests/support/scratch_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using tavro::cli::InputText;

// The error number of a file that does not exist, in the system's own numbering.
#ifdef _WIN32
constexpr int kNoSuchFile = ERROR_FILE_NOT_FOUND;
#else
constexpr int kNoSuchFile = ENOENT;
#endif

class InputFileTest : public testing::Test {
  protected:
    // Writes `content` to the file `name` (UTF-8) in the scratch folder; returns its name.
    std::string write(const std::u8string& name, const std::string& content) const {
        const fs::path path = dir_.path() / fs::path(name);
        std::ofstream(path, std::ios::binary) << content;
        const std::u8string utf8 = path.u8string();
        return {utf8.begin(), utf8.end()};
    }

    tavro::test::ScratchDir dir_;
};

// Line ends, NUL bytes and bytes that are not UTF-8 reach the engine as they are.
TEST_F(InputFileTest, ReadsEveryByteUnchanged) {
    const std::string bytes = "jo@example.com\r\nann@example.org\r\n\x1A\0\xFF\r\n"s;
    EXPECT_EQ(InputText::read(write(u8"crlf.txt", bytes)).text(), bytes);
}

// Beyond the size of a first read buffer, and an empty file.
TEST_F(InputFileTest, ReadsLargeAndEmptyFilesWhole) {
    constexpr std::size_t kLarge = (std::size_t{3} << 20) + 17;
    std::string large(kLarge, 'x');
    large.back() = '\n';
    EXPECT_EQ(InputText::read(write(u8"large.txt", large)).text(), large);
    EXPECT_EQ(InputText::read(write(u8"empty.txt", "")).text(), "");
}

// Names beyond ASCII, and beyond any one code page, given in UTF-8.
TEST_F(InputFileTest, OpensFilesNamedInAnyScript) {
    for (const std::u8string name :
         {u8"adresses-\u00e9t\u00e9.txt", u8"\u65e5\u672c-\u0430.txt", u8"\U0001F4E7 mail.txt"}) {
        const std::string path = write(name, "jo@example.com\n");
        SCOPED_TRACE(path);
        EXPECT_EQ(InputText::read(path).text(), "jo@example.com\n");
    }
}

TEST_F(InputFileTest, AMissingFileIsReportedWithTheSystemsReason) {
    try {
        (void)InputText::read((dir_ / "missing.txt").string());
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), kNoSuchFile);
        const std::string reason = error.code().message();
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        EXPECT_NE(reason.back(), '.') << reason;
    }
}

TEST_F(InputFileTest, AFolderIsRefusedAsAFolder) {
    try {
        (void)InputText::read(dir_.path().string());
        ADD_FAILURE() << "a folder was read";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
    }
}

}  // namespace
