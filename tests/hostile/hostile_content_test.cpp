// Hostile clipboard content, copied by another program while TAVRO runs on a real X server:
// the program survives it, stays usable, lists what the batch extractor lists for the same
// bytes and gives back the memory the text took.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "tests/desktop/x_session.h"
#include "tests/harvest/colliding_addresses.h"
#include "tests/hostile/hostile_texts.h"
#include "tests/hostile/long_run_sizes.h"
#include "tests/hostile/memory_margin.h"
#include "tests/hostile/ping_probe.h"
#include "tests/hostile/session_test.h"
#include "tests/hostile/tavro_app.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tavro::hostile;

struct ContentCase {
    const char* name;
    std::function<std::string()> text;
};

class HostileContentTest : public SessionTest<testing::TestWithParam<ContentCase>> {};

// Distinct valid addresses crafted to share one hash of a case-blind index that is not keyed,
// one per line: filed under such a hash, each would walk one growing cluster of the others.
std::string addressesCraftedToCollide() {
    constexpr int kBlocks = 15;  // 2^15 addresses, about 8 MB
    std::string text;
    for (const std::string& address : tavro::test::collidingAddresses(kBlocks, 1)) {
        text.append(address).push_back('\n');
    }
    return text;
}

TEST_P(HostileContentTest, IsHarvestedAsTheBatchExtractorDoesAndLeavesNothingBehind) {
    const fs::path hostile = writeFile("hostile", GetParam().text());
    HostileHarvest harvest;
    ASSERT_NO_FATAL_FAILURE(harvestBetweenSeedAndLater(hostile, 120s, 10s, harvest));
    std::cout << "[ figures  ] " << GetParam().name << ": " << harvest.pass.bytes
              << " bytes, listed=" << harvest.pass.listed << ", pass " << harvest.pass.ms
              << " ms, VmRSS " << harvest.beforeKiB / 1024 << " MiB before, "
              << harvest.afterKiB / 1024 << " MiB 3 s after the pass; longest ping wait "
              << harvest.longestPing.count() << " ms (" << harvest.pings << " pings)\n";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostileContentTest,
    testing::Values(ContentCase{"InvalidUtf8", invalidUtf8Text},
                    ContentCase{"NulCharacters", nulText},
                    ContentCase{"ControlCharacters", controlCharacterText},
                    ContentCase{"AMillionAtSignsInARow", [] { return atSignRun(1'000'000); }},
                    ContentCase{"FiftyMegabytesOfGluedAddresses",
                                [] { return gluedAddressLine(50u << 20); }},
                    ContentCase{"AFiftyMegabyteAddress", [] { return giantAddress(50u << 20); }},
                    ContentCase{"AddressesCraftedToCollide", addressesCraftedToCollide}),
    [](const testing::TestParamInfo<ContentCase>& row) { return row.param.name; });

}  // namespace
