/*
 * Starts a private Xvfb server and learns its display number through a pipe, which the server
 * writes to once it takes clients.
 */
#include "tests/keeper/private_display.h"

#include <unistd.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace tavro::keeper_test {

PrivateDisplay::PrivateDisplay() {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        throw std::runtime_error("no pipe");
    }
    server_ = std::make_unique<desktop::Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                 "640x480x24", "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{});
    ::close(pipe[1]);
    // Xvfb writes its display number once it takes clients.
    std::string number;
    char c = 0;
    // Reading ends at the newline, or at end of file if the server writes nothing; that end can
    // come only because the write end was closed here first.
    while (::read(pipe[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    ::close(pipe[0]);
    // Nothing read means the server never told its number.
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
}

}  // namespace tavro::keeper_test
