/*
 * Pings one window over its own X connection from a background thread and times each answer. The
 * constructor connects, finds the root of the chosen screen, takes the two atoms and subscribes to
 * the root's structure events before it starts the thread. The destructor sets stopping_, joins
 * the thread and only then disconnects, so while the thread runs no other code touches the
 * connection. run() publishes the send time in waitingSinceMs_ and its results in longestMs_ and
 * answered_, atomics that longestWait() and answered() read from the test's thread.
 */
#include "tests/hostile/ping_probe.h"

#include <poll.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/hostile/x_atom.h"

namespace tavro::hostile {
namespace {

using Clock = std::chrono::steady_clock;

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

}  // namespace

PingProbe::PingProbe(const std::string& display, const std::string& window)
    : window_(static_cast<xcb_window_t>(std::stoul(window))) {
    int screenNumber = 0;
    c_ = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(c_) != 0) {
        xcb_disconnect(c_);
        throw std::runtime_error("cannot connect to " + display);
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c_));
    // Steps the roots iterator forward to the screen number the display string named, stopping
    // early once rem runs out.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    root_ = screens.data->root;
    protocols_ = atom(c_, "WM_PROTOCOLS");
    ping_ = atom(c_, "_NET_WM_PING");
    // The answers travel to the root window, as notifications of its children.
    const std::uint32_t events =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c_);
    thread_ = std::thread([this] { run(); });
}

PingProbe::~PingProbe() {
    stopping_ = true;
    thread_.join();
    xcb_disconnect(c_);
}

std::chrono::milliseconds PingProbe::longestWait() const {
    const long long since = waitingSinceMs_.load();
    // With no ping in flight (-1) the current wait counts as zero. Otherwise the unanswered ping
    // counts with its time so far: sent at 1000 ms and read at 1300 ms, it counts 300 before any
    // answer.
    const long long current = since < 0 ? 0 : nowMs() - since;
    return std::chrono::milliseconds(std::max(longestMs_.load(), current));
}

void PingProbe::run() {
    for (std::uint32_t serial = 1; !stopping_; ++serial) {
        xcb_client_message_event_t ping{};
        ping.response_type = XCB_CLIENT_MESSAGE;
        ping.format = 32;
        ping.window = window_;
        ping.type = protocols_;
        ping.data.data32[0] = ping_;
        ping.data.data32[1] = serial;  // stands in for the time stamp; the answer repeats it
        ping.data.data32[2] = window_;
        const long long sent = nowMs();
        waitingSinceMs_ = sent;
        xcb_send_event(c_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&ping));
        xcb_flush(c_);
        bool back = false;
        // Drains every queued event and keeps only whether one echoes this serial, then waits up
        // to 10 ms in poll on the connection's socket. The loop also ends on stopping_ or a broken
        // connection, which leaves back false.
        while (!back && !stopping_ && xcb_connection_has_error(c_) == 0) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                // The high bit of response_type marks events delivered through SendEvent, so it is
                // masked off before comparing. Events that match nothing are freed unchecked.
                back = back || ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
                                message->type == protocols_ && message->data.data32[0] == ping_ &&
                                message->data.data32[1] == serial);
                std::free(event);
            }
            if (!back) {
                pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
                ::poll(&fd, 1, 10);
            }
        }
        // Cleared before anything is recorded, so the pause between pings is not counted as
        // waiting.
        waitingSinceMs_ = -1;
        if (back) {
            // This load-then-store is not atomic as a whole, but this thread is the only writer of
            // longestMs_.
            longestMs_ = std::max(longestMs_.load(), nowMs() - sent);
            ++answered_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace tavro::hostile
