/*
 * Tests the list-file functions. saveList writes addresses as plain lines, or as CSV with an email
 * header and CRLF line ends when the name ends in .csv in any letter case. readList reads them
 * back, and lastListPath and saveLastList place the last list under the XDG state folder. Saves
 * must replace the old file whole, leave it and the folder untouched when any step fails, and
 * honour the umask. Failures come as ListFileError naming the path and the system's reason.
 */
#include "shell/list_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "harvest/result_list.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using tavro::test::readFile;
using tavro::test::ScopedUmask;
using tavro::test::ScopedVariable;

// Only the nine rwx bits; the file type and the setuid, setgid and sticky bits are masked away.
constexpr mode_t kPermissionBits = 0777;

// A failing stat is recorded as a test failure, and the zeroed status then gives 0.
mode_t permissionsOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & kPermissionBits;
}

// A set, so listing order does not matter, while any extra file a save left behind still shows.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The message of the ListFileError that `action` throws; empty when it throws none.
template <class Action>
std::string errorOf(const Action& action) {
    // Other exception types pass through to the test, where gtest reports them.
    try {
        action();
    } catch (const tavro::ListFileError& error) {
        return error.what();
    }
    return {};
}

// Addresses with the characters that CSV must quote inside a quoted local part, and letters
// beyond ASCII.
const Strings kAddresses = {
    "anna@example.org",
    "\"smith, john\"@example.org",
    "\"say \\\"hi\\\"\"@example.org",
    "jörg@bücher.de",
};

// `name` is the file name saved to, which alone decides the format.
struct FormatCase {
    const char* name;
    std::string expected;
};

class SavedFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(SavedFormat, FollowsTheFileName) {
    const tavro::test::ScratchDir dir;
    const fs::path path = dir / GetParam().name;
    tavro::saveList(kAddresses, path);
    EXPECT_EQ(readFile(path), GetParam().expected);
}

// Plain lines keep each address exactly as given, quotes and backslashes included, each ended by
// '\n'.
const std::string kText =
    "anna@example.org\n\"smith, john\"@example.org\n\"say \\\"hi\\\"\"@example.org\n"
    "jörg@bücher.de\n";
// A value holding a double quote is wrapped in quotes with each inner quote doubled, so the
// leading quote of "smith, john"@example.org becomes three; backslashes stay as they are and the
// header is "email".
const std::string kCsv =
    "email\r\nanna@example.org\r\n\"\"\"smith, john\"\"@example.org\"\r\n"
    "\"\"\"say \\\"\"hi\\\"\"\"\"@example.org\"\r\njörg@bücher.de\r\n";

// The file's name with each character that a test name cannot hold as '_'.
std::string nameOf(const testing::TestParamInfo<FormatCase>& param) {
    // Every character that is not a letter or digit becomes '_': "list.csv.txt" gives list_csv_txt
    // and ".csv" gives _csv.
    std::string name = param.param.name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

// Only a final .csv, in any letter case, picks CSV: .csv.txt and .csvx stay plain, and a name that
// is only .csv is still CSV.
INSTANTIATE_TEST_SUITE_P(ByName, SavedFormat,
                         testing::Values(FormatCase{"list.txt", kText}, FormatCase{"list", kText},
                                         FormatCase{"list.csv.txt", kText},
                                         FormatCase{"list.csvx", kText},
                                         FormatCase{"list.csv", kCsv}, FormatCase{"LIST.CSV", kCsv},
                                         FormatCase{"list.Csv", kCsv}, FormatCase{".csv", kCsv}),
                         nameOf);

// Values with a carriage return, a line feed or a double quote are wrapped in quotes, while a '+'
// leaves a value bare.
TEST(SaveList, QuotesCsvValuesWithLineBreaksAndLeavesOthersBare) {
    const tavro::test::ScratchDir dir;
    tavro::saveList(Strings{"a\rb@x.org", "c\nd@x.org", "plain+tag@x.org", "q\"@x.org"},
                    dir / "l.csv");
    EXPECT_EQ(
        readFile(dir / "l.csv"),
        "email\r\n\"a\rb@x.org\"\r\n\"c\nd@x.org\"\r\nplain+tag@x.org\r\n\"q\"\"@x.org\"\r\n");
}

// An empty list gives zero bytes as text but still the header line as CSV.
TEST(SaveList, WritesAnEmptyListAsAnEmptyFileOrAHeader) {
    const tavro::test::ScratchDir dir;
    tavro::saveList(Strings{}, dir / "l.txt");
    tavro::saveList(Strings{}, dir / "l.csv");
    EXPECT_EQ(readFile(dir / "l.txt"), "");
    EXPECT_EQ(readFile(dir / "l.csv"), "email\r\n");
}

// The ResultList, filled in one pass, is saved in the order its addresses were appended.
TEST(SaveList, TakesTheHarvestedListAsItIs) {
    const tavro::test::ScratchDir dir;
    tavro::ResultList list;
    list.beginPass();
    list.append("one@example.org");
    list.append("two@example.org");
    list.endPass();
    tavro::saveList(list, dir / "l.txt");
    EXPECT_EQ(readFile(dir / "l.txt"), "one@example.org\ntwo@example.org\n");
}

// More than one write's worth, so the pieces must follow each other in order.
TEST(SaveList, RoundTripsALongListThroughReading) {
    const tavro::test::ScratchDir dir;
    // The four mixed addresses plus 20000 generated ones, read back in the same order.
    Strings addresses = kAddresses;
    for (int i = 0; i < 20000; ++i) {
        addresses.push_back("user" + std::to_string(i) + "@example.org");
    }
    tavro::saveList(addresses, dir / "l.txt");
    EXPECT_EQ(tavro::readList(dir / "l.txt"), addresses);
}

// The new, shorter content leaves no tail of the old one, and only l.txt remains in the folder.
TEST(SaveList, ReplacesAnOlderFile) {
    const tavro::test::ScratchDir dir;
    writeFile(dir / "l.txt", "a much longer old list than the new one\nold@example.org\n");
    tavro::saveList(Strings{"new@example.org"}, dir / "l.txt");
    EXPECT_EQ(readFile(dir / "l.txt"), "new@example.org\n");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"l.txt"});
}

struct UmaskCase {
    mode_t umask;
    mode_t expected;
};

class UserSave : public testing::TestWithParam<UmaskCase> {};

// A saved file gets 0666 less the umask; with 022 that is 0644.
TEST_P(UserSave, GetsTheUsualPermissionsLessTheUmask) {
    const tavro::test::ScratchDir dir;
    const ScopedUmask mask(GetParam().umask);
    tavro::saveList(kAddresses, dir / "l.txt");
    EXPECT_EQ(permissionsOf(dir / "l.txt"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Umasks, UserSave,
                         testing::Values(UmaskCase{022, 0644}, UmaskCase{077, 0600},
                                         UmaskCase{0, 0666}, UmaskCase{002, 0664}),
                         [](const testing::TestParamInfo<UmaskCase>& param) {
                             // The umask's three octal digits after "Umask0": 022 is 18, 18/8/8 is
                             // 0, 18/8%8 is 2 and 18%8 is 2, giving Umask0022.
                             return "Umask0" + std::to_string(param.param.umask / 8 / 8) +
                                    std::to_string(param.param.umask / 8 % 8) +
                                    std::to_string(param.param.umask % 8);
                         });

// Each of these fails for root too: permission bits would not stop it.
class FailedSave : public testing::Test {
  protected:
    // Each test starts with an old list in place, to prove that a failed save leaves it whole.
    void SetUp() override { writeFile(dir_ / "l.txt", kOld); }

    // The folder holds what it held before the save and the old list is whole.
    void expectUntouched(const std::set<std::string>& names) {
        // Comparing the full set of names also catches a temporary file left behind.
        EXPECT_EQ(namesIn(dir_.path()), names);
        EXPECT_EQ(readFile(dir_ / "l.txt"), kOld);
    }

    const std::string kOld = "old@example.org\n";
    tavro::test::ScratchDir dir_;
};

// The message ends in the system's text for the error, here a missing parent folder.
TEST_F(FailedSave, InAMissingFolderNamesTheFileAndTheReason) {
    const fs::path path = dir_ / "missing" / "l.txt";
    EXPECT_EQ(errorOf([&] { tavro::saveList(kAddresses, path); }),
              "Cannot save " + path.string() + ": No such file or directory");
    expectUntouched({"l.txt"});
}

TEST_F(FailedSave, UnderAFileNamesTheFileAndTheReason) {
    const fs::path path = dir_ / "l.txt" / "inner.txt";
    EXPECT_EQ(errorOf([&] { tavro::saveList(kAddresses, path); }),
              "Cannot save " + path.string() + ": Not a directory");
    expectUntouched({"l.txt"});
}

// The new file is written in full and only its renaming fails.
TEST_F(FailedSave, OverAFolderLeavesNoTemporaryBehind) {
    // The folder is not empty, so putting the finished file in its place fails; only the start of
    // the message is checked.
    fs::create_directory(dir_ / "taken.txt");
    writeFile(dir_ / "taken.txt" / "inside", "x");
    const std::string error = errorOf([&] { tavro::saveList(kAddresses, dir_ / "taken.txt"); });
    EXPECT_EQ(error.rfind("Cannot save " + (dir_ / "taken.txt").string() + ": ", 0), 0u) << error;
    expectUntouched({"l.txt", "taken.txt"});
    EXPECT_EQ(readFile(dir_ / "taken.txt" / "inside"), "x");
}

// The file size limit stops the writing halfway: a full disk looks the same to the writer.
TEST_F(FailedSave, WhenWritingStopsHalfwayLeavesTheOldListWhole) {
    // The list takes more than 32 bytes, so the write stops partway.
    constexpr rlim_t kLimit = 32;  // bytes: less than the list takes
    rlimit oldLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // With SIGXFSZ ignored, passing the limit makes the write fail with "File too large" instead
    // of ending the test process. Only the soft limit is lowered, and both limit and handler are
    // restored before any check runs.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = oldLimit;
    limit.rlim_cur = kLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string error = errorOf([&] { tavro::saveList(kAddresses, dir_ / "l.txt"); });
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, "Cannot save " + (dir_ / "l.txt").string() + ": File too large");
    expectUntouched({"l.txt"});
}

TEST_F(FailedSave, WhenTheListFailsLeavesTheOldListWhole) {
    // The source hands one address to the sink and then throws. The exception leaves saveList as a
    // runtime_error and the old file survives.
    const tavro::AddressSource failing = [](const tavro::AddressSink& sink) {
        sink("first@example.org");
        throw std::runtime_error("the list went away");
    };
    EXPECT_THROW(tavro::saveList(failing, dir_ / "l.txt"), std::runtime_error);
    expectUntouched({"l.txt"});
}

// Empty lines and lines of only whitespace are dropped, surrounding spaces and a trailing '\r' are
// trimmed, and a last line without '\n' still counts.
TEST(ReadList, SkipsEmptyLinesAndToleratesCarriageReturns) {
    const tavro::test::ScratchDir dir;
    writeFile(dir / "l.txt", "\na@x.org\r\n\r\n  b@x.org \n\t\nc@x.org");
    EXPECT_EQ(tavro::readList(dir / "l.txt"), (Strings{"a@x.org", "b@x.org", "c@x.org"}));
}

// A missing file gives nullopt and an empty file an empty list, while a folder, or a path under a
// file, throws with the reason.
TEST(ReadList, TellsAMissingFileFromAnUnreadableOne) {
    const tavro::test::ScratchDir dir;
    EXPECT_EQ(tavro::readList(dir / "none.txt"), std::nullopt);
    writeFile(dir / "empty.txt", "");
    EXPECT_EQ(tavro::readList(dir / "empty.txt"), Strings{});
    fs::create_directory(dir / "folder.txt");
    EXPECT_EQ(errorOf([&] { (void)tavro::readList(dir / "folder.txt"); }),
              "Cannot read " + (dir / "folder.txt").string() + ": Is a directory");
    EXPECT_EQ(errorOf([&] { (void)tavro::readList(dir / "empty.txt" / "x"); }),
              "Cannot read " + (dir / "empty.txt" / "x").string() + ": Not a directory");
}

struct StateCase {
    const char* name;
    std::optional<std::string> stateHome;  // "./x" stands for x in the scratch folder
    const char* expected;                  // in the scratch folder, which is HOME
};

class LastListPath : public testing::TestWithParam<StateCase> {};

// HOME points at the scratch folder, so the fallback lands there; a stateHome starting with "./"
// is rewritten to an absolute path inside it.
TEST_P(LastListPath, FollowsXdgStateHome) {
    const tavro::test::ScratchDir dir;
    const ScopedVariable home("HOME", dir.path().string());
    std::optional<std::string> state = GetParam().stateHome;
    if (state && state->rfind("./", 0) == 0) {
        state = (dir / state->substr(2)).string();
    }
    const ScopedVariable stateHome("XDG_STATE_HOME", state);
    EXPECT_EQ(tavro::lastListPath(), dir / GetParam().expected);
}

// Only an absolute XDG_STATE_HOME is used; unset, empty or relative values all fall back to
// HOME/.local/state.
INSTANTIATE_TEST_SUITE_P(
    Variables, LastListPath,
    testing::Values(StateCase{"Set", "./state", "state/tavro/last-list.txt"},
                    StateCase{"Unset", std::nullopt, ".local/state/tavro/last-list.txt"},
                    StateCase{"Empty", "", ".local/state/tavro/last-list.txt"},
                    StateCase{"Relative", "state", ".local/state/tavro/last-list.txt"}),
    [](const testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

// Even under umask 022 the file comes out 0600 and the created tavro and .local folders 0700;
// saving again keeps 0600.
TEST(LastList, IsTheUsersAloneFolderAndFileAlike) {
    const tavro::test::ScratchDir dir;
    const ScopedVariable home("HOME", dir.path().string());
    const ScopedVariable stateHome("XDG_STATE_HOME", std::nullopt);
    const ScopedUmask mask(022);
    tavro::saveLastList(kAddresses);
    const fs::path path = dir / ".local/state/tavro/last-list.txt";
    EXPECT_EQ(tavro::readList(path), kAddresses);
    EXPECT_EQ(permissionsOf(path), 0600);
    EXPECT_EQ(permissionsOf(dir / ".local/state/tavro"), 0700);
    EXPECT_EQ(permissionsOf(dir / ".local"), 0700);
    tavro::saveLastList(Strings{"again@example.org"});
    EXPECT_EQ(tavro::readList(path), Strings{"again@example.org"});
    EXPECT_EQ(permissionsOf(path), 0600);
}

// A regular file where XDG_STATE_HOME points makes creating the folder fail, and the message names
// that folder rather than the list file.
TEST(LastList, NamesTheFolderItCannotCreate) {
    const tavro::test::ScratchDir dir;
    writeFile(dir / "state", "a file where the folder should be");
    const ScopedVariable stateHome("XDG_STATE_HOME", (dir / "state").string());
    EXPECT_EQ(errorOf([] { tavro::saveLastList(kAddresses); }),
              "Cannot create the folder " + (dir / "state").string() + ": Not a directory");
}

}  // namespace
