#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/cli_fixture.h"

namespace {

namespace fs = std::filesystem;
using tavro::test::CliTest;
using tavro::test::RunResult;

TEST_F(CliTest, PrintsOneListAcrossAllInputs) {
    file("a.txt", "Jo <jo@example.com>, ann@example.org\n");
    file("b.txt", "JO@EXAMPLE.COM and bo@example.net.\n");
    const RunResult result = run("\"$extract\" a.txt b.txt");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "jo@example.com\nann@example.org\nbo@example.net\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, CopyFormatIsTheClipboardTextOnOneLine) {
    file("a.txt", "jo@example.com ann@example.org");
    EXPECT_EQ(run("\"$extract\" -c a.txt").out, "jo@example.com, ann@example.org, \n");
    EXPECT_EQ(run("\"$extract\" --copy-format a.txt").out, "jo@example.com, ann@example.org, \n");
}

TEST_F(CliTest, ReadsStandardInputWithoutFilesOrForADash) {
    file("a.txt", "ann@example.org");
    EXPECT_EQ(run("printf 'jo@example.com' | \"$extract\"").out, "jo@example.com\n");
    EXPECT_EQ(run("printf 'jo@example.com' | \"$extract\" a.txt -").out,
              "ann@example.org\njo@example.com\n");
    EXPECT_EQ(run("\"$extract\" < a.txt").out, "ann@example.org\n");
}

TEST_F(CliTest, ReadsLongPipedInput) {
    // More than the first buffer of a stream, so that it has to grow.
    const RunResult result =
        run("{ head -c 5000000 /dev/zero | tr '\\0' 'x'; printf ' jo@example.com\\n'; } | "
            "\"$extract\"");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "jo@example.com\n");
}

TEST_F(CliTest, ReportsUnreadableInputsAndGoesOn) {
    file("good.txt", "jo@example.com");
    fs::create_directory(dir_ / "folder");
    const RunResult result = run("\"$extract\" missing.txt folder good.txt");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "jo@example.com\n");
    EXPECT_EQ(result.err,
              "tavro-extract: missing.txt: No such file or directory\n"
              "tavro-extract: folder: Is a directory\n");
}

TEST_F(CliTest, InvalidUtf8NeverBecomesPartOfAnAddress) {
    using namespace std::string_literals;
    file("bytes.bin",
         "\xFF\xFE jo\xC3@example.com <ann@example.org\xE2\x82 \x80\0bo@example.net\0"s);
    const RunResult result = run("\"$extract\" bytes.bin");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "ann@example.org\n");
}

TEST_F(CliTest, EmptyInputGivesAnEmptyList) {
    file("empty.txt", "");
    EXPECT_EQ(run("\"$extract\" empty.txt").out, "");
    EXPECT_EQ(run("\"$extract\" -c empty.txt").out, "");
    EXPECT_EQ(run("\"$extract\" < /dev/null").status, 0);
}

TEST_F(CliTest, AnswersHelpAndVersionAndRejectsUnknownOptions) {
    const RunResult help = run("\"$extract\" --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tavro-extract [OPTION]... [FILE]...\n", 0), 0u);

    const RunResult version = run("\"$extract\" --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavro-extract " TAVRO_VERSION "\n");

    const RunResult unknown = run("\"$extract\" --frobnicate a.txt");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err,
              "tavro-extract: unrecognized option '--frobnicate'\n"
              "Try 'tavro-extract --help' for more information.\n");
}

TEST_F(CliTest, ADoubleDashEndsTheOptions) {
    file("-c", "jo@example.com");
    EXPECT_EQ(run("\"$extract\" -- -c").out, "jo@example.com\n");
}

// `text`, cut down to a size that a failed expectation can show.
std::string shortened(const std::string& text) {
    constexpr std::size_t kShown = 200;
    return text.size() <= kShown
               ? text
               : text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Lines of `count` addresses, each one new when `distinct`, else the same one over and over.
std::string addressLines(std::size_t count, bool distinct) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += distinct ? "u" + std::to_string(10000000 + i) + "@example.org\n" : "a@bc.de\n";
    }
    return text;
}

// Files of sysfs report a size of one page whatever they hold; files of procfs report none.
struct PseudoFileCase {
    int line;
    std::string commandLine;
    std::string out;
};

const PseudoFileCase kPseudoFileCases[] = {
    {__LINE__, "\"$extract\" /sys/class/net/lo/address", ""},
    {__LINE__, "\"$extract\" /proc/version /sys/class/net/lo/address", ""},
    {__LINE__, "env -i 'X= jo@example.com ' \"$extract\" /proc/self/environ", "jo@example.com\n"},
};

TEST_F(CliTest, ReadsSysfsAndProcfsFiles) {
    for (const PseudoFileCase& c : kPseudoFileCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        const RunResult result = run(c.commandLine);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, c.out);
    }
}

// Another program cuts a file short while the extractor reads it (the preloaded library truncates
// it right after it is mapped): the file is reported, its part of the list is dropped, and the
// files around it are still harvested.
TEST_F(CliTest, AFileCutShortWhileReadIsReportedAndTheOthersPrinted) {
    file("first.txt", "first@example.com\n");
    file("shrinking.txt", addressLines(200000, true));
    file("next.txt", "next@example.com\n");
    const RunResult result =
        run("LD_PRELOAD='" TAVRO_SHRINK_ON_MAP_LIBRARY
            "' TAVRO_SHRINK_ON_MAP=/shrinking.txt "
            "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" "
            "\"$extract\" first.txt shrinking.txt next.txt");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "first@example.com\nnext@example.com\n");
    EXPECT_EQ(result.err,
              "tavro-extract: shrinking.txt: the file was cut short while it was read\n");
}

// Under a limit on memory, repeats of one address cost nothing, and an input whose addresses
// do not fit is named, dropped from the list and followed by the next one.
struct MemoryLimitCase {
    int line;
    bool distinct;  // the large input's addresses
    std::string out;
    std::string err;
    int status;
};

const MemoryLimitCase kMemoryLimitCases[] = {
    {__LINE__, false, "first@example.com\na@bc.de\nnext@example.com\n", "", 0},
    {__LINE__, true, "first@example.com\nnext@example.com\n",
     "tavro-extract: large.txt: out of memory\n", 1},
};

// Enough for the program and a mapped 16 MiB input, far from enough for a million addresses.
constexpr int kMemoryLimitKiB = 64 * 1024;

TEST_F(CliTest, UnderAMemoryLimitNamesTheInputThatDoesNotFit) {
#ifdef TAVRO_CLI_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#endif
    file("first.txt", "first@example.com\n");
    file("next.txt", "next@example.com\n");
    for (const MemoryLimitCase& c : kMemoryLimitCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        file("large.txt", addressLines(c.distinct ? 1'200'000 : 2'000'000, c.distinct));
        const RunResult result = run("ulimit -v " + std::to_string(kMemoryLimitKiB) +
                                     " && \"$extract\" first.txt large.txt next.txt");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(shortened(result.out), c.out);
    }
}

}  // namespace
