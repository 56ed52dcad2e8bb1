// tavro-extract: harvests e-mail addresses from files with the engine of the desktop program.

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "cli/input_text.h"
#include "cli/list_writer.h"
#include "cli/options.h"
#include "cli/program_start.h"
#include "harvest/extract.h"

namespace {

// Exit statuses as the usage text promises; 0 when every input was read.
constexpr int kExitInputError = 1;
constexpr int kExitUsage = 2;

const char* displayName(const std::string& input) {
    return input == "-" ? "standard input" : input.c_str();
}

// Thrown when a file shrank while it was read.
struct CutShort {};

// One input's pass: its new addresses join the list only if the whole input was read.
void harvestInput(const std::string& input, tavro::ResultList& list) {
    using tavro::cli::InputText;
    // Read before beginPass, so an input that cannot be opened throws before there is a pass to
    // abandon.
    const InputText text = InputText::read(input);
    list.beginPass();
    try {
        tavro::extractPass(text.text(), list, nullptr);
        // Asked after extraction: bytes that vanished read as zeros, so what was found may be
        // wrong and the pass is dropped.
        if (text.cutShort()) {
            throw CutShort{};
        }
        list.endPass();
    } catch (...) {
        // Any exception abandons the pass, so the list keeps only the earlier inputs' addresses,
        // then is rethrown for main to report.
        list.abandonPass();
        throw;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tavro::cli;
    Options options;
    try {
        // Bad arguments end the program with status 2 before any input is read.
        options = parseOptions(startProgram(argc, argv));
    } catch (const std::invalid_argument& error) {
        std::cerr << "tavro-extract: " << error.what()
                  << "\nTry 'tavro-extract --help' for more information.\n";
        return kExitUsage;
    }
    if (options.request == Request::Help) {
        std::cout << kUsage;
        return 0;
    }
    if (options.request == Request::Version) {
        std::cout << "tavro-extract " TAVRO_VERSION "\n";
        return 0;
    }

    int status = 0;
    tavro::ResultList list;
    // A failed input sets status 1, but the remaining inputs are still harvested.
    for (const std::string& input : options.inputs) {
        try {
            harvestInput(input, list);
        } catch (const CutShort&) {
            std::cerr << "tavro-extract: " << displayName(input)
                      << ": the file was cut short while it was read\n";
            status = kExitInputError;
        } catch (const std::system_error& error) {
            std::cerr << "tavro-extract: " << displayName(input) << ": " << error.code().message()
                      << '\n';
            status = kExitInputError;
        } catch (const std::length_error&) {
            std::cerr << "tavro-extract: " << displayName(input)
                      << ": more addresses than one list can hold\n";
            status = kExitInputError;
        } catch (const std::bad_alloc&) {
            std::cerr << "tavro-extract: " << displayName(input) << ": out of memory\n";
            status = kExitInputError;
        }
    }
    // The list is written even after input errors; a write error still gives status 1.
    if (!writeList(list, options)) {
        std::cerr << "tavro-extract: write error: " << std::strerror(errno) << '\n';
        return kExitInputError;
    }
    return status;
}
