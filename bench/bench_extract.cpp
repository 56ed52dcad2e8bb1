// One extraction pass over synthetic text: the scan, the validation and the final removal of
// duplicates, into a fresh list as the batch extractor does.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

#include "bench/stop_unless.h"
#include "bench/synthetic_text.h"
#include "harvest/extract.h"
#include "harvest/result_list.h"

namespace {

constexpr std::uint64_t kSeed = 20240601;

// Generating a million passages takes longer than a pass, so each size is generated once.
const tavro::bench::GeneratedText& textWith(std::size_t addressCount) {
    static std::map<std::size_t, tavro::bench::GeneratedText> cache;
    auto found = cache.find(addressCount);
    if (found == cache.end()) {
        found = cache.emplace(addressCount, tavro::bench::generateText(addressCount, kSeed)).first;
    }
    return found->second;
}

void BM_ExtractionPass(benchmark::State& state) {
    const auto& generated = textWith(static_cast<std::size_t>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        tavro::ResultList list;
        tavro::emailExtract(generated.text, list);
        found = list.size();
        benchmark::DoNotOptimize(found);
    }
    // Every generated address is well formed, so anything else is a fault in the engine or in
    // the generator, and the timing would not mean what it says.
    tavro::bench::stopUnless(found == generated.uniqueAddresses,
                             "the pass found " + std::to_string(found) + " addresses instead of " +
                                 std::to_string(generated.uniqueAddresses));
    const auto iterations = static_cast<std::int64_t>(state.iterations());
    state.SetBytesProcessed(iterations * static_cast<std::int64_t>(generated.text.size()));
    state.SetItemsProcessed(iterations * static_cast<std::int64_t>(generated.addresses));
    state.SetComplexityN(state.range(0));
    state.counters["text_MiB"] = static_cast<double>(generated.text.size()) / (1 << 20);
    state.counters["unique"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(BM_ExtractionPass)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
