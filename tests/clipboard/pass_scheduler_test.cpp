// When captured clipboard texts are harvested: the 100 ms wait from the change, the newest text
// only, changes still being read, changes without text, and a list that is busy.

#include <gtest/gtest.h>

#include "tests/clipboard/script.h"

namespace tavro::test {
namespace {

using Events = std::vector<std::string>;

// Each row runs on a fresh rig whose clock starts at 0, and every event time below is in that
// clock's milliseconds.
class PassSchedulerTest : public ClipboardScriptTest {};

// The whole list of events must match, so an extra pass, a missing one or a pass at another
// millisecond fails the row.
TEST_P(PassSchedulerTest, StartsThePassesItMust) {
    playAndCheck();
}

// Tracing the first row: a change at 0 is answered at 20, a second change at 99 restarts the wait,
// so its pass falls at 99 + 100 = 199; splitting the last wait into 99 and 1 shows nothing fires
// at 198. In APassDueDuringAnotherWaitsForItsEnd, b's change at 100 would be due at 200, but a's
// pass holds the list until endPass at 500, so b passes at 500. In
// AChangeDuringAPassKeepsItsOwnWait the list is freed at 150, yet b still waits for 200.
const ScriptCase kCases[] = {
    {"ATextWaits100MsFromItsChange",
     {},
     {change(), wait(20), text("a@x.org"), wait(79), change(), text("a@x.org"), wait(99), wait(1)},
     Events{"pass a@x.org at 199"}},
    {"OfTwoTextsWithinTheWaitOnlyTheNewerIsHarvested",
     {},
     {change(), text("a@x.org"), wait(30), change(), text("b@x.org"), wait(500)},
     Events{"pass b@x.org at 130"}},
    {"ATextReadSlowerThanTheWaitIsHarvestedAtOnce",
     {},
     {change(), wait(150), text("a@x.org"), wait(0)},
     Events{"pass a@x.org at 150"}},
    {"AChangeStillBeingReadHoldsThePendingPass",
     {},
     {change(), text("a@x.org"), wait(30), change(), wait(300), text("b@x.org"), wait(0)},
     Events{"pass b@x.org at 330"}},
    {"AnOlderReadDoesNotReleaseThePendingPass",
     {},
     {change(), wait(10), change(), olderText("a@x.org"), wait(300), text("b@x.org"), wait(0)},
     Events{"pass b@x.org at 310"}},
    {"AChangeWithoutTextHandsThePendingTextBack",
     {},
     {change(), text("a@x.org"), wait(30), change(), noText(), wait(500)},
     Events{"pass a@x.org at 130"}},
    {"SecretContentHandsThePendingTextBack",
     {},
     {change(), text("a@x.org"), wait(30), change(), secret(), wait(500)},
     Events{"pass a@x.org at 130"}},
    {"AnUnansweredReadHandsThePendingTextBack",
     {},
     {change(), text("a@x.org"), wait(30), change(), wait(5000), unanswered(), wait(0)},
     Events{"pass a@x.org at 5030"}},
    {"ContentWithoutTextAloneStartsNothing",
     {},
     {change(), noText(), change(), secret(), change(), unanswered(), wait(500)},
     Events{}},
    {"AnEmptyTextRestoresTheWindowAndStartsNoPass",
     {},
     {change(), wait(10), text(""), wait(500)},
     Events{"restore at 10"}},
    {"AnEmptyTextLeavesThePendingTextToItsPass",
     {},
     {change(), text("a@x.org"), wait(30), change(), text(""), wait(500)},
     Events{"restore at 30", "pass a@x.org at 130"}},
    {"APassDueDuringAnotherWaitsForItsEnd",
     {},
     {change(), text("a@x.org"), wait(100), change(), text("b@x.org"), wait(400), endPass(),
      wait(500)},
     Events{"pass a@x.org at 100", "pass b@x.org at 500"}},
    {"OnlyTheNewestTextArrivedDuringAPassIsHarvestedAfterIt",
     {},
     {change(), text("a@x.org"), wait(100), change(), text("b@x.org"), wait(200), change(),
      text("c@x.org"), wait(200), endPass(), endPass(), wait(500)},
     Events{"pass a@x.org at 100", "pass c@x.org at 500"}},
    {"AChangeDuringAPassKeepsItsOwnWait",
     {},
     {change(), text("a@x.org"), wait(100), change(), text("b@x.org"), wait(50), endPass(),
      wait(49), wait(1)},
     Events{"pass a@x.org at 100", "pass b@x.org at 200"}},
    {"ACommandHoldingTheListDelaysThePass",
     {},
     {claimList(), change(), text("a@x.org"), wait(300), endPass(), wait(500)},
     Events{"pass a@x.org at 300"}},
};

// caseName names each instance after its row, so a failing script is reported by its name.
INSTANTIATE_TEST_SUITE_P(Scripts, PassSchedulerTest, testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace tavro::test
