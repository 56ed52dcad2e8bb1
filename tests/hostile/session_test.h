#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/desktop/x_session.h"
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

    test::ScratchDir dir_;
};

}  // namespace tavro::hostile
