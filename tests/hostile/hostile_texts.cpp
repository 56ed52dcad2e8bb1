#include "tests/hostile/hostile_texts.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace tavro::hostile {

std::string invalidUtf8Text() {
    return "start ann@example.com \xff\xfe bo@example.net\x80 \xc0\xafx@example.org "
           "cy@ex\xe9mple.com d\xed\xa0\x80@example.com ed@example.co\xe2\x82 "
           "\xf8\x88\x80\x80\x80 fay@example.de,\xc3 j\xc3\xb6rg@example.de "
           "\xf4\x90\x80\x80gus@example.com hal@example.info\xff";
}

std::string nulText() {
    using namespace std::string_literals;
    return "ann@example.com\0bo@example.net \0 cy@example.org\0\0\n"
           "d\0an@example.com ed@exam\0ple.com fay@example.de\0."
           " \0@\0 gus@example.com\0"s;
}

std::string controlCharacterText() {
    std::string text;
    for (int c = 1; c < 0x20; ++c) {
        const char control = static_cast<char>(c);
        text += "u";
        text += std::to_string(c);
        text += "@example.com";
        text += control;
        text += "v";
        text += std::to_string(c);
        text += control;
        text += "w@example.org ";
    }
    text += "del\x7f@example.com x@example.net\x7f";
    return text;
}

std::string atSignRun(std::size_t count) {
    return "before@example.com " + std::string(count, '@') + " after@example.org\n";
}

std::string gluedAddressLine(std::size_t bytes) {
    static const std::string piece = "ann@example.com<bo@example.net>cy.d@example.org.";
    std::string line;
    line.reserve(bytes);
    while (line.size() + piece.size() <= bytes) {
        line += piece;
    }
    line.append(bytes - line.size(), 'x');
    return line;
}

std::string giantAddress(std::size_t bytes) {
    const std::size_t local = bytes / 2;
    std::string address(local, 'x');
    address += '@';
    address.append(bytes - local - 1 - 4, 'y');
    address += ".com";
    return address;
}

std::size_t writeLargeText(const std::filesystem::path& file, std::size_t bytes) {
    static const char* const kWords[] = {"the", "list",  "of",    "members", "write", "to",
                                         "or",  "reply", "about", "meeting", "at",    "noon"};
    std::mt19937 random(20240613);
    std::string block;
    for (int i = 0; i < 400; ++i) {
        for (int w = 0; w < 12; ++w) {
            block += kWords[random() % 12];
            block += ' ';
        }
        std::string address = "member" + std::to_string(random() % 150) + "@list.example.org";
        if (random() % 3 == 0) {
            address[0] = 'M';
        }
        switch (random() % 4) {
            case 0:
                block += "<" + address + ">, ";
                break;
            case 1:
                block += address + ".\n";
                break;
            case 2:
                block += "(" + address + ") ";
                break;
            default:
                block += address + "; ";
                break;
        }
    }
    std::ofstream out(file, std::ios::binary);
    std::size_t written = 0;
    std::size_t blocks = 0;
    while (written < bytes) {
        const std::string unique = "\nunique" + std::to_string(blocks) + "@block.example.net\n";
        const std::size_t size = std::min(bytes - written, block.size() + unique.size());
        out.write(unique.data(), static_cast<std::streamsize>(std::min(size, unique.size())));
        if (size > unique.size()) {
            out.write(block.data(), static_cast<std::streamsize>(size - unique.size()));
        }
        written += size;
        ++blocks;
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return blocks;
}

}  // namespace tavro::hostile
