#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/x_session.h"
#include "tests/hostile/long_run_sizes.h"
#include "tests/hostile/memory_margin.h"
#include "tests/hostile/ping_probe.h"
#include "tests/hostile/tavro_app.h"
#include "tests/support/scratch_dir.h"

namespace tavro::hostile {

// What the program did with one hostile text, copied between a seed address and a later one.
struct HostileHarvest {
    Pass pass;
    long long beforeKiB = 0;      // resident before the text was copied
    long long peakKiB = 0;        // the peak of the run, taken with afterKiB
    long long afterKiB = 0;       // resident a while after the pass
    double seconds = 0;           // from the copy to the end of the pass
    long long changeToEndMs = 0;  // from the clipboard change the program heard to the pass end
    std::chrono::milliseconds longestPing{0};
    int pings = 0;
};

// A test on a private X server that the tests of its suite share, with a scratch folder of
// its own.
template <class Base = testing::Test>
class SessionTest : public desktop::SessionSuite<Base> {
  protected:
    using desktop::SessionSuite<Base>::session_;

    // The display's name, as X clients take it (":3"); empty without a session.
    static std::string display() {
        return session_ != nullptr ? session_->displayVariable().substr(8) : std::string();
    }

    std::filesystem::path writeFile(const std::string& name, const std::string& content) {
        const std::filesystem::path file = dir_ / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // Starts the program, has it harvest a seed address, then copies `text` while pinging the
    // window: the pass takes every byte of the text, and afterwards the program is unharmed and
    // still harvesting (expectUnharmedAndStillHarvesting). The figures go to `harvest`.
    void harvestBetweenSeedAndLater(const std::filesystem::path& text,
                                    std::chrono::seconds passPatience,
                                    std::chrono::seconds laterPatience, HostileHarvest& harvest) {
        using Clock = std::chrono::steady_clock;
        constexpr std::chrono::seconds kSettle{1}, kGiveBack{3};
        const std::filesystem::path seed = writeFile("seed", "seed@example.com");
        const std::filesystem::path later = writeFile("later", "later@example.net");
        TavroApp tavro(*session_, dir_ / "trace");
        copyWithXclip(*session_, seed);
        ASSERT_TRUE(tavro.waitForPasses(1, std::chrono::seconds(10))) << tavro.trace().text();
        std::this_thread::sleep_for(kSettle);
        harvest.beforeKiB = tavro.residentKiB();

        PingProbe probe(display(), tavro.window());
        const Clock::time_point start = Clock::now();
        copyWithXclip(*session_, text);
        ASSERT_TRUE(tavro.waitForPasses(2, passPatience)) << tavro.trace().text();
        harvest.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        harvest.pass = tavro.trace().passes().back();
        harvest.changeToEndMs = harvest.pass.at - tavro.trace().lastChangeAt();
        EXPECT_EQ(harvest.pass.bytes, std::filesystem::file_size(text));
        std::this_thread::sleep_for(kGiveBack);
        harvest.afterKiB = tavro.residentKiB();
        harvest.peakKiB = tavro.statusKiB("VmHWM");
        harvest.longestPing = probe.longestWait();
        harvest.pings = probe.answered();
        expectUnharmedAndStillHarvesting(tavro, probe, harvest.beforeKiB, harvest.afterKiB,
                                         {seed, text}, later, laterPatience);
        EXPECT_TRUE(tavro.running());
    }

    // After the pass over `copied`: the program still runs, has answered pings at once all
    // along, its memory is back near `beforeKiB`, its list is the batch extractor's of the same
    // texts, and `later` copied on top is harvested as one more address.
    void expectUnharmedAndStillHarvesting(TavroApp& tavro, const PingProbe& probe,
                                          long long beforeKiB, long long afterKiB,
                                          const std::vector<std::filesystem::path>& copied,
                                          const std::filesystem::path& later,
                                          std::chrono::seconds patience) {
        EXPECT_TRUE(tavro.running());
        EXPECT_GT(probe.answered(), 0);
        EXPECT_LT(probe.longestWait(), kAnswerLimit);
        if (!kSanitized) {
            EXPECT_LE(afterKiB, beforeKiB + memoryMarginKiB(beforeKiB));
        }
        const std::string expected = extractorList(copied);
        EXPECT_EQ(static_cast<std::size_t>(tavro.trace().passes().back().listed),
                  addressCount(expected));
        EXPECT_EQ(tavro.copyWholeList(), expected);
        copyWithXclip(*session_, later);
        ASSERT_TRUE(tavro.waitForPasses(3, patience)) << tavro.trace().text();
        EXPECT_EQ(static_cast<std::size_t>(tavro.trace().passes().back().listed),
                  addressCount(expected) + 1);
    }

    test::ScratchDir dir_;
};

}  // namespace tavro::hostile
