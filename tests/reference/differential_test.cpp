// The engine against the plain reference engine: hand-picked texts at the corners of the
// rules, then many generated ones, each run as a chain of passes over one list.

#include "tests/reference/differential.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/reference/random_text.h"
#include "tests/reference/reference_engine.h"

namespace tavro::differential {
namespace {

struct ChainCase {
    int line;
    std::vector<std::string> texts;  // consecutive passes over one list
};

void expectAgreement(const ChainCase& c) {
    SCOPED_TRACE(c.line);
    if (const std::optional<std::string> difference = firstDifference(c.texts)) {
        ADD_FAILURE() << *difference;
    }
}

TEST(DifferentialTest, BracketedCandidatesEndingInAWideOrBrokenCharacter) {
    const ChainCase cases[] = {
        {__LINE__, {" <a@bc.com\xE2\x82"}},
        {__LINE__, {" <a@bc.com\xC3\xA9"}},
        {__LINE__, {" <a@bc.com\xE2\x82\xAC"}},
        {__LINE__, {" <a@bc.com\xF0\x9F\x98\x80"}},
        {__LINE__, {" <a@bc.com\xF0\x9F\x98"}},
        {__LINE__, {" <a@bc.com\x80"}},
        {__LINE__, {" <a@bc.com\x80\x80"}},
        {__LINE__, {" <a@bc.com\xC3\xA9\xA9"}},
        {__LINE__, {" <a@bc.com\xE2\x82\xAC\x80"}},
        {__LINE__, {" (a@bc.com\xED\xA0\x80"}},
        {__LINE__, {" [a@bc.com\xC0\x80"}},
        {__LINE__, {" {a@bc.com\xF4\x90\x80"}},
        {__LINE__, {" <a@bc.com\xE0\x80"}},
        {__LINE__, {" <a@bc.com\xE0\xA0"}},
        {__LINE__, {" <a@bc.com\xFF"}},
        {__LINE__, {"<a@bc.com\xC3"}},
        {__LINE__, {"x <a@bc.com\xE2\x82, y"}},
        {__LINE__, {"x <a@bc.com\xF0\x9F\x98\x80\r\n"}},
        {__LINE__, {" <@\x80"}},
        {__LINE__, {" <@"}},
    };
    for (const ChainCase& c : cases) {
        expectAgreement(c);
    }
}

TEST(DifferentialTest, BracketsAtTheStartOfTheWorkingText) {
    const ChainCase cases[] = {
        {__LINE__, {"a@bc.com <c@de.org>"}},        {__LINE__, {"a@bc.com (c@de.org)"}},
        {__LINE__, {"a@bc.com [c@de.org]"}},        {__LINE__, {"a@bc.com {c@de.org}"}},
        {__LINE__, {"<a@bc.com>,<c@de.org>"}},      {__LINE__, {"(a@bc.com) (c@de.org)"}},
        {__LINE__, {"a@bc.com\r\n<c@de.org>"}},     {__LINE__, {"a@bc.com ;(c@de.org)"}},
        {__LINE__, {"a@bc.com <c@de.org\xC3\xA9"}},
    };
    for (const ChainCase& c : cases) {
        expectAgreement(c);
    }
}

TEST(DifferentialTest, DotsBeforeTheBoundaryThatEndsTheRightPart) {
    const ChainCase cases[] = {
        {__LINE__, {"Mail a@bc.com."}},
        {__LINE__, {"Mail a@bc.com.\n"}},
        {__LINE__, {"Mail a@bc.com.\r\n"}},
        {__LINE__, {"a@bc.com.."}},
        {__LINE__, {"a@bc.com. "}},
        {__LINE__, {"a@bc.com.;"}},
        {__LINE__, {"a@bc.com.,x"}},
        {__LINE__, {"a@bc.com.,"}},
        {__LINE__, {"a@bc.de.fg."}},
        {__LINE__, {"a@bc.com.\t"}},
        {__LINE__, {"a@."}},
        {__LINE__, {"a@.."}},
        {__LINE__, {"a@bc.com..x y"}},
        {__LINE__, {" <a@bc.com>."}},
    };
    for (const ChainCase& c : cases) {
        expectAgreement(c);
    }
}

TEST(DifferentialTest, BoundariesLineBreaksAndTabs) {
    const ChainCase cases[] = {
        {__LINE__, {"a@bc.com;c@de.org"}},
        {__LINE__, {"x$a@bc.com y|c@de.org"}},
        {__LINE__, {"x|a@bc.com"}},
        {__LINE__, {"x;a@bc.com"}},
        {__LINE__, {"x$a@bc.com"}},
        {__LINE__, {"a@bc.com$"}},
        {__LINE__, {"a@bc.com|"}},
        {__LINE__, {"x.a@bc.com"}},
        {__LINE__, {"mailto:a@bc.com"}},
        {__LINE__, {"a@bc.com\r\nc@de.org\r\n"}},
        {__LINE__, {"a@bc.com\tc@de.org\t"}},
        {__LINE__, {"\r\n\r\na@bc.com"}},
        {__LINE__, {"a@bc.com,c@de.org, e@fg.net"}},
    };
    for (const ChainCase& c : cases) {
        expectAgreement(c);
    }
}

TEST(DifferentialTest, AtSignsFirstLastAndTwice) {
    const ChainCase cases[] = {
        {__LINE__, {"@"}},
        {__LINE__, {"@a.com"}},
        {__LINE__, {"a@"}},
        {__LINE__, {"a@bc.com @"}},
        {__LINE__, {"a@bc.com x@"}},
        {__LINE__, {"@@"}},
        {__LINE__, {"a@bc.com@cd.com"}},
        {__LINE__, {"a@@bc.com"}},
        {__LINE__, {"a@bc.com ,@cd.com"}},
        {__LINE__, {"a@bc.com @c@de.org"}},
        {__LINE__, {"a@bc.com @@c.org x@yz.de"}},
    };
    for (const ChainCase& c : cases) {
        expectAgreement(c);
    }
}

TEST(DifferentialTest, ValidationAndDuplicatesOverSeveralPasses) {
    const ChainCase cases[] = {
        {__LINE__, {"1@ab.cd a@b.cd a@ab.c -a@ab.cd a@ab.c1 a@ab..cd"}},
        {__LINE__, {"a-b_c.d@x-1_y.ab.cd.ef a@ab.cd.ef.gh.ij a\xC3\xA9@ab.cd"}},
        {__LINE__, {"a@bc.com A@bc.com a@BC.COM c@de.org C@DE.org a@bc.com"}},
        {__LINE__, {"a@bc.com", "A@BC.COM c@de.org"}},
        {__LINE__, {"a@bc.com a@bc.com", "x@yz.de A@bc.com", "X@YZ.DE z@yz.de"}},
        {__LINE__, {"", "a@bc.com", ""}},
    };
    for (const ChainCase& c : cases) {
        expectAgreement(c);
    }
}

// Several thousand generated texts in chains of one to four passes. A failure names the
// seed; the same seed regenerates the same chain.
TEST(DifferentialTest, GeneratedTextsInChainsOfPasses) {
    constexpr std::uint32_t kChains = 3000;
    std::size_t texts = 0;
    std::size_t textsWithAnAddress = 0;
    for (std::uint32_t seed = 1; seed <= kChains; ++seed) {
        RandomText random(seed);
        std::vector<std::string> chain(1 + random.below(4));
        for (std::string& text : chain) {
            text = random.next();
            ++texts;
            textsWithAnAddress += reference::extractPass(text, {}).empty() ? 0 : 1;
        }
        if (const std::optional<std::string> difference = firstDifference(chain)) {
            FAIL() << "seed " << seed << ": " << *difference;
        }
    }
    // The comparison only means something if the generator makes addresses often enough.
    EXPECT_GT(textsWithAnAddress * 10, texts);
}

// One list through many passes, so that it grows to hundreds of addresses and every pass
// de-duplicates against a long history. Each text starts with a numbered address of its own
// and the same number as an earlier one, in capitals, so that the list keeps growing.
TEST(DifferentialTest, GeneratedTextsInOneLongChain) {
    constexpr std::uint32_t kSeed = 7;
    constexpr std::size_t kPasses = 150;
    RandomText random(kSeed);
    std::vector<std::string> chain(kPasses);
    std::vector<std::string> list;
    for (std::size_t i = 0; i < kPasses; ++i) {
        chain[i] = "u" + std::to_string(i) + "@ab.com, x U" + std::to_string(i / 2) + "@AB.COM, " +
                   "v" + std::to_string(i) + "@cd.org " + random.next();
        list = reference::extractPass(chain[i], list);
    }
    if (const std::optional<std::string> difference = firstDifference(chain)) {
        FAIL() << "seed " << kSeed << ": " << *difference;
    }
    // Long enough that the engine has to grow its duplicate index more than once.
    EXPECT_GT(list.size(), 256u);
}

struct LiteralCase {
    int line;
    std::string bytes;
    std::string literal;
};

// A report is only useful if its texts paste back into a test unchanged.
TEST(DifferentialReport, WritesTextsAsCStringLiterals) {
    const LiteralCase cases[] = {
        {__LINE__, "", R"("")"},
        {__LINE__, "a@bc.com", R"("a@bc.com")"},
        {__LINE__, "\r\n\t\"\\", R"("\r\n\t\"\\")"},
        {__LINE__, "<a\xE2\x82\x62", R"("<a\xE2\x82" "b")"},
        {__LINE__, std::string("\0x", 2), R"("\x00x")"},
        {__LINE__, "\xFF\x46\xC3\xA9", R"("\xFF" "F\xC3\xA9")"},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(cLiteral(c.bytes), c.literal);
    }
}

}  // namespace
}  // namespace tavro::differential
