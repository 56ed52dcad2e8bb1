#pragma once

#include <string>
#include <vector>

namespace tavro::cli {

// How the printed records end: the list's addresses, or the lines of --domains.
enum class ListFormat {
    OnePerLine,  // one address per line
    CopyText,    // on one line, each address followed by ", ", as the Copy command writes it
    NulEnded,    // each record followed by a NUL byte, for xargs -0 and the like
};

// What is printed of the list.
enum class Report {
    Addresses,  // the addresses themselves
    Count,      // their number
    Domains,    // each domain with its number of addresses
};

enum class Request { Extract, Help, Version };

struct Options {
    Request request = Request::Extract;
    ListFormat format = ListFormat::OnePerLine;  // -c and -0: the later one wins
    Report report = Report::Addresses;
    bool sorted = false;   // addresses (and domains of equal counts) in case-insensitive order
    bool lowered = false;  // addresses printed with ASCII letters in lower case
    std::vector<std::string> inputs;  // "-" is standard input
};

// Parses the arguments after the program name, single-letter options bundled or not
// ("-s0" is "-s -0"). Throws std::invalid_argument with a message for the user when an
// option is not known or options do not go together.
Options parseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace tavro::cli
