#include "harvest/validate.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct Case {
    int line;
    std::string_view candidate;
    bool valid;
};

// The rules for the local part, the number of dots and the labels, each from both sides.
constexpr Case kCases[] = {
    // the plain shapes: two, three and four domain labels
    {__LINE__, "jo@example.com", true},
    {__LINE__, "jo@mail.example.com", true},
    {__LINE__, "jo@a1.mail.example.com", true},
    {__LINE__, "Jo.Doe@Example.COM", true},
    // local part: one letter or digit is enough; "-", "_", "." only after the first character
    {__LINE__, "j@example.com", true},
    {__LINE__, "7@example.com", true},
    {__LINE__, "-jo@example.com", false},
    {__LINE__, "_jo@example.com", false},
    {__LINE__, ".jo@example.com", false},  // rejected by the first-character test as well
    {__LINE__, "j-o_d.e@example.com", true},
    {__LINE__, "jo.@example.com", true},
    {__LINE__, "jo+tag@example.com", false},
    {__LINE__, "jo doe@example.com", false},
    {__LINE__, "\"jo\"@example.com", false},
    {__LINE__, "@example.com", false},
    // label 1: two characters or more, digits and "-" "_" after the first
    {__LINE__, "jo@e.com", false},
    {__LINE__, "jo@ex.com", true},
    {__LINE__, "jo@123.com", true},
    {__LINE__, "jo@my-host_1.com", true},
    {__LINE__, "jo@-host.com", false},
    {__LINE__, "jo@_host.com", false},
    {__LINE__, "jo@ho$t.com", false},
    // later labels: letters only, two or more, whatever they spell
    {__LINE__, "jo@example.c", false},
    {__LINE__, "jo@example.zz", true},
    {__LINE__, "jo@example.museum", true},
    {__LINE__, "jo@example.c0m", false},
    {__LINE__, "jo@example.co-uk", false},
    {__LINE__, "jo@example.co_uk", false},
    {__LINE__, "jo@mail.ex-ample.com", false},
    {__LINE__, "jo@mail.example.c", false},
    {__LINE__, "jo@a.mail.example.com", false},
    {__LINE__, "jo@aa.mail.example.c", false},
    {__LINE__, "jo@aa.mail.e.com", false},
    {__LINE__, "jo@aa.m.example.com", false},
    // the number of dots after the at sign
    {__LINE__, "jo@localhost", false},
    {__LINE__, "jo@aa.bb.cc.dd.ee", false},
    {__LINE__, "jo.doe.x.y@aa.bb", true},  // dots before the at sign do not count
    // empty labels
    {__LINE__, "jo@example..com", false},
    {__LINE__, "jo@.example.com", false},
    {__LINE__, "jo@example.com.", false},
    {__LINE__, "jo@example.", false},
    // the first character and the at signs
    {__LINE__, ".jo@example.com", false},
    {__LINE__, ",jo@example.com", false},
    {__LINE__, "jo@example@com.org", false},
    {__LINE__, "jo@@example.com", false},
    {__LINE__, "jo@example.com@", false},
    {__LINE__, "example.com", false},
    {__LINE__, "", false},
    // non-ASCII letters anywhere
    {__LINE__, "jö@example.com", false},
    {__LINE__, "jo@exämple.com", false},
    {__LINE__, "jo@example.cöm", false},
    {__LINE__,
     "\xC3"
     "jo@example.com",
     false},
    {__LINE__, "jo@example.com\xE2\x82\xAC", false},
};

TEST(ValidateTest, AcceptsExactlyTheAddressesTheRulesAllow) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ": \"" << c.candidate << '"');
        EXPECT_EQ(tavro::validate(c.candidate), c.valid);
    }
}

TEST(ValidateTest, HandlesCandidatesBeyondSixteenBitLengths) {
    const std::string local(40000, 'a');
    EXPECT_TRUE(tavro::validate(local + "@example.com"));
    EXPECT_TRUE(tavro::validate("jo@" + std::string(70000, 'b') + ".com"));
    EXPECT_FALSE(tavro::validate("jo@example." + std::string(70000, 'c') + "1"));
}

struct PartCase {
    int line;
    std::string_view part;
    bool verify;
    bool verifyext;
};

constexpr PartCase kPartCases[] = {
    {__LINE__, "", false, true},  // an empty label is left to the length rule
    {__LINE__, "a", true, true},
    {__LINE__, "Zz", true, true},
    {__LINE__, "9", true, false},
    {__LINE__, "a-b_c.d", true, false},
    {__LINE__, "-a", false, false},
    {__LINE__, "a b", false, false},
    {__LINE__, "a@b", false, false},
    {__LINE__, "`a", false, false},  // the neighbours of the letter ranges are no letters
    {__LINE__, "a[", false, false},
    {__LINE__, "a{", false, false},
    {__LINE__, "\xC3\xA9", false, false},
};

TEST(ValidateTest, VerifyAndVerifyextApplyTheirCharacterRules) {
    for (const PartCase& c : kPartCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ": \"" << c.part << '"');
        EXPECT_EQ(tavro::verify(c.part), c.verify);
        EXPECT_EQ(tavro::verifyext(c.part), c.verifyext);
    }
}

}  // namespace
