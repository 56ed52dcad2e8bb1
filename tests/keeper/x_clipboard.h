#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <optional>
#include <string>

namespace tavro::keeper_test {

// What `xclip -o` reads from the clipboard of `display` in the form `target`; nothing when
// xclip fails (the owner refused the form, or there is none).
std::optional<std::string> readClipboard(const std::string& display, const std::string& target);

// Puts `text` on the clipboard of `display` with `xclip -i`, which stays to hand it out.
void copyWithXclip(const std::string& display, const std::string& text);

// The process named on the window that owns the clipboard of `display`; -1 for none.
pid_t clipboardOwnerPid(const std::string& display);

// A program that asks for the text as UTF8_STRING and, once told it comes in pieces, never
// asks for a piece.
class StalledReader {
  public:
    explicit StalledReader(const std::string& display);
    StalledReader(const StalledReader&) = delete;
    StalledReader& operator=(const StalledReader&) = delete;
    ~StalledReader();
    // Asks and waits for the answer; returns whether it announced pieces (INCR).
    bool askAndStall();

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

}  // namespace tavro::keeper_test
