/*
 * Test helpers for the X clipboard of a given display. Reading and copying run the xclip command
 * through popen. Finding the owner asks the server over xcb which window owns CLIPBOARD and reads
 * that window's _NET_WM_PID. StalledReader starts a UTF8_STRING transfer on a connection and
 * window of its own and never finishes it. clipboardOwnerPid opens and closes its own connection
 * per call, while StalledReader keeps its connection until it is destroyed.
 */
#include "tests/keeper/x_clipboard.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tavro::keeper_test {
namespace {

// Masks off the high bit that X sets on events sent through SendEvent, so those events match their
// plain code.
constexpr std::uint8_t kEventCode = 0x7F;

// xcb replies are allocated with malloc and must be freed by the caller.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Interns the atom, creating it when absent since only_if_exists is 0, and throws when no reply
// comes.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    if (reply == nullptr) {
        throw std::runtime_error(std::string("no atom ") + name);
    }
    return reply->atom;
}

// xcb_connect hands back a connection object even on failure, so it is disconnected before
// throwing.
xcb_connection_t* connect(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        throw std::runtime_error("cannot connect to " + display);
    }
    return c;
}

}  // namespace

// `target` sits inside single quotes in a shell command, and xclip's error output is discarded.
// Any failing or abnormal exit gives nullopt, while a successful empty read gives an empty string.
std::optional<std::string> readClipboard(const std::string& display, const std::string& target) {
    const std::string command =
        "DISPLAY=" + display + " xclip -o -selection clipboard -t '" + target + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 1 << 16> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

void copyWithXclip(const std::string& display, const std::string& text) {
    const std::string command =
        "DISPLAY=" + display + " xclip -i -selection clipboard >/dev/null 2>&1";
    // Output and exit status are ignored; pclose waits for the shell command to end.
    FILE* pipe = ::popen(command.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), pipe);
    ::pclose(pipe);
}

// Gives -1 both when no window owns CLIPBOARD and when the owner lacks a CARDINAL _NET_WM_PID.
pid_t clipboardOwnerPid(const std::string& display) {
    xcb_connection_t* c = connect(display);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    pid_t pid = -1;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
    if (owner != nullptr && owner->owner != XCB_WINDOW_NONE) {
        const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            c, xcb_get_property(c, 0, owner->owner, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        // The request asks for one four-byte unit, so a value of exactly 4 bytes is the single
        // pid.
        if (property != nullptr && xcb_get_property_value_length(property.get()) == 4) {
            pid = static_cast<pid_t>(
                *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())));
        }
    }
    xcb_disconnect(c);
    return pid;
}

// A 1x1 input-only window on the first screen serves as the requestor; it is never mapped.
StalledReader::StalledReader(const std::string& display) : connection_(connect(display)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
}

StalledReader::~StalledReader() {
    xcb_disconnect(connection_);
}

// After the SelectionNotify it reads only the property's type, asking for one unit, and compares
// it with INCR. It never deletes the property, so the owner is never asked for the next piece.
bool StalledReader::askAndStall() {
    const xcb_atom_t property = atom(connection_, "TAVRO_STALLED");
    xcb_convert_selection(connection_, window_, atom(connection_, "CLIPBOARD"),
                          atom(connection_, "UTF8_STRING"), property, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
        const Reply<xcb_generic_event_t> owned(event);
        // Other events are dropped. The loop ends only at a SelectionNotify, or when the
        // connection fails and xcb_wait_for_event returns null, which gives false.
        if ((event->response_type & kEventCode) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        const Reply<xcb_get_property_reply_t> answer(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window_, property, XCB_ATOM_ANY, 0, 1),
            nullptr));
        return answer != nullptr && answer->type == atom(connection_, "INCR");
    }
    return false;
}

}  // namespace tavro::keeper_test
