// Clipboard owners that quit or stop answering while TAVRO reads from them, on a real X server:
// the program keeps its list, keeps answering the window system and harvests the next copy.

#include <gtest/gtest.h>

#include <iostream>
#include <thread>

#include "tests/desktop/x_session.h"
#include "tests/hostile/clipboard_owner.h"
#include "tests/hostile/ping_probe.h"
#include "tests/hostile/session_test.h"
#include "tests/hostile/tavro_app.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tavro::hostile;
using tavro::desktop::eventually;

// Longer than any wait the program may spend on one silent owner.
constexpr auto kRecovery = 20s;
// The window answers every ping within this, whatever the clipboard's owner does: a window
// that has not answered for a second looks hung to the window manager.
constexpr auto kAnswered = 500ms;
// A copy made while an older one is being read is harvested within this: the older read is
// given up at once.
constexpr auto kPromptly = 5s;

// A text that travels in several pieces; the first piece holds an address of its own, which
// must not be listed when the transfer breaks off.
std::string piecewiseText() {
    std::string text = "partial@example.com ";
    text.append(2u << 20, 'x');
    return text + " whole@example.com\n";
}

class ClipboardPartnerTest : public SessionTest<> {
  protected:
    void startWithTwoAddresses() {
        tavro_ = std::make_unique<TavroApp>(*session_, dir_ / "trace");
        copyText("a1@example.com b2@example.com");
        ASSERT_TRUE(tavro_->waitForPasses(1, 10s)) << tavro_->trace().text();
        ASSERT_EQ(tavro_->trace().countLine(), 2);
    }
    // Copies one more address on top of the two listed and waits until a pass has listed it.
    void copyLaterAndWaitForItsHarvest() {
        copyText("later@example.org");
        ASSERT_TRUE(eventually(
            [&] {
                const auto& passes = tavro_->trace().passes();
                return passes.size() >= 2 && passes.back().listed == 3;
            },
            kRecovery))
            << tavro_->trace().text();
    }
    void copyText(const std::string& text) {
        copyWithXclip(*session_, writeFile("copied" + std::to_string(++copies_), text));
    }
    // Has `owner` take the clipboard with `text` and returns as soon as the program has captured
    // it, watching closely: a next copy then comes well within the text's 100 ms wait for its
    // pass. (Once the owner has served it, the program may still be reading it: a change then
    // gives that read up.)
    void copyAndWaitUntilCaptured(ClipboardOwner& owner, const std::string& text) {
        const std::size_t before = captures();
        owner.own(text);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (captures() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(owner.served(), 1);
        ASSERT_EQ(captures(), before + 1) << tavro_->trace().text();
    }
    std::size_t captures() {
        const std::string& trace = tavro_->trace().text();
        std::size_t count = 0;
        for (std::size_t at = trace.find(kCaptured); at != std::string::npos;
             at = trace.find(kCaptured, at + 1)) {
            ++count;
        }
        return count;
    }

    static constexpr const char* kCaptured = "tavro: captured ";
    std::unique_ptr<TavroApp> tavro_;
    int copies_ = 0;
};

struct Fault {
    const char* name;
    std::string text;
    Conduct conduct;
    bool quitsAtOnce;  // quits right after taking the clipboard
    TextForm form = TextForm::Utf8;
};

class OwnerFaultTest : public ClipboardPartnerTest, public testing::WithParamInterface<Fault> {};

TEST_P(OwnerFaultTest, KeepsTheListStaysResponsiveAndHarvestsTheNextCopy) {
    const Fault& fault = GetParam();
    startWithTwoAddresses();
    PingProbe probe(display(), tavro_->window());
    ClipboardOwner owner(display());
    const int changesBefore = tavro_->trace().changes();
    owner.own(fault.text, fault.conduct, Marking::Plain, fault.form);
    if (fault.quitsAtOnce) {
        owner.quit();
    }
    ASSERT_TRUE(eventually([&] { return tavro_->trace().changes() > changesBefore; }, kRecovery));
    std::this_thread::sleep_for(300ms);
    const auto copied = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(copyLaterAndWaitForItsHarvest());
    const auto harvested = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - copied);
    // The ping in flight when the program answered again is over by now.
    std::this_thread::sleep_for(200ms);
    const auto blocked = probe.longestWait();
    std::cout << "[ figures  ] " << fault.name << ": longest ping wait " << blocked.count()
              << " ms over " << probe.answered() << " pings; the next copy harvested after "
              << harvested.count() << " ms\n";
    EXPECT_LT(blocked, kAnswered);
    EXPECT_EQ(tavro_->trace().passes().size(), 2u) << tavro_->trace().text();
    EXPECT_EQ(tavro_->copyWholeList(), "a1@example.com, b2@example.com, later@example.org, ");
    EXPECT_TRUE(tavro_->running());
}

INSTANTIATE_TEST_SUITE_P(
    Owners, OwnerFaultTest,
    testing::Values(Fault{"QuitsRightAfterCopying", "gone@example.com", Conduct::Serve, true},
                    Fault{"NeverAnswers", "unanswered@example.com", Conduct::NeverAnswer, false},
                    Fault{"GoesSilentAfterOnePiece", piecewiseText(), Conduct::OnePieceThenSilent,
                          false},
                    Fault{"QuitsInTheMiddleOfAPiecewiseTransfer", piecewiseText(),
                          Conduct::OnePieceThenQuit, false},
                    Fault{"OffersOnlyLatin1AndNeverSendsItsPieces", "Jos\xe9 <jose@example.com>",
                          Conduct::AnnounceOnly, false, TextForm::Latin1}),
    [](const testing::TestParamInfo<Fault>& row) { return row.param.name; });

// The first text is read at once and waits for its pass; the second comes within that wait but
// takes longer than it to read. Only the newer text is harvested.
TEST_F(ClipboardPartnerTest, OfTwoTextsCopiedInQuickSuccessionOnlyTheNewerIsHarvested) {
    startWithTwoAddresses();
    ClipboardOwner first(display());
    ClipboardOwner second(display());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitUntilCaptured(first, "first@example.com"));
    second.own("second@example.com " + std::string(2u << 20, 'x') + "\n", Conduct::SlowPieces);
    ASSERT_TRUE(eventually([&] { return second.served() == 1; }, kRecovery));
    ASSERT_TRUE(tavro_->waitForPasses(2, kRecovery)) << tavro_->trace().text();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(tavro_->trace().passes().size(), 2u) << tavro_->trace().text();
    EXPECT_EQ(tavro_->copyWholeList(), "a1@example.com, b2@example.com, second@example.com, ");
}

// A change that brings no text leaves the text before it to its pass, however long the look at
// that change takes.
TEST_F(ClipboardPartnerTest, ATextWaitingForItsPassIsHarvestedWhenTheNextChangeBringsNoText) {
    startWithTwoAddresses();
    ClipboardOwner first(display());
    ClipboardOwner second(display());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitUntilCaptured(first, "first@example.com"));
    second.own("unanswered@example.com", Conduct::NeverAnswer);
    ASSERT_TRUE(tavro_->waitForPasses(2, kRecovery)) << tavro_->trace().text();
    EXPECT_EQ(tavro_->copyWholeList(), "a1@example.com, b2@example.com, first@example.com, ");
}

TEST_F(ClipboardPartnerTest, ContentMarkedSecretIsNotHarvested) {
    startWithTwoAddresses();
    ClipboardOwner owner(display());
    owner.own("shown@example.com");
    ASSERT_TRUE(tavro_->waitForPasses(2, 10s)) << tavro_->trace().text();
    EXPECT_EQ(tavro_->trace().countLine(), 3);

    const int changesBefore = tavro_->trace().changes();
    owner.own("hidden@example.com", Conduct::Serve, Marking::Secret);
    ASSERT_TRUE(eventually([&] { return tavro_->trace().changes() > changesBefore; }));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(tavro_->trace().passes().size(), 2u);
    EXPECT_EQ(owner.asked(), 0) << "the secret text itself was asked for";

    copyText("later@example.org");
    ASSERT_TRUE(tavro_->waitForPasses(3, 10s));
    EXPECT_EQ(tavro_->copyWholeList(),
              "a1@example.com, b2@example.com, shown@example.com, later@example.org, ");
}

// Old programs offer Latin-1 text only; the program converts it.
TEST_F(ClipboardPartnerTest, ATextOfferedOnlyInLatin1IsHarvested) {
    startWithTwoAddresses();
    ClipboardOwner owner(display());
    owner.own("Jos\xe9 <jose@example.com>", Conduct::Serve, Marking::Plain, TextForm::Latin1);
    ASSERT_TRUE(tavro_->waitForPasses(2, 10s)) << tavro_->trace().text();
    EXPECT_EQ(tavro_->trace().passes().back().bytes, 24u);  // the accented e in two bytes
    EXPECT_EQ(tavro_->copyWholeList(), "a1@example.com, b2@example.com, jose@example.com, ");
}

// A text that drips in, a byte every few seconds, would hold the reader for minutes: a newer
// copy gives its read up at once.
TEST_F(ClipboardPartnerTest, ACopyMadeWhileAnOwnerDripsItsTextIsHarvestedPromptly) {
    startWithTwoAddresses();
    ClipboardOwner dripping(display());
    dripping.own("dripping@example.com\n", Conduct::Drip);
    ASSERT_TRUE(eventually([&] { return dripping.asked() > 0; }, kRecovery));
    std::this_thread::sleep_for(3s);
    const auto copied = std::chrono::steady_clock::now();
    copyText("later@example.org");
    ASSERT_TRUE(tavro_->waitForPasses(2, kPromptly)) << tavro_->trace().text();
    std::cout << "[ figures  ] harvested "
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - copied)
                     .count()
              << " ms after the copy\n";
    EXPECT_EQ(tavro_->copyWholeList(), "a1@example.com, b2@example.com, later@example.org, ");
}

// Killing the reader's connection to the X server (as xkill does) costs one read: the program
// says so once, connects again and harvests the next copy.
TEST_F(ClipboardPartnerTest, AReaderWhoseConnectionIsKilledIsReplaced) {
    startWithTwoAddresses();
    ClipboardOwner owner(display());
    owner.own("unanswered@example.com", Conduct::NeverAnswer);
    xcb_window_t reader = XCB_WINDOW_NONE;
    ASSERT_TRUE(eventually(
        [&] { return (reader = owner.requestorUsing("TAVRO_CLIPBOARD_TEXT")) != XCB_WINDOW_NONE; },
        kRecovery));
    session_->run("xkill -id " + std::to_string(reader) + " > /dev/null");
    std::this_thread::sleep_for(300ms);
    ASSERT_NO_FATAL_FAILURE(copyLaterAndWaitForItsHarvest());
    const std::string& output = tavro_->trace().text();
    const std::string fault = "tavro: the clipboard reader lost its connection";
    const std::size_t line = output.find(fault);
    ASSERT_NE(line, std::string::npos) << output;
    EXPECT_EQ(output.find(fault, line + fault.size()), std::string::npos) << output;
    copyText("last@example.net");
    ASSERT_TRUE(tavro_->waitForPasses(3, kRecovery)) << tavro_->trace().text();
    EXPECT_EQ(tavro_->copyWholeList(),
              "a1@example.com, b2@example.com, later@example.org, last@example.net, ");
}

// The case with a clipboard manager that hands the copy back is among the desktop tests.
TEST_F(ClipboardPartnerTest, ItsOwnCopyIsNeverHarvestedWithoutAClipboardManager) {
    startWithTwoAddresses();
    const std::string copied = tavro_->copyWholeList();
    EXPECT_EQ(copied, "a1@example.com, b2@example.com, ");
    // Another program reading the copy changes nothing either.
    EXPECT_EQ(session_->run("xclip -selection clipboard -o"), copied);
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(tavro_->trace().passes().size(), 1u) << tavro_->trace().text();

    copyText("c3@example.com");
    ASSERT_TRUE(tavro_->waitForPasses(2, 10s));
    EXPECT_EQ(tavro_->trace().countLine(), 3);
}

}  // namespace
