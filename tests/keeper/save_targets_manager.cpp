// A small clipboard manager for tests: it owns CLIPBOARD_MANAGER and, when a program that is
// ending asks it to SAVE_TARGETS, reads the clipboard as UTF8_STRING from that program, takes
// the clipboard over and serves the text from then on. Each step is written as one line to the
// log file named on its command line: "ready", then "saved <text>" for each hand-over.
//
// Texts that come in pieces (INCR) are not read: the tests hand it short lines.
#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::uint8_t kEventCode = 0x7F;
constexpr std::uint32_t kMostUnits = 1 << 20;  // four-byte units read off a property at once

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

class Manager {
  public:
    Manager(xcb_connection_t* connection, const char* log) : c_(connection), log_(log) {
        window_ = xcb_generate_id(c_);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        manager_ = atom("CLIPBOARD_MANAGER");
        clipboard_ = atom("CLIPBOARD");
        saveTargets_ = atom("SAVE_TARGETS");
        targets_ = atom("TARGETS");
        utf8_ = atom("UTF8_STRING");
        property_ = atom("TAVRO_TEST_SAVED");
        xcb_set_selection_owner(c_, window_, manager_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        say("ready");
    }

    void run() {
        while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
            const Reply<xcb_generic_event_t> owned(event);
            switch (event->response_type & kEventCode) {
                case XCB_SELECTION_REQUEST:
                    onRequest(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                    break;
                case XCB_SELECTION_NOTIFY:
                    onNotify(*reinterpret_cast<xcb_selection_notify_event_t*>(event));
                    break;
                default:
                    break;
            }
            xcb_flush(c_);
        }
    }

  private:
    xcb_atom_t atom(const char* name) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
    }

    void say(const std::string& line) { std::ofstream(log_, std::ios::app) << line << "\n"; }

    // A program that ends asks for its clipboard to be saved; the manager reads it first.
    void onRequest(const xcb_selection_request_event_t& request) {
        if (request.selection == manager_ && request.target == saveTargets_) {
            saving_ = request;
            xcb_convert_selection(c_, window_, clipboard_, utf8_, property_, request.time);
            return;
        }
        if (request.selection == clipboard_ && request.owner == window_) {
            return serve(request);
        }
        notify(request, XCB_ATOM_NONE);
    }

    void serve(const xcb_selection_request_event_t& request) {
        const xcb_atom_t property =
            request.property != XCB_ATOM_NONE ? request.property : request.target;
        if (request.target == targets_) {
            const std::array<xcb_atom_t, 2> offered = {targets_, utf8_};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, offered.size(), offered.data());
        } else if (request.target == utf8_) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8_, 8,
                                static_cast<std::uint32_t>(saved_.size()), saved_.data());
        } else {
            return notify(request, XCB_ATOM_NONE);
        }
        notify(request, property);
    }

    // The ending program's text has come: the manager keeps it, takes the clipboard and tells
    // the program that it may go.
    void onNotify(const xcb_selection_notify_event_t& notice) {
        if (notice.requestor != window_ || notice.selection != clipboard_) {
            return;
        }
        bool saved = false;
        if (notice.property != XCB_ATOM_NONE) {
            const Reply<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(c_,
                                       xcb_get_property(c_, 1, window_, property_,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, kMostUnits),
                                       nullptr));
            if (reply != nullptr && reply->type == utf8_) {
                saved_.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                              static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
                xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
                saved = true;
                say("saved " + saved_);
            }
        }
        notify(saving_, saved ? saving_.property : xcb_atom_t{XCB_ATOM_NONE});
    }

    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
        xcb_selection_notify_event_t event{};
        event.response_type = XCB_SELECTION_NOTIFY;
        event.time = request.time;
        event.requestor = request.requestor;
        event.selection = request.selection;
        event.target = request.target;
        event.property = property;
        xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
    }

    xcb_connection_t* c_;
    std::string log_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t manager_ = XCB_ATOM_NONE, clipboard_ = XCB_ATOM_NONE, saveTargets_ = XCB_ATOM_NONE,
               targets_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE, property_ = XCB_ATOM_NONE;
    xcb_selection_request_event_t saving_{};
    std::string saved_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_targets_manager LOG\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "save_targets_manager: cannot open the display\n");
        return 1;
    }
    Manager(connection, argv[1]).run();
    xcb_disconnect(connection);
    return 0;
}
