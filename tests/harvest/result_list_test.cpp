#include "harvest/result_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings items_of(const tavro::ResultList& list) {
    Strings items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.emplace_back(list[i]);
    }
    return items;
}

tavro::ResultList list_of(const Strings& items) {
    tavro::ResultList list;
    for (const std::string& item : items) {
        list.append(item);
    }
    return list;
}

struct DedupCase {
    int line;
    Strings appended;
    Strings kept;
};

const DedupCase kDedupCases[] = {
    {__LINE__, {}, {}},
    {__LINE__, {"jo@ex.com"}, {"jo@ex.com"}},
    {__LINE__, {"jo@ex.com", "jo@ex.com"}, {"jo@ex.com"}},
    // the first copy stays, with its own case
    {__LINE__, {"Jo@Ex.com", "jo@ex.COM", "JO@EX.COM"}, {"Jo@Ex.com"}},
    // three copies of one and two of another leave one of each, in first-seen order
    {__LINE__,
     {"b@ex.org", "a@ex.org", "B@ex.org", "b@EX.org", "A@ex.org", "c@ex.org"},
     {"b@ex.org", "a@ex.org", "c@ex.org"}},
    // only ASCII letters fold; neighbouring characters stay apart
    {__LINE__, {"a@x.org", "a`x.org", "a@X.ORG"}, {"a@x.org", "a`x.org"}},
    {__LINE__, {"a[b", "a{b", "A[B"}, {"a[b", "a{b"}},
    {__LINE__, {"\xC3\xA9", "\xC3\x89"}, {"\xC3\xA9", "\xC3\x89"}},
    // lengths around the eight-byte steps of the comparison
    {__LINE__,
     {"abcdefg", "ABCDEFGH", "abcdefgh", "abcdefghi", "ABCDEFGHI", "abcdefgh1", "ABCDEFG"},
     {"abcdefg", "ABCDEFGH", "abcdefghi", "abcdefgh1"}},
    {__LINE__, {"", "x", ""}, {"", "x"}},
};

TEST(ResultListTest, RemoveDuplicatesKeepsFirstOccurrencesInOrder) {
    for (const DedupCase& c : kDedupCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        tavro::ResultList list = list_of(c.appended);
        list.remove_duplicates();
        EXPECT_EQ(items_of(list), c.kept);
    }
}

TEST(ResultListTest, LaterPassesCompareWithEverythingListedBefore) {
    tavro::ResultList list = list_of({"ann@ex.org", "bo@ex.org"});
    list.remove_duplicates();
    for (const std::string item : {"BO@ex.org", "cy@ex.org", "ANN@EX.ORG", "cy@ex.org"}) {
        list.append(item);
    }
    list.remove_duplicates();
    EXPECT_EQ(items_of(list), (Strings{"ann@ex.org", "bo@ex.org", "cy@ex.org"}));
}

// Folds ASCII case the plain way, for comparison with the list's own hashing.
std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

TEST(ResultListTest, RemoveDuplicatesMatchesAPlainSetOverManyPasses) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> name(0, 30000);
    std::uniform_int_distribution<int> coin(0, 1);
    tavro::ResultList list;
    Strings expected;
    std::set<std::string> seen;
    for (int pass = 0; pass < 8; ++pass) {
        for (int i = 0; i < 20000; ++i) {
            std::string address = "user" + std::to_string(name(random)) + "@Example.org";
            if (coin(random) == 1) {
                std::transform(address.begin(), address.end(), address.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            }
            list.append(address);
            if (seen.insert(lowered(address)).second) {
                expected.push_back(address);
            }
        }
        list.remove_duplicates();
        ASSERT_EQ(items_of(list), expected) << "after pass " << pass;
    }
}

TEST(ResultListTest, RemoveIfKeepsTheOthersInOrder) {
    tavro::ResultList list = list_of({"a@ex.org", "b@ex.org", "c@ex.org"});
    list.remove_duplicates();
    list.remove_if([](std::size_t index) { return index == 0 || index == 2; });
    EXPECT_EQ(items_of(list), Strings{"b@ex.org"});

    list.remove_if([](std::size_t) { return false; });
    EXPECT_EQ(items_of(list), Strings{"b@ex.org"});

    list.remove_if([](std::size_t) { return true; });
    EXPECT_TRUE(list.empty());
}

TEST(ResultListTest, ARemovedAddressIsNewAgainInTheNextPass) {
    tavro::ResultList list = list_of({"a@ex.org", "b@ex.org", "c@ex.org"});
    list.remove_duplicates();
    list.remove_if([](std::size_t index) { return index == 1; });
    for (const std::string item : {"B@EX.ORG", "c@EX.org", "b@ex.org"}) {
        list.append(item);
    }
    list.remove_duplicates();
    EXPECT_EQ(items_of(list), (Strings{"a@ex.org", "c@ex.org", "B@EX.ORG"}));
}

TEST(ResultListTest, ClearEmptiesTheListAndItsMemoryOfAddresses) {
    tavro::ResultList list = list_of({"a@ex.org", "b@ex.org"});
    list.remove_duplicates();
    list.clear();
    EXPECT_TRUE(list.empty());
    list.append("A@EX.ORG");
    list.remove_duplicates();
    EXPECT_EQ(items_of(list), Strings{"A@EX.ORG"});
}

// A pass full of repeats reserves room for all of them; giving it back must keep every listed
// address known, so that the next pass still drops their repeats.
TEST(ResultListTest, ShrinkingKeepsTheListAndWhatItKnows) {
    const Strings listed = {"a@ex.org", "b@ex.org", "c@ex.org"};
    tavro::ResultList list = list_of(listed);
    for (int i = 0; i < 5000; ++i) {
        list.append(i % 2 == 0 ? "B@EX.ORG" : "c@Ex.Org");
    }
    list.remove_duplicates();
    list.shrink_to_fit();
    EXPECT_EQ(items_of(list), listed);
    for (const std::string item : {"A@ex.org", "d@ex.org", "C@EX.ORG", "b@ex.org"}) {
        list.append(item);
    }
    list.remove_duplicates();
    EXPECT_EQ(items_of(list), (Strings{"a@ex.org", "b@ex.org", "c@ex.org", "d@ex.org"}));
}

TEST(ResultListTest, JoinedFollowsEveryChosenAddressWithCommaAndBlank) {
    const tavro::ResultList list = list_of({"a@ex.org", "b@ex.org", "c@ex.org"});
    EXPECT_EQ(list.joined([](std::size_t index) { return index != 1; }), "a@ex.org, c@ex.org, ");
    EXPECT_EQ(list.joined([](std::size_t) { return false; }), "");
}

}  // namespace
