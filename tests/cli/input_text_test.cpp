#include "cli/input_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// What `cat` prints for `path`.
std::string cat(const std::string& path) {
    std::string bytes;
    FILE* pipe = ::popen(("cat '" + path + "'").c_str(), "r");
    if (pipe == nullptr) {
        return bytes;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        bytes.append(buffer, got);
    }
    ::pclose(pipe);
    return bytes;
}

// Files that report a size they do not have: sysfs reports a page, procfs nothing.
TEST(InputTextTest, ReadsWhatCatReadsFromPseudoFiles) {
    for (const std::string path :
         {"/sys/class/net/lo/address", "/sys/kernel/mm/transparent_hugepage/enabled",
          "/proc/version", "/proc/sys/kernel/ostype"}) {
        SCOPED_TRACE(path);
        if (!fs::exists(path)) {
            continue;
        }
        const std::string expected = cat(path);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(tavro::cli::InputText::read(path).text(), expected);
    }
}

// A large file, mapped, cut short by `truncate` before it is read through: reading on must
// not end the process, and the text must say it was cut short.
class CutShortTest : public testing::TestWithParam<std::size_t> {
  protected:
    tavro::test::ScratchDir dir_;
};

constexpr std::size_t kLargeFile = std::size_t{4} << 20;

TEST_P(CutShortTest, ReadingOnIsSafeAndTheCutIsSeen) {
    const fs::path path = dir_ / "large.txt";
    const std::string content(kLargeFile, 'x');
    std::ofstream(path, std::ios::binary) << content;
    const tavro::cli::InputText input = tavro::cli::InputText::read(path.string());
    ASSERT_EQ(input.text().size(), kLargeFile);
    ASSERT_FALSE(input.cutShort());

    const std::size_t kept = GetParam();
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kept)), 0);
    const std::string_view text = input.text();
    const auto xCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), 'x'));
    EXPECT_EQ(xCount, kept);
    EXPECT_TRUE(input.cutShort());
}

// Cut at a page boundary, within a page, and to nothing.
INSTANTIATE_TEST_SUITE_P(Sizes, CutShortTest, testing::Values(65536, 5000, 0));

TEST(InputTextTest, AFileReadWholeIsNotCutShort) {
    tavro::test::ScratchDir dir;
    for (const std::size_t size : {std::size_t{10}, kLargeFile}) {
        const fs::path path = dir / ("f" + std::to_string(size));
        std::ofstream(path, std::ios::binary) << std::string(size, 'y');
        const tavro::cli::InputText input = tavro::cli::InputText::read(path.string());
        EXPECT_EQ(input.text(), std::string(size, 'y'));
        EXPECT_FALSE(input.cutShort());
    }
}

}  // namespace
