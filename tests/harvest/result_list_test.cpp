#include "harvest/result_list.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_TEST_ASAN 1
#endif
#endif
#ifdef TAVRO_TEST_ASAN
// From the sanitizer runtime (its header ships with clang, not with every g++).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/harvest/list_items.h"

namespace {

using Strings = std::vector<std::string>;
using tavro::test::itemsOf;

// One pass that appends `items`; returns what each append answered.
std::vector<bool> passOf(tavro::ResultList& list, const Strings& items) {
    std::vector<bool> answers;
    list.beginPass();
    for (const std::string& item : items) {
        answers.push_back(list.append(item));
    }
    list.endPass();
    return answers;
}

tavro::ResultList listOf(const Strings& items) {
    tavro::ResultList list;
    passOf(list, items);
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

TEST(ResultListTest, APassKeepsFirstOccurrencesInOrder) {
    for (const DedupCase& c : kDedupCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        tavro::ResultList list;
        const std::vector<bool> answers = passOf(list, c.appended);
        EXPECT_EQ(itemsOf(list), c.kept);
        EXPECT_EQ(static_cast<std::size_t>(std::count(answers.begin(), answers.end(), true)),
                  c.kept.size());
    }
}

TEST(ResultListTest, LaterPassesCompareWithEverythingListedBefore) {
    tavro::ResultList list = listOf({"ann@ex.org", "bo@ex.org"});
    EXPECT_EQ(passOf(list, {"BO@ex.org", "cy@ex.org", "ANN@EX.ORG", "cy@ex.org"}),
              (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(itemsOf(list), (Strings{"ann@ex.org", "bo@ex.org", "cy@ex.org"}));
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

TEST(ResultListTest, PassesMatchAPlainSetOverManyPasses) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> name(0, 30000);
    std::uniform_int_distribution<int> coin(0, 1);
    tavro::ResultList list;
    Strings expected;
    std::set<std::string> seen;
    for (int pass = 0; pass < 8; ++pass) {
        list.beginPass();
        for (int i = 0; i < 20000; ++i) {
            std::string address = "user" + std::to_string(name(random)) + "@Example.org";
            if (coin(random) == 1) {
                std::transform(address.begin(), address.end(), address.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            }
            const bool isNew = seen.insert(lowered(address)).second;
            ASSERT_EQ(list.append(address), isNew) << address;
            if (isNew) {
                expected.push_back(address);
            }
        }
        list.endPass();
        ASSERT_EQ(itemsOf(list), expected) << "after pass " << pass;
    }
}

TEST(ResultListTest, RemoveIfKeepsTheOthersInOrder) {
    tavro::ResultList list = listOf({"a@ex.org", "b@ex.org", "c@ex.org"});
    list.remove_if([](std::size_t index) { return index == 0 || index == 2; });
    EXPECT_EQ(itemsOf(list), Strings{"b@ex.org"});

    list.remove_if([](std::size_t) { return false; });
    EXPECT_EQ(itemsOf(list), Strings{"b@ex.org"});

    list.remove_if([](std::size_t) { return true; });
    EXPECT_TRUE(list.empty());
}

TEST(ResultListTest, ARemovedAddressIsNewAgainInTheNextPass) {
    tavro::ResultList list = listOf({"a@ex.org", "b@ex.org", "c@ex.org"});
    list.remove_if([](std::size_t index) { return index == 1; });
    passOf(list, {"B@EX.ORG", "c@EX.org", "b@ex.org"});
    EXPECT_EQ(itemsOf(list), (Strings{"a@ex.org", "c@ex.org", "B@EX.ORG"}));
}

TEST(ResultListTest, ClearEmptiesTheListAndItsMemoryOfAddresses) {
    tavro::ResultList list = listOf({"a@ex.org", "b@ex.org"});
    list.clear();
    EXPECT_TRUE(list.empty());
    passOf(list, {"A@EX.ORG"});
    EXPECT_EQ(itemsOf(list), Strings{"A@EX.ORG"});
}

// Shrinking after a removal must keep every listed address known, so that the next pass still
// drops their repeats.
TEST(ResultListTest, ShrinkingKeepsTheListAndWhatItKnows) {
    const Strings listed = {"a@ex.org", "b@ex.org", "c@ex.org"};
    Strings many = listed;
    for (int i = 0; i < 5000; ++i) {
        many.push_back("u" + std::to_string(i) + "@ex.org");
    }
    tavro::ResultList list = listOf(many);
    list.remove_if([](std::size_t index) { return index >= 3; });
    list.shrink_to_fit();
    EXPECT_EQ(itemsOf(list), listed);
    passOf(list, {"A@ex.org", "d@ex.org", "C@EX.ORG", "b@ex.org"});
    EXPECT_EQ(itemsOf(list), (Strings{"a@ex.org", "b@ex.org", "c@ex.org", "d@ex.org"}));
}

TEST(ResultListTest, JoinedFollowsEveryChosenAddressWithCommaAndBlank) {
    const tavro::ResultList list = listOf({"a@ex.org", "b@ex.org", "c@ex.org"});
    EXPECT_EQ(list.joined([](std::size_t index) { return index != 1; }), "a@ex.org, c@ex.org, ");
    EXPECT_EQ(list.joined([](std::size_t) { return false; }), "");
}

// Another thread reads the settled items all through a pass that appends enough to move any
// storage that they shared with it, and while the end of the pass is prepared; they stay where
// they are until the pass ends.
TEST(ResultListTest, SettledItemsStayPutWhileAPassAppends) {
    Strings settled;
    for (int i = 0; i < 1000; ++i) {
        settled.push_back("s" + std::to_string(i) + "@ex.org");
    }
    tavro::ResultList list = listOf(settled);
    const std::string_view first = list[0];

    list.beginPass();
    std::atomic<bool> appending{true};
    std::atomic<std::size_t> mismatches{0};
    std::thread reader([&] {
        do {
            for (std::size_t i = 0; i < list.settledSize(); ++i) {
                if (list[i] != settled[i]) {
                    ++mismatches;
                }
            }
        } while (appending);
    });
    for (int i = 0; i < 100000; ++i) {
        list.append("p" + std::to_string(i) + "@ex.org");
        list.append(settled[static_cast<std::size_t>(i) % settled.size()]);
    }
    list.prepareEndPass();
    appending = false;
    reader.join();
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(list.settledSize(), settled.size());
    EXPECT_EQ(list.size(), settled.size() + 100000);
    EXPECT_EQ(list[0].data(), first.data());

    list.endPass();
    EXPECT_EQ(list.settledSize(), settled.size() + 100000);
    EXPECT_EQ(list[settled.size()], "p0@ex.org");
    EXPECT_EQ(list[list.size() - 1], "p99999@ex.org");
}

// Abandoned at any point, a pass leaves the list and what it knows as before: the pass's
// addresses are new to the next pass, the settled ones are not.
TEST(ResultListTest, AnAbandonedPassLeavesTheListAsBefore) {
    const Strings settled = {"a@ex.org", "b@ex.org", "c@ex.org"};
    for (const bool prepared : {false, true}) {
        for (const int appended : {0, 1, 10, 5000}) {
            SCOPED_TRACE(testing::Message() << appended << " appended, prepared " << prepared);
            tavro::ResultList list = listOf(settled);
            list.beginPass();
            for (int i = 0; i < appended; ++i) {
                list.append("n" + std::to_string(i) + "@ex.org");
                list.append("B@EX.ORG");
            }
            if (prepared) {
                list.prepareEndPass();
            }
            list.abandonPass();
            EXPECT_EQ(itemsOf(list), settled);
            EXPECT_EQ(list.settledSize(), settled.size());
            EXPECT_EQ(passOf(list, {"n0@ex.org", "A@EX.ORG", "n4999@ex.org", "c@ex.org"}),
                      (std::vector<bool>{true, false, true, false}));
        }
    }
}

// Bytes that the allocator has handed out and not had back (the address sanitizer keeps a heap
// of its own, which mallinfo2 does not see). Windows has no such count: its large tables come
// straight from the system.
#if defined(TAVRO_TEST_ASAN) || defined(__GLIBC__)
std::size_t heapInUse() {
#ifdef TAVRO_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// An emptied list may have held millions of addresses: clear gives back all of their memory,
// the characters, their ends and the index alike.
TEST(ResultListTest, ClearGivesBackAllMemory) {
    constexpr std::size_t kSlack = 64 * 1024;
    const std::size_t before = heapInUse();
    tavro::ResultList list;
    list.beginPass();
    for (int i = 0; i < 100000; ++i) {
        list.append("someone.with.a.long.name" + std::to_string(i) + "@example.org");
    }
    list.endPass();
    list.beginPass();
    list.append("one.more.address.in.a.second.pass@example.org");
    list.endPass();
    list.beginPass();
    list.append("an.address.in.a.pass.that.is.prepared@example.org");
    list.prepareEndPass();
    ASSERT_GT(heapInUse(), before + kSlack);
    list.clear();
    EXPECT_LT(heapInUse(), before + kSlack);
}
#endif

}  // namespace
