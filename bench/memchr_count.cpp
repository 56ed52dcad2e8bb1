// memchr_count: counts the at signs of a file, reading it as tavro-extract does. Every
// extraction has to look at each at sign at least, so this is the floor that the extractor's
// time is compared with.

#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/input_text.h"

namespace {

std::size_t countAtSigns(std::string_view text) noexcept {
    std::size_t count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (const void* hit = std::memchr(p, '@', static_cast<std::size_t>(end - p))) {
        ++count;
        p = static_cast<const char*>(hit) + 1;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: memchr_count FILE\n";
        return 2;
    }
    try {
        const auto input = tavro::cli::InputText::read(argv[1]);
        std::cout << countAtSigns(input.text()) << '\n';
    } catch (const std::system_error& error) {
        std::cerr << "memchr_count: " << argv[1] << ": " << error.code().message() << '\n';
        return 1;
    }
    return 0;
}
