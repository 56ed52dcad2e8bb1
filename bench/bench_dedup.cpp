// De-duplication: one pass that appends N addresses, about half of them repeats and most
// repeats in another letter case, into a fresh list. The addresses are generated once, ahead
// of the timing.
//
// The same work is timed against an Abseil flat_hash_set of item numbers under the same keyed
// case-blind hash, the library alternative to the list's own index.

#include <absl/container/flat_hash_set.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/stop_unless.h"
#include "bench/synthetic_text.h"
#include "harvest/internal/ascii_fold.h"
#include "harvest/result_list.h"

namespace {

constexpr std::uint64_t kSeed = 20240602;

struct AddressSample {
    std::vector<std::string> addresses;
    std::vector<std::string_view> views;  // of `addresses`
    std::size_t unique = 0;
};

const AddressSample& sampleOf(std::size_t count) {
    static std::map<std::size_t, AddressSample> cache;
    auto found = cache.find(count);
    if (found != cache.end()) {
        return found->second;
    }
    tavro::bench::SyntheticText generator(kSeed);
    AddressSample sample;
    sample.addresses.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        sample.addresses.push_back(generator.nextAddress());
    }
    sample.unique = generator.uniqueAddresses();
    sample.views.assign(sample.addresses.begin(), sample.addresses.end());
    return cache.emplace(count, std::move(sample)).first->second;
}

void report(benchmark::State& state, const AddressSample& sample, std::size_t kept) {
    tavro::bench::stopUnless(kept == sample.unique, "the pass kept " + std::to_string(kept) +
                                                        " of " + std::to_string(state.range(0)) +
                                                        " addresses instead of " +
                                                        std::to_string(sample.unique));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["kept"] = static_cast<double>(kept);
}

void BM_DeduplicatingPass(benchmark::State& state) {
    const AddressSample& sample = sampleOf(static_cast<std::size_t>(state.range(0)));
    std::size_t kept = 0;
    for (auto _ : state) {
        tavro::ResultList list;
        list.beginPass();
        list.appendAll(sample.views);
        list.endPass();
        kept = list.size();
        benchmark::DoNotOptimize(kept);
    }
    report(state, sample, kept);
}

// A list of first occurrences indexed by an Abseil set of item numbers: the set finds an
// item's text in the list, and looks a new text up without filing it first.
class AbseilIndexedList {
  public:
    AbseilIndexedList()
        : key_(tavro::internal::FoldKey::random()), index_(0, Hash{this}, Equal{this}) {}

    bool append(std::string_view address) {
        if (index_.contains(address)) {
            return false;
        }
        chars_.append(address);
        ends_.push_back(chars_.size());
        index_.insert(static_cast<std::uint32_t>(ends_.size() - 1));
        return true;
    }

    // With room made for all of them and the slot of the address kAhead further on fetched
    // meanwhile, as the list's own appendAll does.
    void appendAll(const std::vector<std::string_view>& addresses) {
        constexpr std::size_t kAhead = 8;
        index_.reserve(index_.size() + addresses.size());
        for (std::size_t k = 0; k < addresses.size(); ++k) {
            if (k + kAhead < addresses.size()) {
                index_.prefetch(addresses[k + kAhead]);
            }
            append(addresses[k]);
        }
    }

    [[nodiscard]] std::size_t size() const noexcept { return ends_.size(); }

  private:
    [[nodiscard]] std::string_view text(std::uint32_t item) const noexcept {
        const std::size_t begin = item == 0 ? 0 : ends_[item - 1];
        return std::string_view(chars_).substr(begin, ends_[item] - begin);
    }

    struct Hash {
        using is_transparent = void;
        const AbseilIndexedList* list;
        std::size_t operator()(std::string_view text) const noexcept {
            return tavro::internal::foldHash(text, list->key_);
        }
        std::size_t operator()(std::uint32_t item) const noexcept {
            return (*this)(list->text(item));
        }
    };
    struct Equal {
        using is_transparent = void;
        const AbseilIndexedList* list;
        std::string_view text(std::string_view text) const noexcept { return text; }
        std::string_view text(std::uint32_t item) const noexcept { return list->text(item); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const noexcept {
            return tavro::internal::foldEqual(text(a), text(b));
        }
    };

    std::string chars_;
    std::vector<std::size_t> ends_;
    tavro::internal::FoldKey key_;
    absl::flat_hash_set<std::uint32_t, Hash, Equal> index_;
};

void BM_DeduplicatingPassAbseilIndex(benchmark::State& state) {
    const AddressSample& sample = sampleOf(static_cast<std::size_t>(state.range(0)));
    std::size_t kept = 0;
    for (auto _ : state) {
        AbseilIndexedList list;
        list.appendAll(sample.views);
        kept = list.size();
        benchmark::DoNotOptimize(kept);
    }
    report(state, sample, kept);
}

}  // namespace

BENCHMARK(BM_DeduplicatingPass)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DeduplicatingPassAbseilIndex)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
