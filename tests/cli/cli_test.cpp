#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <string>
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

class CliTest : public testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& content) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Runs a shell command line in which `extract` stands for the batch extractor.
    RunResult run(const std::string& command_line) const {
        const std::string out = (dir_ / "stdout").string();
        const std::string err = (dir_ / "stderr").string();
        const std::string command = "extract='" TAVRO_EXTRACT "'; cd '" + dir_.path().string() +
                                    "' && { " + command_line + "; } >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, tavro::test::readFile(out),
                tavro::test::readFile(err)};
    }

    tavro::test::ScratchDir dir_;
};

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

}  // namespace
