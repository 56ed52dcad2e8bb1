#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "tests/desktop/x_session.h"
#include "tests/keeper/keeper_run.h"
#include "tests/keeper/private_display.h"
#include "tests/keeper/x_clipboard.h"

namespace tavro::keeper_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartPatience = 10s;  // generous: under the sanitizers starting is slow
constexpr auto kPromptExit = 1s;      // how soon it leaves once another program copies

// Non-ASCII letters inside Latin-1 (ü, ß, ö), beyond it (€, 東京) and an address among them.
const std::string kMixed = "Grüße an jörg@bücher.de: 5 € für 東京\n";
const std::string kMixedInLatin1 =
    "Gr\xFC\xDF"
    "e an j\xF6rg@b\xFC"
    "cher.de: 5 ? f\xFCr ??\n";
const std::string kLatin1Only = "Grüße, jörg@bücher.de";
const std::string kLatin1OnlyBytes =
    "Gr\xFC\xDF"
    "e, j\xF6rg@b\xFC"
    "cher.de";

// A text of `size` bytes of ASCII and two-byte letters with lines of varying length, the same
// for every run.
std::string largeText(std::size_t size) {
    std::mt19937 random(7);
    std::string text;
    text.reserve(size + 2);
    while (text.size() < size) {
        const auto draw = random() % 64;
        if (draw == 0) {
            text.push_back('\n');
        } else if (draw == 1) {
            text.append("é");
        } else {
            text.push_back(static_cast<char>('a' + draw % 26));
        }
    }
    text.resize(size);
    if ((static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) {
        text.back() = 'z';  // no letter cut in half at the end
    }
    return text;
}

class ClipboardKeeper : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        try {
            display_ = new PrivateDisplay();
        } catch (const std::exception& error) {
            startError_ = error.what();
        }
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(display_, nullptr) << "no X server: " << startError_; }

    // Starts the keeper with `text` and waits until it holds the clipboard.
    std::unique_ptr<KeeperRun> keep(const std::string& text) {
        auto keeper = std::make_unique<KeeperRun>(text, display_->name());
        std::string printed;
        EXPECT_TRUE(keeper->waitForOutputEnd(kStartPatience, printed)) << keeper->ending();
        EXPECT_EQ(printed, "");
        EXPECT_EQ(clipboardOwnerPid(display_->name()), keeper->pid()) << keeper->errors();
        return keeper;
    }

    [[nodiscard]] static std::optional<std::string> read(const std::string& target) {
        return readClipboard(display_->name(), target);
    }

    static inline PrivateDisplay* display_ = nullptr;
    static inline std::string startError_;
};

struct FormCase {
    const char* name;
    const char* target;
    const std::string* text;
    const std::string* expected;
};

class ClipboardKeeperForms : public ClipboardKeeper,
                             public testing::WithParamInterface<FormCase> {};

TEST_P(ClipboardKeeperForms, HandsTheTextOutInTheFormAskedFor) {
    const auto keeper = keep(*GetParam().text);
    EXPECT_EQ(read(GetParam().target), *GetParam().expected);
}

// TEXT comes in Latin-1 when nothing is lost that way, else in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Targets, ClipboardKeeperForms,
    testing::Values(FormCase{"Utf8String", "UTF8_STRING", &kMixed, &kMixed},
                    FormCase{"MimeUtf8", "text/plain;charset=utf-8", &kMixed, &kMixed},
                    FormCase{"StringBeyondLatin1", "STRING", &kMixed, &kMixedInLatin1},
                    FormCase{"TextBeyondLatin1", "TEXT", &kMixed, &kMixed},
                    FormCase{"StringInLatin1", "STRING", &kLatin1Only, &kLatin1OnlyBytes},
                    FormCase{"TextInLatin1", "TEXT", &kLatin1Only, &kLatin1OnlyBytes}),
    [](const testing::TestParamInfo<FormCase>& param) { return std::string(param.param.name); });

TEST_F(ClipboardKeeper, OffersItsFormsAndRefusesOthers) {
    const auto keeper = keep("anna@example.org");
    EXPECT_EQ(read("TARGETS"),
              "TARGETS\nTIMESTAMP\nUTF8_STRING\ntext/plain;charset=utf-8\nTEXT\nSTRING\n");
    EXPECT_EQ(read("image/png"), std::nullopt);
    EXPECT_EQ(read("MULTIPLE"), std::nullopt);
    // Still serving after a refusal.
    EXPECT_EQ(read("UTF8_STRING"), "anna@example.org");
}

// Far more than one request can carry: it goes in pieces, and every byte arrives in order.
TEST_F(ClipboardKeeper, HandsALargeTextOutWhole) {
    const std::string text = largeText(5 << 20);
    const auto keeper = keep(text);
    const std::optional<std::string> readBack = read("UTF8_STRING");
    ASSERT_TRUE(readBack.has_value());
    EXPECT_EQ(readBack->size(), text.size());
    EXPECT_TRUE(*readBack == text) << "the text came back changed";
    const std::optional<std::string> latin1 = read("STRING");
    ASSERT_TRUE(latin1.has_value());
    EXPECT_EQ(latin1->size(), text.size() - std::count(text.begin(), text.end(), '\xA9'));
}

TEST_F(ClipboardKeeper, ServesOthersWhileAReaderOfPiecesStalls) {
    const std::string text = largeText(1 << 20);
    const auto keeper = keep(text);
    StalledReader stalled(display_->name());
    ASSERT_TRUE(stalled.askAndStall());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(read("UTF8_STRING") == text);
    EXPECT_TRUE(read("text/plain;charset=utf-8") == text);
    // Well below the patience granted to each step of the stalled transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST_F(ClipboardKeeper, LeavesAsSoonAsAnotherProgramCopies) {
    const auto keeper = keep("anna@example.org");
    copyWithXclip(display_->name(), "bert@example.org");
    EXPECT_TRUE(keeper->waitForExit(kPromptExit)) << keeper->ending();
    EXPECT_EQ(keeper->ending(), "exit status 0");
    EXPECT_EQ(keeper->errors(), "");
    EXPECT_EQ(read("UTF8_STRING"), "bert@example.org");
}

TEST_F(ClipboardKeeper, RunsInASessionOfItsOwn) {
    const auto keeper = keep("anna@example.org");
    EXPECT_EQ(::getsid(keeper->pid()), keeper->pid());
    EXPECT_NE(::getsid(keeper->pid()), ::getsid(0));
}

TEST(ClipboardKeeperEnd, LeavesWhenTheDisplayCloses) {
    PrivateDisplay display;
    KeeperRun keeper("anna@example.org", display.name());
    std::string printed;
    ASSERT_TRUE(keeper.waitForOutputEnd(kStartPatience, printed));
    EXPECT_FALSE(keeper.waitForExit(200ms));
    display.close();
    EXPECT_TRUE(keeper.waitForExit(5s)) << keeper.ending();
    EXPECT_EQ(keeper.ending(), "exit status 0");
}

struct FailureCase {
    const char* name;
    std::string text;
    std::optional<std::string> display;
    const char* reason;  // what the line says after the program's name
};

class ClipboardKeeperFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ClipboardKeeperFailure, SaysWhyOnOneLineAndEndsWithStatus1) {
    KeeperRun keeper(GetParam().text, GetParam().display);
    ASSERT_TRUE(keeper.waitForExit(kStartPatience)) << "still running";
    EXPECT_EQ(keeper.ending(), "exit status 1");
    EXPECT_EQ(keeper.errors(), std::string("tavro-clipboard-keeper: ") + GetParam().reason + "\n");
}

// No server listens on display 4999 here: the test's own servers take free numbers from 0 on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardKeeperFailure,
    testing::Values(
        FailureCase{"NoDisplay", "anna@example.org", std::nullopt,
                    "no display: DISPLAY is not set"},
        FailureCase{"EmptyDisplay", "anna@example.org", "", "no display: DISPLAY is not set"},
        FailureCase{"DeadDisplay", "anna@example.org", ":4999", "cannot open the display :4999"},
        FailureCase{"EmptyText", "", ":4999", "nothing to keep: standard input was empty"}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tavro::keeper_test
