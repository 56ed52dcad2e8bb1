// Feeds arbitrary bytes through the engine and the reference engine and stops at the first
// difference. The input is cut at NUL bytes into up to four texts that run as consecutive
// passes over one list, so that de-duplication across passes is exercised too; NUL is the
// one byte that plain text from the clipboard never holds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/reference/differential.h"

namespace {

constexpr char kPassSeparator = '\0';
constexpr std::size_t kMostPasses = 4;

// The texts of the passes. The last one keeps any further separators as ordinary bytes.
std::vector<std::string> splitIntoPasses(std::string_view input) {
    std::vector<std::string> texts;
    while (texts.size() + 1 < kMostPasses) {
        const std::size_t end = input.find(kPassSeparator);
        if (end == std::string_view::npos) {
            break;
        }
        texts.emplace_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    texts.emplace_back(input);
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> difference =
        tavro::differential::firstDifference(splitIntoPasses(input));
    if (difference) {
        std::fputs(difference->c_str(), stderr);
        std::abort();
    }
    return 0;
}
