#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace tavro::test {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the batch extractor through the shell in a scratch folder of the test's own.
class CliTest : public testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Runs a shell command line in which `extract` stands for the batch extractor.
    RunResult run(const std::string& commandLine) const {
        const std::string out = (dir_ / "stdout").string();
        const std::string err = (dir_ / "stderr").string();
        const std::string command = "extract='" TAVRO_EXTRACT "'; cd '" + dir_.path().string() +
                                    "' && { " + commandLine + "; } >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    }

    ScratchDir dir_;
};

}  // namespace tavro::test
