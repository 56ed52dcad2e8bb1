// The reference engine is only worth comparing against when it is right itself: these
// cases pin its decoder and a few answers worked out by hand from the rules.

#include "tests/reference/reference_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reference/reference_utf8.h"

namespace tavro::reference {
namespace {

struct DecodeCase {
    int line;
    std::string bytes;
    std::u32string text;
};

// A broken part becomes one U+FFFD only while it could still start a well-formed sequence.
// "\xE2\x82" gives one, but "\xC0\x80" and "\xE0\x80\x80" give one per byte, since no well-formed
// sequence starts with C0, or with E0 followed by 80.
TEST(ReferenceDecoder, ReplacesEachMaximalBrokenPartOnce) {
    const DecodeCase cases[] = {
        {__LINE__, "", U""},
        {__LINE__, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {__LINE__, "\xE2\x82", U"\uFFFD"},
        {__LINE__, "\xE2\x82\x61", U"\uFFFDa"},
        {__LINE__, "\xF0\x9F\x98", U"\uFFFD"},
        {__LINE__, "\x80\x80", U"\uFFFD\uFFFD"},
        {__LINE__, "\xC0\x80", U"\uFFFD\uFFFD"},
        {__LINE__, "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
        {__LINE__, "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {__LINE__, "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {__LINE__, "\xF5\xFF", U"\uFFFD\uFFFD"},
        {__LINE__, "\xC3\xA9\xA9", U"\u00E9\uFFFD"},
        {__LINE__, "\xE2(\xA1", U"\uFFFD(\uFFFD"},
        // the example of the Unicode standard: 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64
        {__LINE__, "a\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(decodeUtf8(c.bytes), c.text);
    }
}

TEST(ReferenceDecoder, EncodesWhatItDecodes) {
    // Only well-formed sequences are used, since broken bytes decode to U+FFFD and would not
    // encode back to themselves.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 \xDF\xBF\xEF\xBF\xBF";
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
}

struct PassCase {
    int line;
    std::vector<std::string> texts;  // consecutive passes over one list
    std::vector<std::string> list;   // the list after the last of them
};

using List = std::vector<std::string>;

TEST(ReferenceEngine, GivesTheAnswersWorkedOutByHand) {
    const PassCase cases[] = {
        {__LINE__, {"a@bc.com"}, {"a@bc.com"}},
        {__LINE__, {"@a.com"}, {}},
        {__LINE__, {"x a@bc.com@"}, {}},
        {__LINE__, {"a@b@cd.com"}, {}},
        {__LINE__, {"a@bc.com;c@de.org"}, {"a@bc.com", "c@de.org"}},
        {__LINE__, {"x$a@bc.com y|c@de.org"}, {"a@bc.com", "c@de.org"}},
        {__LINE__, {"Mail a@bc.com."}, {"a@bc.com"}},
        {__LINE__, {"Mail a@bc.com.\n"}, {"a@bc.com"}},
        {__LINE__, {"Mail a@bc.com.\r\n"}, {"a@bc.com"}},
        {__LINE__, {"Name <a@bc.com>"}, {"a@bc.com"}},
        {__LINE__, {"<a@bc.com>"}, {"a@bc.com"}},
        {__LINE__, {"(a@bc.com)"}, {}},
        {__LINE__, {" (a@bc.com)"}, {"a@bc.com"}},
        {__LINE__, {" <a@bc.com"}, {"a@bc.co"}},
        {__LINE__, {" <a@bc.com\xC3\xA9"}, {"a@bc.com"}},
        {__LINE__, {" <a@bc.com\xE2\x82"}, {"a@bc.com"}},
        {__LINE__, {" <a@bc.com\x80\x80"}, {}},
        {__LINE__, {"a@bc.com (c@de.org)"}, {"a@bc.com"}},
        {__LINE__, {"a@bc.com <c@de.org>"}, {"a@bc.com", "c@de.org"}},
        {__LINE__, {"mailto:a@bc.com"}, {}},
        {__LINE__, {"x <a@bc.com\xE2\x82, y"}, {"a@bc.com"}},
        {__LINE__,
         {"1@ab.cd a@b.cd a@ab.c -a@ab.cd a@ab.c1 a@ab..cd x-1@a_b-2.cd"},
         {"1@ab.cd", "x-1@a_b-2.cd"}},
        {__LINE__, {"a@bc.com, A@BC.COM, c@de.org, a@bc.com"}, {"a@bc.com", "c@de.org"}},
        {__LINE__, {"a@bc.com", "A@BC.com x@yz.org"}, {"a@bc.com", "x@yz.org"}},
        {__LINE__, {"a@ab.cd.ef.gh", "a@ab.cd.ef.gh.ij"}, {"a@ab.cd.ef.gh"}},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case starts from an empty list and feeds every pass's result into the next, as
        // firstDifference does for both sides.
        List list;
        for (const std::string& text : c.texts) {
            list = extractPass(text, list);
        }
        EXPECT_EQ(list, c.list);
    }
}

TEST(ReferenceEngine, KeepsFirstOccurrencesInOrder) {
    EXPECT_EQ(removeDuplicates({"b@x.de", "a@x.de", "B@X.DE", "c@x.de", "A@x.de", "b@x.de"}),
              (List{"b@x.de", "a@x.de", "c@x.de"}));
    // With no items the joined text is empty, the split gives one empty element and the rebuild
    // drops it.
    EXPECT_EQ(removeDuplicates({}), List{});
}

}  // namespace
}  // namespace tavro::reference
