// A long run of clipboard changes (TAVRO_SOAK_CHANGES, 1,000 by default; the full run is
// 10,000): texts of mixed sizes, with and without addresses, some in pairs within 100 ms of each
// other. The program never stops, its list equals the batch extractor's over the texts it
// harvested, and its memory does not grow with the number of changes.
//
// Of a pair only the second text is sure to be harvested, so the first one holds nothing new:
// an earlier harvested text padded with prose, or nothing at all. Whether it is harvested or
// not, the list comes out the same.

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "tests/hostile/clipboard_owner.h"
#include "tests/hostile/long_run_sizes.h"
#include "tests/hostile/memory_margin.h"
#include "tests/hostile/ping_probe.h"
#include "tests/hostile/session_test.h"
#include "tests/hostile/soak_texts.h"
#include "tests/hostile/tavro_app.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tavro::hostile;
using tavro::desktop::eventually;

struct Sample {
    long long changes;
    long long residentKiB;
};

class SoakTest : public SessionTest<> {
  protected:
    // Puts `text` on the clipboard and waits for its pass; false when none came.
    bool harvest(const std::string& text) {
        const std::size_t passesBefore = tavro_->trace().passes().size();
        owner_->own(text);
        ++changes_;
        const bool passed = eventually(
            [&] {
                const std::vector<Pass>& passes = tavro_->trace().passes();
                for (std::size_t i = passesBefore; i < passes.size(); ++i) {
                    if (passes[i].bytes == text.size()) {
                        return true;
                    }
                }
                return false;
            },
            30s);
        std::ostringstream name;
        name << "harvested" << std::setw(6) << std::setfill('0') << harvested_.size();
        harvested_.push_back(writeFile(name.str(), text));
        lastHarvested_ = text;
        return passed;
    }

    // The first text of a pair: nothing that is not listed already.
    std::string nothingNew() {
        if (texts_.random()() % 10 == 0) {
            return {};
        }
        return lastHarvested_ + texts_.prose(texts_.random()() % 4096);
    }

    // How the second text of a pair follows the first one.
    void pause() {
        switch (texts_.random()() % 3) {
            case 0:
                break;  // at once, maybe before the program has read the first one
            case 1:
                eventually([&] { return owner_->served() > 0; }, 1s);  // right after it
                break;
            default:
                std::this_thread::sleep_for(std::chrono::milliseconds(20 + texts_.random()() % 40));
                break;
        }
    }

    void sampleMemory() { samples_.push_back(Sample{changes_, tavro_->residentKiB()}); }

    std::unique_ptr<TavroApp> tavro_;
    std::unique_ptr<ClipboardOwner> owner_;
    SoakTexts texts_{20240613};
    long long changes_ = 0;
    std::vector<fs::path> harvested_;
    std::string lastHarvested_;
    std::vector<Sample> samples_;
};

TEST_F(SoakTest, TenThousandChangesLeaveTheBatchExtractorsListAndNoGrowth) {
    const long long total = runSize("TAVRO_SOAK_CHANGES", 1000, 500);
    const long long every = std::max(1LL, total / 10);
    tavro_ = std::make_unique<TavroApp>(*session_, dir_ / "trace");
    owner_ = std::make_unique<ClipboardOwner>(display());
    PingProbe probe(display(), tavro_->window());
    const auto start = std::chrono::steady_clock::now();
    sampleMemory();
    int pairs = 0;
    while (changes_ < total) {
        const long long before = changes_;
        if (changes_ + 2 <= total && !lastHarvested_.empty() && texts_.random()() % 10 < 4) {
            std::string first = nothingNew();
            std::string second = texts_.text(texts_.size(), texts_.random()() % 5 != 0);
            if (first.size() == second.size()) {
                first += ' ';
            }
            owner_->own(first);
            ++changes_;
            ++pairs;
            pause();
            ASSERT_TRUE(harvest(second)) << "change " << changes_;
        } else {
            ASSERT_TRUE(harvest(texts_.text(texts_.size(), texts_.random()() % 5 != 0)))
                << "change " << changes_;
        }
        if (changes_ / every != before / every) {
            sampleMemory();
        }
    }
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::this_thread::sleep_for(2s);
    sampleMemory();

    std::cout << "[ figures  ] " << changes_ << " changes (" << pairs << " pairs, "
              << harvested_.size() << " texts sure to be harvested) in " << seconds << " s; "
              << tavro_->trace().changes() << " changes heard, " << tavro_->trace().passes().size()
              << " passes; longest ping wait " << probe.longestWait().count()
              << " ms\n[ figures  ] VmRSS after n changes:";
    for (const Sample& sample : samples_) {
        std::cout << ' ' << sample.changes << ":" << sample.residentKiB / 1024 << "MiB";
    }
    std::cout << '\n';
    EXPECT_TRUE(tavro_->running());
    EXPECT_GE(tavro_->trace().passes().size(), harvested_.size());
    // The pool is listed early; from then on the memory stays where it was.
    const long long settled = samples_[std::min<std::size_t>(1, samples_.size() - 1)].residentKiB;
    if (!kSanitized) {
        EXPECT_LE(samples_.back().residentKiB, settled + memoryMarginKiB(settled));
    }
    const std::string expected = extractorList(harvested_);
    EXPECT_EQ(static_cast<std::size_t>(tavro_->trace().countLine()), addressCount(expected));
    EXPECT_EQ(tavro_->copyWholeList(), expected);
}

}  // namespace
