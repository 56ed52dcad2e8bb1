#include "cli/options.h"

#include <stdexcept>

namespace tavro::cli {

const char* const kUsage =
    "Usage: tavro-extract [OPTION]... [FILE]...\n"
    "Harvest e-mail addresses from each FILE into one list and print it,\n"
    "one address per line, without case-insensitive duplicates.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  -c, --copy-format  print the list on one line, each address followed by \", \"\n"
    "                     (the text that TAVRO's Copy command puts on the clipboard)\n"
    "  -h, --help         display this help and exit\n"
    "  -V, --version      output version information and exit\n"
    "\n"
    "Input is UTF-8 text. Exit status is 0 if every input was read, 1 if an input\n"
    "could not be read (the others are still processed), 2 for a usage error.\n";

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            options.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-c" || argument == "--copy-format") {
            options.format = ListFormat::CopyText;
        } else if (argument == "-h" || argument == "--help") {
            options.request = Request::Help;
        } else if (argument == "-V" || argument == "--version") {
            options.request = Request::Version;
        } else {
            throw std::invalid_argument("unrecognized option '" + argument + "'");
        }
    }
    if (options.inputs.empty()) {
        options.inputs.emplace_back("-");
    }
    return options;
}

}  // namespace tavro::cli
