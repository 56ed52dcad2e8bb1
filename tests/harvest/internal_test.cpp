#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harvest/internal/ascii_fold.h"
#include "harvest/internal/utf8.h"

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
        EXPECT_EQ(tavro::internal::last_char_size(c.text), c.size);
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
    for (const FoldCase& c : kFoldCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(tavro::internal::fold_equal(c.a, c.b), c.equal);
        if (c.equal) {
            EXPECT_EQ(tavro::internal::fold_hash(c.a), tavro::internal::fold_hash(c.b));
        }
    }
}

// Texts of every length up to three words, each in a heap block of exactly its size so that the
// address sanitizer sees any read beyond it: a change of one byte anywhere must count, a change
// of its case must not.
TEST(AsciiFoldTest, EveryByteOfEveryLengthCounts) {
    for (std::size_t length = 1; length <= 24; ++length) {
        std::vector<char> base(length);
        for (std::size_t i = 0; i < length; ++i) {
            base[i] = static_cast<char>('a' + i);
        }
        const std::string_view base_text(base.data(), length);
        for (std::size_t at = 0; at < length; ++at) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", byte " << at);
            std::vector<char> other = base;
            other[at] = '0';
            const std::string_view other_text(other.data(), length);
            EXPECT_FALSE(tavro::internal::fold_equal(base_text, other_text));
            EXPECT_NE(tavro::internal::fold_hash(base_text),
                      tavro::internal::fold_hash(other_text));

            std::vector<char> capital = base;
            capital[at] = static_cast<char>(capital[at] - 'a' + 'A');
            const std::string_view capital_text(capital.data(), length);
            EXPECT_TRUE(tavro::internal::fold_equal(base_text, capital_text));
            EXPECT_EQ(tavro::internal::fold_hash(base_text),
                      tavro::internal::fold_hash(capital_text));
        }
    }
}

}  // namespace
