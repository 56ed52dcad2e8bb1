// Removal of duplicates alone: a list of N appended addresses, about half of them repeats and
// most repeats in another letter case. Only `remove_duplicates` is timed; building the list
// for each iteration is not.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/stop_unless.h"
#include "bench/synthetic_text.h"
#include "harvest/result_list.h"

namespace {

constexpr std::uint64_t kSeed = 20240602;

struct AddressSample {
    std::vector<std::string> addresses;
    std::size_t unique = 0;
};

const AddressSample& sample_of(std::size_t count) {
    static std::map<std::size_t, AddressSample> cache;
    auto found = cache.find(count);
    if (found != cache.end()) {
        return found->second;
    }
    tavro::bench::SyntheticText generator(kSeed);
    AddressSample sample;
    sample.addresses.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        sample.addresses.push_back(generator.next_address());
    }
    sample.unique = generator.unique_addresses();
    return cache.emplace(count, std::move(sample)).first->second;
}

// Manual timing rather than PauseTiming: the list is built and destroyed around the timed call
// at every iteration, and pausing costs more than the smallest case takes to build.
void BM_RemoveDuplicates(benchmark::State& state) {
    const AddressSample& sample = sample_of(static_cast<std::size_t>(state.range(0)));
    std::size_t kept = 0;
    for (auto _ : state) {
        tavro::ResultList list;
        for (const std::string& address : sample.addresses) {
            list.append(address);
        }
        const auto start = std::chrono::steady_clock::now();
        list.remove_duplicates();
        const auto stop = std::chrono::steady_clock::now();
        kept = list.size();
        benchmark::DoNotOptimize(kept);
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    tavro::bench::stop_unless(kept == sample.unique,
                              "remove_duplicates kept " + std::to_string(kept) + " of " +
                                  std::to_string(state.range(0)) + " addresses instead of " +
                                  std::to_string(sample.unique));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["kept"] = static_cast<double>(kept);
}

}  // namespace

BENCHMARK(BM_RemoveDuplicates)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
