#pragma once

#include <string>
#include <vector>

namespace tavro::cli {

enum class ListFormat {
    OnePerLine,  // one address per line
    CopyText,    // on one line, each address followed by ", ", as the Copy command writes it
};

enum class Request { Extract, Help, Version };

struct Options {
    Request request = Request::Extract;
    ListFormat format = ListFormat::OnePerLine;
    std::vector<std::string> inputs;  // "-" is standard input
};

// Parses the arguments after the program name. Throws std::invalid_argument with a message
// for the user when an option is not known.
Options parseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace tavro::cli
