#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/x_session.h"
#include "tests/hostile/long_run_sizes.h"
#include "tests/hostile/memory_margin.h"
#include "tests/hostile/ping_probe.h"
#include "tests/hostile/tavro_app.h"
#include "tests/support/scratch_dir.h"

namespace tavro::hostile {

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
