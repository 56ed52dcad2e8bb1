#include "harvest/extract.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings candidatesOf(std::string_view text) {
    Strings found;
    tavro::CandidateScanner scanner(text);
    while (const auto candidate = scanner.next()) {
        found.emplace_back(*candidate);
    }
    return found;
}

Strings itemsOf(const tavro::ResultList& list) {
    Strings items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.emplace_back(list[i]);
    }
    return items;
}

Strings harvest(std::string_view text) {
    tavro::ResultList list;
    tavro::emailExtract(text, list);
    return itemsOf(list);
}

struct CutCase {
    int line;
    std::string_view text;
    Strings candidates;
};

// What the scan cuts around each at sign, before validation.
const CutCase kCutCases[] = {
    {__LINE__, "", {}},
    {__LINE__, "no at sign here", {}},
    {__LINE__, "jo@example.com", {"jo@example.com"}},
    {__LINE__, "@example.com", {"@example.com"}},
    {__LINE__, "write to jo@", {"jo@"}},
    {__LINE__, "@", {"@"}},
    // the last at sign never borrows the right part of the one before
    {__LINE__, "ab@cd.com jo@", {"ab@cd.com", "jo@"}},
    // two at signs without a right boundary between them: one candidate
    {__LINE__, "jo@ex@ample.com x", {"jo@ex@ample.com"}},
    // the right part ends at " ", ",", CR, TAB, LF, ";" and, as the last character, "."
    {__LINE__, "a@b c@d,e@f\rg@h\ti@j\nk@l;m@n", {"a@b", "c@d", "e@f", "g@h", "i@j", "k@l", "m@n"}},
    {__LINE__, "a@b.", {"a@b"}},
    {__LINE__, "a@b.c", {"a@b.c"}},
    {__LINE__, "a@b|c", {"a@b|c"}},
    {__LINE__, "a@b$c", {"a@b$c"}},
    // one dot before the boundary is dropped, also before a boundary that ends the text
    {__LINE__, "at jo@ex.com. next", {"jo@ex.com"}},
    {__LINE__, "at jo@ex.com.\r\n", {"jo@ex.com"}},
    {__LINE__, "at jo@ex.com.\n", {"jo@ex.com"}},
    {__LINE__, "at jo@ex.com. ", {"jo@ex.com"}},
    {__LINE__, "at jo@ex.com..", {"jo@ex.com"}},
    {__LINE__, "at jo@ex.com.. x", {"jo@ex.com."}},
    {__LINE__, "jo@. x", {"jo@"}},
    // the left part ends at " ", ",", CR, TAB, LF, "|", ";" and "$", never at a dot
    {__LINE__, "x y@z", {"y@z"}},
    {__LINE__, "x|y@z", {"y@z"}},
    {__LINE__, "x;y@z", {"y@z"}},
    {__LINE__, "x$y@z", {"y@z"}},
    {__LINE__, "x.y@z", {"x.y@z"}},
    {__LINE__, "mailto:y@z", {"mailto:y@z"}},
    {__LINE__, "\t\r\ny@z", {"y@z"}},
    // brackets after a boundary lose their first and last character, whatever it is
    {__LINE__, "Jo <jo@ex.com>", {"jo@ex.com"}},
    {__LINE__, " (jo@ex.com)", {"jo@ex.com"}},
    {__LINE__, " [jo@ex.com]", {"jo@ex.com"}},
    {__LINE__, " {jo@ex.com}", {"jo@ex.com"}},
    {__LINE__, " <jo@ex.com", {"jo@ex.co"}},
    {__LINE__, " <@", {""}},
    // at the start of the working text only "<" is stripped
    {__LINE__, "<jo@ex.com>", {"jo@ex.com"}},
    {__LINE__, "(jo@ex.com)", {"(jo@ex.com)"}},
    {__LINE__, "[jo@ex.com]", {"[jo@ex.com]"}},
    // ... and the working text starts anew after every candidate
    {__LINE__, "ab@cd.com,(ef@gh.org)", {"ab@cd.com", "(ef@gh.org)"}},
    {__LINE__, "ab@cd.com,<ef@gh.org>", {"ab@cd.com", "ef@gh.org"}},
    {__LINE__, "ab@cd.com, (ef@gh.org)", {"ab@cd.com", "ef@gh.org"}},
    // the scan resumes at the second character after the boundary
    {__LINE__, "ab@cd.com @ef.org", {"ab@cd.com"}},
    {__LINE__, "ab@cd.com x@ef.org", {"ab@cd.com", "x@ef.org"}},
    {__LINE__, "ab@cd.com @@ef.org", {"ab@cd.com", "@@ef.org"}},
    // the last character stripped with a bracket is a whole character
    {__LINE__, " <jo@ex.com\xC3\xA9", {"jo@ex.com"}},
    {__LINE__, " <jo@ex.com\xF0\x9F\x98\x80", {"jo@ex.com"}},
    {__LINE__, " <jo@ex.com\xE2\x82", {"jo@ex.com"}},  // a broken sequence counts as one
    {__LINE__, " <jo@ex.com\x82", {"jo@ex.com"}},      // so does a stray byte
    {__LINE__, " <jo@ex.com\xC3\xA9\xA9", {"jo@ex.com\xC3\xA9"}},
    {__LINE__, " <jo@ex.com\xE0\x80", {"jo@ex.com\xE0"}},  // an overlong start is no sequence
};

TEST(CandidateScannerTest, CutsOneCandidatePerAtSignItReaches) {
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(candidatesOf(c.text), c.candidates);
    }
}

TEST(CandidateScannerTest, CutsLongTextsWithoutBoundaries) {
    const std::string line(1 << 20, 'x');
    EXPECT_EQ(candidatesOf(line + "@" + line), Strings{line + "@" + line});
    EXPECT_EQ(candidatesOf(std::string(100000, '@')).size(), 1u);
    std::string spaced;
    for (int i = 0; i < 1000; ++i) {
        spaced += "@ ";
    }
    // An at sign right behind the previous candidate's boundary is never looked at.
    EXPECT_EQ(candidatesOf(spaced), Strings(500, "@"));
}

struct HarvestCase {
    int line;
    std::string_view text;
    Strings listed;
};

// Whole passes as a user sees them: the valid candidates, in order, without duplicates.
const HarvestCase kHarvestCases[] = {
    {__LINE__, "jo@example.com", {"jo@example.com"}},
    {__LINE__, "@example.com", {}},
    {__LINE__, "ab@cd.com jo@", {"ab@cd.com"}},
    {__LINE__,
     "a1@ex.com, b2@ex.org c3@ex.net\r\nd4@ex.io\te5@ex.de",
     {"a1@ex.com", "b2@ex.org", "c3@ex.net", "d4@ex.io", "e5@ex.de"}},
    {__LINE__, "Write to jo@example.com. Thanks", {"jo@example.com"}},
    {__LINE__, "Mail jo@example.com.\n", {"jo@example.com"}},
    {__LINE__, "Mail jo@example.com.", {"jo@example.com"}},
    {__LINE__, "Jo Doe <jo@example.com>", {"jo@example.com"}},
    {__LINE__, "<jo@example.com>", {"jo@example.com"}},
    {__LINE__,
     "Jo (jo@example.com)  [ann@example.org]  {bo@example.net}",
     {"jo@example.com", "ann@example.org", "bo@example.net"}},
    // a single blank before a bracket ends the candidate before it, so the bracket starts
    // the working text and stays
    {__LINE__, "Jo (jo@example.com) [ann@example.org] {bo@example.net}", {"jo@example.com"}},
    {__LINE__, "(jo@example.com)", {}},
    {__LINE__, "see <jo@example.com", {"jo@example.co"}},
    {__LINE__, "mailto:jo@example.com", {}},
    {__LINE__, "jo@ex@ample.com", {}},
    {__LINE__, "ab@cd.com;ef@gh.org", {"ab@cd.com", "ef@gh.org"}},
    {__LINE__, "tel;ab@cd.com cost$ef@gh.org x|ij@kl.net", {"ab@cd.com", "ef@gh.org", "ij@kl.net"}},
    {__LINE__, "first.last@cd.com", {"first.last@cd.com"}},
    {__LINE__, "café ab@cd.com", {"ab@cd.com"}},
    {__LINE__, "éab@cd.com", {}},
    {__LINE__, "\xFF@cd.com \xFE\xFF jo@ex.com \xC3(", {"jo@ex.com"}},
    {__LINE__, "jo@ex.com JO@EX.COM Jo@Ex.Com ann@ex.org ANN@ex.org", {"jo@ex.com", "ann@ex.org"}},
    {__LINE__, "JO@EX.COM jo@ex.com", {"JO@EX.COM"}},
};

TEST(EmailExtractTest, ListsTheValidCandidatesOnce) {
    for (const HarvestCase& c : kHarvestCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(harvest(c.text), c.listed);
    }
}

class RecordingObserver : public tavro::PassObserver {
  public:
    void appended(std::string_view address, std::size_t count) override {
        events.emplace_back(std::string(address) + " #" + std::to_string(count));
    }
    Strings events;
};

TEST(EmailExtractTest, ReportsEveryAppendBeforeDuplicatesGo) {
    tavro::ResultList list;
    RecordingObserver observer;
    const tavro::PassOutcome outcome =
        tavro::emailExtract("ab@cd.com x AB@CD.COM ef@gh.org", list, &observer);
    EXPECT_EQ(observer.events, (Strings{"ab@cd.com #1", "AB@CD.COM #2", "ef@gh.org #3"}));
    EXPECT_EQ(outcome.appended, 3u);
    EXPECT_TRUE(outcome.addedNew);
    EXPECT_EQ(itemsOf(list), (Strings{"ab@cd.com", "ef@gh.org"}));
}

TEST(EmailExtractTest, TellsWhetherAPassAddedAnAddressNotListedBefore) {
    tavro::ResultList list;
    EXPECT_TRUE(tavro::emailExtract("ab@cd.com", list).addedNew);

    const tavro::PassOutcome again = tavro::emailExtract("AB@cd.com ab@CD.com", list);
    EXPECT_EQ(again.appended, 2u);
    EXPECT_FALSE(again.addedNew);

    const tavro::PassOutcome nothing = tavro::emailExtract("no addresses at all", list);
    EXPECT_EQ(nothing.appended, 0u);
    EXPECT_FALSE(nothing.addedNew);

    EXPECT_TRUE(tavro::emailExtract("AB@CD.COM new@cd.com", list).addedNew);
    EXPECT_EQ(itemsOf(list), (Strings{"ab@cd.com", "new@cd.com"}));
}

// Stops once it has been asked `pollsBeforeStop` times.
class StoppingObserver : public tavro::PassObserver {
  public:
    explicit StoppingObserver(int pollsBeforeStop) : pollsLeft_(pollsBeforeStop) {}
    void appended(std::string_view address, std::size_t) override { seen.emplace_back(address); }
    bool stopRequested() override {
        ++polls;
        return pollsLeft_-- <= 0;
    }
    Strings seen;
    int polls = 0;

  private:
    int pollsLeft_;
};

// Four MiB of text without an at sign between two addresses.
std::string longText() {
    return "first@ex.org " + std::string(std::size_t{4} << 20, 'x') + " last@ex.org";
}

TEST(EmailExtractTest, TheObserverIsAskedAtLeastOncePerMebibyte) {
    tavro::ResultList list;
    StoppingObserver never(1000);
    const tavro::PassOutcome outcome = tavro::emailExtract(longText(), list, &never);
    EXPECT_GE(never.polls, 4);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(itemsOf(list), (Strings{"first@ex.org", "last@ex.org"}));
}

TEST(EmailExtractTest, AStoppedPassLeavesTheListAsItWas) {
    tavro::ResultList list;
    tavro::emailExtract("old@ex.org", list);
    StoppingObserver observer(1);
    const tavro::PassOutcome outcome = tavro::emailExtract(longText(), list, &observer);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.addedNew);
    EXPECT_EQ(observer.seen, Strings{"first@ex.org"});
    EXPECT_EQ(itemsOf(list), Strings{"old@ex.org"});
}

// The scanning half leaves the stopped pass to its caller, who may keep what it found.
TEST(EmailExtractTest, AStoppedScanLeavesThePassToItsCaller) {
    tavro::ResultList list;
    StoppingObserver observer(0);
    list.beginPass();
    const tavro::PassOutcome outcome = tavro::extractPass(longText(), list, &observer);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(outcome.addedNew);
    EXPECT_EQ(list.settledSize(), 0u);
    list.endPass();
    EXPECT_EQ(itemsOf(list), Strings{"first@ex.org"});
}

}  // namespace
