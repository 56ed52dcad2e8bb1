#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/internal/ascii_fold.h"
#include "harvest/internal/fold_set.h"
#include "harvest/internal/utf8.h"
#include "harvest/validate.h"
#include "tests/harvest/colliding_addresses.h"

namespace {

struct LastCharCase {
    int line;
    std::string_view text;
    std::size_t size;
};

constexpr LastCharCase kLastCharCases[] = {
    {__LINE__, "a", 1},
    {__LINE__, "ab", 1},
    {__LINE__, "a\xC3\xA9", 2},
    {__LINE__, "\xC3\xA9", 2},
    {__LINE__, "a\xE2\x82\xAC", 3},
    {__LINE__, "a\xF0\x9F\x98\x80", 4},
    // a broken sequence counts as one character as far as it goes
    {__LINE__, "a\xE2\x82", 2},
    {__LINE__, "a\xF0\x9F\x98", 3},
    {__LINE__, "a\xF0\x9F", 2},
    {__LINE__, "a\xE2", 1},
    // bytes that can start no sequence, or continue none, stand alone
    {__LINE__, "a\x82", 1},
    {__LINE__, "\x82\x82\x82\x82\x82", 1},
    {__LINE__, "a\xC3\xA9\xA9", 1},
    {__LINE__, "a\xFF", 1},
    {__LINE__, "a\xC0\x80", 1},          // overlong
    {__LINE__, "a\xE0\x80\x80", 1},      // overlong
    {__LINE__, "a\xED\xA0\x80", 1},      // a surrogate
    {__LINE__, "a\xF4\x90\x80\x80", 1},  // beyond U+10FFFF
    {__LINE__, "a\xF5\x80", 1},
    {__LINE__, "a\xED\x9F\xBF", 3},      // the last character before the surrogates
    {__LINE__, "a\xF4\x8F\xBF\xBF", 4},  // U+10FFFF itself
};

TEST(Utf8Test, LastCharSizeCountsBrokenSequencesAsDecodersDo) {
    for (const LastCharCase& c : kLastCharCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(tavro::internal::lastCharSize(c.text), c.size);
    }
}

struct FoldCase {
    int line;
    std::string_view a;
    std::string_view b;
    bool equal;
};

constexpr FoldCase kFoldCases[] = {
    {__LINE__, "", "", true},
    {__LINE__, "jo@EXAMPLE.com", "JO@example.COM", true},
    {__LINE__, "AZaz", "azAZ", true},
    {__LINE__, "@", "`", false},
    {__LINE__, "[", "{", false},
    {__LINE__, "\\", "|", false},
    {__LINE__, "\xC1", "\xE1", false},  // bytes beyond ASCII are not letters
    {__LINE__, "abcdefgh", "abcdefgH", true},
    {__LINE__, "abcdefghi", "abcdefghj", false},
    {__LINE__, "abcdefghijklmnopQ", "ABCDEFGHIJKLMNOPq", true},
    {__LINE__, "ab", "abc", false},
};

TEST(AsciiFoldTest, EqualTextsHashAlike) {
    const tavro::internal::FoldKey key = tavro::internal::FoldKey::random();
    for (const FoldCase& c : kFoldCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(tavro::internal::foldEqual(c.a, c.b), c.equal);
        if (c.equal) {
            EXPECT_EQ(tavro::internal::foldHash(c.a, key), tavro::internal::foldHash(c.b, key));
        }
    }
}

// Texts of every length up to three words, each in a heap block of exactly its size so that the
// address sanitizer sees any read beyond it: a change of one byte anywhere must count, a change
// of its case must not.
TEST(AsciiFoldTest, EveryByteOfEveryLengthCounts) {
    const tavro::internal::FoldKey key = tavro::internal::FoldKey::random();
    for (std::size_t length = 1; length <= 24; ++length) {
        std::vector<char> base(length);
        for (std::size_t i = 0; i < length; ++i) {
            base[i] = static_cast<char>('a' + i);
        }
        const std::string_view baseText(base.data(), length);
        for (std::size_t at = 0; at < length; ++at) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", byte " << at);
            std::vector<char> other = base;
            other[at] = '0';
            const std::string_view otherText(other.data(), length);
            EXPECT_FALSE(tavro::internal::foldEqual(baseText, otherText));
            EXPECT_NE(tavro::internal::foldHash(baseText, key),
                      tavro::internal::foldHash(otherText, key));

            std::vector<char> capital = base;
            capital[at] = static_cast<char>(capital[at] - 'a' + 'A');
            const std::string_view capitalText(capital.data(), length);
            EXPECT_TRUE(tavro::internal::foldEqual(baseText, capitalText));
            EXPECT_EQ(tavro::internal::foldHash(baseText, key),
                      tavro::internal::foldHash(capitalText, key));
        }
    }
}

using Strings = std::vector<std::string>;

// Far beyond the longest run of a few thousand texts at random in a set at most half full, far
// below the run that texts which all share one hash make.
constexpr std::size_t kMostLikelyRun = 64;

// Files every text of `texts` in `set`, asking for each whether it is a member first.
void fill(tavro::internal::FoldSet& set, const Strings& texts) {
    const auto textOf = [&texts](std::uint32_t item) { return std::string_view(texts[item]); };
    for (std::uint32_t item = 0; item < texts.size(); ++item) {
        const tavro::internal::FoldSet::Spot spot = set.find(texts[item], textOf);
        ASSERT_FALSE(spot.present) << texts[item];
        set.place(spot, item);
    }
}

// Texts that all hash alike under the unkeyed hash would pile up in one run of slots; under
// the set's keyed hash they spread like any others.
TEST(FoldSetTest, AddressesCraftedAgainstAnUnkeyedHashSpread) {
    const Strings addresses = tavro::test::collidingAddresses(10, 20261213);
    ASSERT_EQ(addresses.size(), 1024u);
    ASSERT_EQ(std::set<std::string>(addresses.begin(), addresses.end()).size(), addresses.size());
    for (const std::string& address : addresses) {
        ASSERT_TRUE(tavro::validate(address)) << address;
        ASSERT_EQ(tavro::test::unkeyedWordHash(address),
                  tavro::test::unkeyedWordHash(addresses[0]));
    }
    tavro::internal::FoldSet set;
    fill(set, addresses);
    EXPECT_LE(set.longestRun(), kMostLikelyRun);
    EXPECT_EQ(set.rekeys(), 0u);
}

// Should texts collide all the same (here under a key that they were made for: each has a word
// that cancels the key, so the state before that word is lost), a long probe makes the set
// draw a new key; its members stay members.
TEST(FoldSetTest, ALongProbeMakesTheSetDrawANewKey) {
    tavro::internal::FoldKey weakKey;
    std::memcpy(&weakKey.words[1], "zzzzzzzz", sizeof weakKey.words[1]);
    Strings texts;
    for (int i = 0; i < 2000; ++i) {
        std::string head = std::to_string(10000000 + i);
        texts.push_back(head + "zzzzzzzz@example.org");
    }
    tavro::internal::FoldSet set(weakKey);
    fill(set, texts);
    EXPECT_GE(set.rekeys(), 1u);
    EXPECT_LE(set.longestRun(), kMostLikelyRun);
    EXPECT_EQ(set.size(), texts.size());
    const auto textOf = [&texts](std::uint32_t item) { return std::string_view(texts[item]); };
    for (const std::string& text : texts) {
        std::string upper = text;
        upper[8] = 'Z';
        EXPECT_TRUE(set.find(upper, textOf).present) << upper;
    }
}

// Removal without tombstones keeps every other member reachable, wherever its run wraps.
TEST(FoldSetTest, ErasingKeepsTheOtherMembers) {
    Strings texts;
    for (int i = 0; i < 500; ++i) {
        texts.push_back("m" + std::to_string(i) + "@ex.org");
    }
    tavro::internal::FoldSet set;
    fill(set, texts);
    const auto textOf = [&texts](std::uint32_t item) { return std::string_view(texts[item]); };
    for (std::uint32_t item = 0; item < texts.size(); item += 3) {
        set.erase(item, texts[item]);
    }
    for (std::uint32_t item = 0; item < texts.size(); ++item) {
        EXPECT_EQ(set.find(texts[item], textOf).present, item % 3 != 0) << texts[item];
    }
}

}  // namespace
