/*
 * Parses the command-line arguments into Options and holds the usage text. parseOptions walks the
 * arguments once: plain words, "-" and everything after "--" become inputs, "--name" is looked up
 * in kOptionNames and turned into its letter, and any other word starting with '-' applies each of
 * its letters, so both forms go through applyOption. The -n and -d clash is caught as soon as it
 * appears; the -c and -d clash is checked after all arguments, and only when neither help nor
 * version was asked. With no input left, standard input is read.
 */
#include "cli/options.h"

#include <stdexcept>
#include <string_view>

namespace tavro::cli {

const char* const kUsage =
    "Usage: tavro-extract [OPTION]... [FILE]...\n"
    "Harvest e-mail addresses from each FILE into one list and print it,\n"
    "one address per line, without case-insensitive duplicates.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  -s, --sort         print the addresses sorted, ignoring the case of ASCII\n"
    "                     letters (otherwise in the order in which they were found)\n"
    "  -l, --lower        print the addresses with ASCII letters in lower case\n"
    "  -n, --count        print only the number of addresses, then a newline\n"
    "  -d, --domains      print each domain, in lower case, with its number of\n"
    "                     addresses: one \"COUNT<TAB>DOMAIN\" line each, most first,\n"
    "                     equal counts in first-found order (alphabetical with -s)\n"
    "  -c, --copy-format  print the list on one line, each address followed by \", \"\n"
    "                     (the text that TAVRO's Copy command puts on the clipboard)\n"
    "  -0, --null         end each address (each line with -d) with a NUL byte\n"
    "                     instead of a newline; of -c and -0 the later one counts\n"
    "  -h, --help         display this help and exit\n"
    "  -V, --version      output version information and exit\n"
    "\n"
    "Single-letter options may be bundled: -sl0 is -s -l -0. -- ends the options.\n"
    "-n and -d do not go together, nor -c and -d; -n ignores -s, -l, -c and -0.\n"
    "\n"
    "Input is UTF-8 text. Exit status is 0 if every input was read, 1 if an input\n"
    "could not be read (the others are still processed), 2 for a usage error.\n";

namespace {

struct OptionName {
    char letter;
    std::string_view name;  // the long form, without its leading "--"
};

// Long names mapped to the letters that applyOption knows.
constexpr OptionName kOptionNames[] = {
    {'s', "sort"},        {'l', "lower"}, {'n', "count"}, {'d', "domains"},
    {'c', "copy-format"}, {'0', "null"},  {'h', "help"},  {'V', "version"},
};

// --count and --domains each ask for something else in place of the addresses.
void chooseReport(Report report, Options& options) {
    // Giving the same report twice is allowed ("-n -n"); "-n -d" or "-d -n" throws.
    if (options.report != Report::Addresses && options.report != report) {
        throw std::invalid_argument("--count (-n) and --domains (-d) do not go together");
    }
    options.report = report;
}

// Applies the option known by `letter`; returns false when there is none.
bool applyOption(char letter, Options& options) {
    switch (letter) {
        case 's':
            options.sorted = true;
            return true;
        case 'l':
            options.lowered = true;
            return true;
        case 'n':
            chooseReport(Report::Count, options);
            return true;
        case 'd':
            chooseReport(Report::Domains, options);
            return true;
        case 'c':
            // -c and -0 set the same field, so the later one wins: "-c0" gives NUL-ended records.
            options.format = ListFormat::CopyText;
            return true;
        case '0':
            options.format = ListFormat::NulEnded;
            return true;
        case 'h':
            // Help and version do not stop parsing: later arguments are still read and can still
            // throw, and a later -V replaces -h.
            options.request = Request::Help;
            return true;
        case 'V':
            options.request = Request::Version;
            return true;
        default:
            return false;
    }
}

void applyLongOption(const std::string& argument, Options& options) {
    // Matching is exact and case-sensitive: "--Sort" or "--sort=x" is unknown and its whole text
    // goes into the message.
    const std::string_view name = std::string_view(argument).substr(2);
    for (const OptionName& option : kOptionNames) {
        if (option.name == name) {
            // The result is ignored because every letter in the table is one that applyOption
            // accepts.
            applyOption(option.letter, options);
            return;
        }
    }
    throw std::invalid_argument("unrecognized option '" + argument + "'");
}

// "-sl0": each letter an option of its own, as getopt reads them.
void applyShortOptions(const std::string& argument, Options& options) {
    // Each letter is applied in turn; in "-s-" the second '-' is no option and throws "invalid
    // option -- '-'".
    for (const char letter : std::string_view(argument).substr(1)) {
        if (!applyOption(letter, options)) {
            throw std::invalid_argument(std::string("invalid option -- '") + letter + "'");
        }
    }
}

// The domains' lines cannot be laid out as the Copy command's one line. --count stands alone:
// the number is the same whatever the order, case or separator.
void checkCombination(const Options& options) {
    if (options.report == Report::Domains && options.format == ListFormat::CopyText) {
        throw std::invalid_argument("--copy-format (-c) and --domains (-d) do not go together");
    }
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // An empty argument is kept as an input name; "-" alone is standard input, not an option.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            options.inputs.push_back(argument);
            continue;
        }
        // A second "--" comes after optionsEnded is set and is then taken as an input name.
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument.starts_with("--")) {
            applyLongOption(argument, options);
        } else {
            applyShortOptions(argument, options);
        }
    }
    // Skipped for help and version, so "-h -c -d" still prints the help.
    if (options.request == Request::Extract) {
        checkCombination(options);
    }
    if (options.inputs.empty()) {
        options.inputs.emplace_back("-");
    }
    return options;
}

}  // namespace tavro::cli
