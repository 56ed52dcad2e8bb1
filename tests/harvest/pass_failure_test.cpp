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
std::atomic<long> allocations_before_failure{-1};

}  // namespace

void* operator new(std::size_t size) {
    if (allocations_before_failure.load() == 0) {
        allocations_before_failure = -1;
        throw std::bad_alloc();
    }
    if (allocations_before_failure.load() > 0) {
        --allocations_before_failure;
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
using tavro::test::items_of;

TEST(PassFailureTest, AFailedAllocationLeavesTheListAsBefore) {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += "n" + std::to_string(i) + "@ex.org OLD" + std::to_string(i % 50) + "@EX.ORG ";
    }
    std::string settled_text;
    for (int i = 0; i < 100; ++i) {
        settled_text += "old" + std::to_string(i) + "@ex.org ";
    }
    tavro::ResultList reference;
    tavro::email_extract(settled_text, reference);
    const Strings before = items_of(reference);
    tavro::email_extract(text, reference);
    const Strings after = items_of(reference);

    for (long failing = 0;; ++failing) {
        SCOPED_TRACE(testing::Message() << "allocation " << failing << " fails");
        tavro::ResultList list;
        tavro::email_extract(settled_text, list);
        allocations_before_failure = failing;
        bool failed = false;
        try {
            tavro::email_extract(text, list);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        allocations_before_failure = -1;
        if (!failed) {
            EXPECT_EQ(items_of(list), after);
            EXPECT_GT(failing, 0);
            break;
        }
        ASSERT_EQ(items_of(list), before);
        tavro::email_extract(text, list);
        ASSERT_EQ(items_of(list), after);
    }
}

}  // namespace
