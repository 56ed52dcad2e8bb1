/*
 * Checks toLatin1, which turns UTF-8 text into Latin-1 bytes and says through `exact` whether
 * nothing had to be replaced. Each case pairs an input with the bytes and flag it must give. A
 * well-formed character beyond Latin-1 becomes a single '?', whatever its length in bytes, as the
 * FourBytes case shows. Malformed input gives one '?' for each byte.
 */
#include "clipboard/keeper/latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `exact` is true only in the cases whose output holds no '?'; every case with a replacement
// expects false.
struct Latin1Case {
    const char* name;
    std::string utf8;
    std::string latin1;
    bool exact;
};

class ToLatin1 : public testing::TestWithParam<Latin1Case> {};

// Both the bytes and the flag are compared, so right bytes with a wrong flag still fail.
TEST_P(ToLatin1, KeepsWhatFitsAndMarksTheRest) {
    const tavro::keeper::Latin1Text text = tavro::keeper::toLatin1(GetParam().utf8);
    EXPECT_EQ(text.bytes, GetParam().latin1);
    EXPECT_EQ(text.exact, GetParam().exact);
}

// A malformed sequence becomes one '?' for each byte that cannot start a character.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToLatin1,
    testing::Values(Latin1Case{"Ascii", "a@b.c\tx\n", "a@b.c\tx\n", true},
                    Latin1Case{"Empty", "", "", true},
                    Latin1Case{"Latin1Letters", "\u00A0é ÿ", "\xA0\xE9 \xFF", true},
                    Latin1Case{"FirstBeyond", "\u0100", "?", false},
                    Latin1Case{"EuroAndCjk", "€東京", "???", false},
                    Latin1Case{"FourBytes", "a😀b", "a?b", false},
                    Latin1Case{"LoneContinuation",
                               "a\x80"
                               "b",
                               "a?b", false},
                    Latin1Case{"OverlongSlash", "\xC0\xAF", "??", false},
                    Latin1Case{"OverlongNul", "\xE0\x80\x80", "???", false},
                    Latin1Case{"Surrogate", "\xED\xA0\x80", "???", false},
                    Latin1Case{"BeyondUnicode", "\xF4\x90\x80\x80", "????", false},
                    Latin1Case{"CutShort", "x\xC3", "x?", false},
                    Latin1Case{"CutShortInside",
                               "\xE2\x82"
                               "b",
                               "??b", false}),
    [](const testing::TestParamInfo<Latin1Case>& param) { return std::string(param.param.name); });

}  // namespace
