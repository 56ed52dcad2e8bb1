#pragma once

#include <string>
#include <vector>

namespace tavro::cli {

// Readies the process for the extractor, whose standard streams carry bytes unchanged, and
// returns the arguments after the program name in UTF-8, whatever the system's own encoding.
std::vector<std::string> startProgram(int argc, char** argv);

}  // namespace tavro::cli
