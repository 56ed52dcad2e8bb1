// Which texts the watcher lets through to a pass: the program's own copy and the text found at
// start-up only come back unharvested right after the program put them away.

#include <gtest/gtest.h>

#include "tests/clipboard/script.h"

namespace tavro::test {
namespace {

using Events = std::vector<std::string>;

class TextsComingBackTest : public ClipboardScriptTest {};

TEST_P(TextsComingBackTest, AreHarvestedOnlyWhenCopiedAnew) {
    playAndCheck();
}

const ScriptCase kCases[] = {
    {"AClipboardManagerHandingBackTheOwnCopyIsIgnored",
     {},
     {ownCopy("a@x.org, "), wait(50), change(), text("a@x.org, "), wait(500)},
     Events{}},
    {"TheOwnCopyCopiedAgainLaterIsHarvested",
     {},
     {ownCopy("a@x.org, "), wait(5000), change(), text("a@x.org, "), wait(500)},
     Events{"pass a@x.org,  at 5100"}},
    {"TheOwnCopyAfterAnotherTextIsHarvested",
     {},
     {ownCopy("a@x.org, "), wait(50), change(), text("b@x.org"), wait(200), endPass(), change(),
      text("a@x.org, "), wait(200)},
     Events{"pass b@x.org at 150", "pass a@x.org,  at 350"}},
    {"AnotherTextRightAfterTheOwnCopyIsHarvested",
     {},
     {ownCopy("a@x.org, "), wait(50), change(), text("c@x.org"), wait(500)},
     Events{"pass c@x.org at 150"}},
    {"TheStartUpTextPutBackByAClipboardManagerIsIgnored",
     "old@x.org",
     {wait(20), change(), text("old@x.org"), wait(500)},
     Events{}},
    {"TheStartUpTextCopiedLaterIsHarvested",
     "old@x.org",
     {wait(5000), change(), text("old@x.org"), wait(500)},
     Events{"pass old@x.org at 5100"}},
    {"AnotherTextRightAfterStartUpIsHarvested",
     "old@x.org",
     {wait(20), change(), text("new@x.org"), wait(500)},
     Events{"pass new@x.org at 120"}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, TextsComingBackTest, testing::ValuesIn(kCases), caseName);

// While watching is paused nothing copied is harvested, not even once it resumes; a copy
// made before the pause still is.
class PausedWatchingTest : public ClipboardScriptTest {};

TEST_P(PausedWatchingTest, HarvestsOnlyWhatWasCopiedWhileWatching) {
    playAndCheck();
}

const ScriptCase kPauseCases[] = {
    {"ACopyWhilePausedIsNotHarvestedEvenAfterResuming",
     {},
     {pause(), change(), text("a@x.org"), wait(500), resume(), wait(500)},
     Events{}},
    {"AReadUnderWayWhenPausedCapturesNothing",
     {},
     {change(), pause(), text("a@x.org"), wait(500)},
     Events{}},
    {"ACopyAfterResumingIsHarvested",
     {},
     {pause(), change(), text("a@x.org"), wait(50), resume(), change(), text("b@x.org"), wait(500)},
     Events{"pass b@x.org at 150"}},
    {"ACopyCapturedBeforeThePauseIsStillHarvested",
     {},
     {change(), text("a@x.org"), pause(), wait(500)},
     Events{"pass a@x.org at 100"}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, PausedWatchingTest, testing::ValuesIn(kPauseCases), caseName);

// What is copied while paused (a password, say) is not even read.
TEST(ClipboardWatcherTest, APausedWatcherDoesNotReadTheClipboard) {
    FakePassTimer timer;
    auto* reader = new ScriptedClipboardReader;
    ClipboardWatcher watcher(nullptr, std::unique_ptr<ClipboardReader>(reader), timer);
    watcher.startWithEmptyClipboard();
    reader->answer({ClipboardContent::Kind::NoText, {}});
    watcher.setPaused(true);
    watcher.noticeChange();
    EXPECT_EQ(reader->requests(), 1u);  // the start-up read only
    watcher.setPaused(false);
    watcher.noticeChange();
    EXPECT_EQ(reader->requests(), 2u);
}

// Nothing is heard before the start-up read has answered and the clipboard is emptied.
TEST(ClipboardWatcherTest, ListensOnlyOnceStartUpHasEmptiedTheClipboard) {
    FakePassTimer timer;
    auto* reader = new ScriptedClipboardReader;
    ClipboardWatcher watcher(nullptr, std::unique_ptr<ClipboardReader>(reader), timer);
    int changes = 0;
    QObject::connect(&watcher, &ClipboardWatcher::clipboardChanged, [&] { ++changes; });
    watcher.startWithEmptyClipboard();
    watcher.noticeChange();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(reader->requests(), 1u);
    reader->answer({ClipboardContent::Kind::NoText, {}});
    watcher.noticeChange();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reader->requests(), 2u);
}

}  // namespace
}  // namespace tavro::test

namespace tavro::test {
namespace {

// A long text is known by samples of it, so that recognising it costs little.
TEST(TextFingerprintTest, TellsTextsApartByTheirSizeAndContent) {
    const std::string longText(3 << 20, 'a');
    std::string edited = longText;
    edited.front() = 'b';
    EXPECT_EQ(TextFingerprint::of(longText), TextFingerprint::of(std::string(longText)));
    EXPECT_NE(TextFingerprint::of(longText), TextFingerprint::of(edited));
    EXPECT_NE(TextFingerprint::of(longText), TextFingerprint::of(longText + "a"));
    EXPECT_NE(TextFingerprint::of("a@x.org"), TextFingerprint::of("b@x.org"));
}

}  // namespace
}  // namespace tavro::test
