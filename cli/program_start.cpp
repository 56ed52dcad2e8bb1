#include "cli/program_start.h"

namespace tavro::cli {

// POSIX streams carry bytes as they are, and arguments are the bytes the caller gave.
std::vector<std::string> startProgram(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

}  // namespace tavro::cli
