// Every allocation of a pass fails in turn; the list must come out of each failure as it went
// in, and still know its addresses.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "harvest/extract.h"
#include "tests/harvest/list_items.h"

namespace {

// How many more allocations succeed before one fails; negative: none fails.
std::atomic<long> allocationsBeforeFailure{-1};

}  // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure.load() == 0) {
        allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure.load() > 0) {
        --allocationsBeforeFailure;
    }
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using Strings = std::vector<std::string>;
using tavro::test::itemsOf;

TEST(PassFailureTest, AFailedAllocationLeavesTheListAsBefore) {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += "n" + std::to_string(i) + "@ex.org OLD" + std::to_string(i % 50) + "@EX.ORG ";
    }
    std::string settledText;
    for (int i = 0; i < 100; ++i) {
        settledText += "old" + std::to_string(i) + "@ex.org ";
    }
    tavro::ResultList reference;
    tavro::emailExtract(settledText, reference);
    const Strings before = itemsOf(reference);
    tavro::emailExtract(text, reference);
    const Strings after = itemsOf(reference);

    for (long failing = 0;; ++failing) {
        SCOPED_TRACE(testing::Message() << "allocation " << failing << " fails");
        tavro::ResultList list;
        tavro::emailExtract(settledText, list);
        allocationsBeforeFailure = failing;
        bool failed = false;
        try {
            tavro::emailExtract(text, list);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        allocationsBeforeFailure = -1;
        if (!failed) {
            EXPECT_EQ(itemsOf(list), after);
            EXPECT_GT(failing, 0);
            break;
        }
        ASSERT_EQ(itemsOf(list), before);
        tavro::emailExtract(text, list);
        ASSERT_EQ(itemsOf(list), after);
    }
}

}  // namespace
