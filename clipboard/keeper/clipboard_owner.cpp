#include "clipboard/keeper/clipboard_owner.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>

namespace tavro::keeper {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kEventCode = 0x7F;     // the event type without the "sent" bit
constexpr std::size_t kRequestOverhead = 64;  // bytes of a ChangeProperty beside its data
constexpr std::string_view kName = "tavro-clipboard-keeper";

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

ClipboardOwner::ClipboardOwner(const std::string& display, std::string text)
    : text_(std::move(text)) {
    int screenNumber = 0;
    connectionHandle_.reset(xcb_connect(display.c_str(), &screenNumber));
    connection_ = connectionHandle_.get();
    if (xcb_connection_has_error(connection_) != 0) {
        throw std::runtime_error("cannot open the display " + display);
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    screen_ = screens.data;
    // The longest request the server takes, in four-byte units, big requests included.
    const std::size_t most = std::size_t{xcb_get_maximum_request_length(connection_)} * 4;
    pieceSize_ = std::min(kPieceSize, most - kRequestOverhead);
    internAtoms();
    createWindow();
    takeClipboard();
}

void ClipboardOwner::internAtoms() {
    static constexpr std::array<std::string_view, 8> kNames = {
        "CLIPBOARD", "TARGETS", "TIMESTAMP",  "UTF8_STRING", "text/plain;charset=utf-8",
        "TEXT",      "INCR",    "_NET_WM_PID"};
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        cookies[i] = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(kNames[i].size()),
                                     kNames[i].data());
    }
    std::array<xcb_atom_t, kNames.size()> atoms{};
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        if (reply == nullptr) {
            throw std::runtime_error("the display did not answer");
        }
        atoms[i] = reply->atom;
    }
    atoms_ = {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7]};
}

// An unmapped window that hears of changes to its own properties, for a timestamp, and names
// its process, so that whoever looks at the clipboard's owner can tell who holds it.
void ClipboardOwner::createWindow() {
    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen_->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const auto pid = static_cast<std::uint32_t>(::getpid());
    put(window_, atoms_.pid, XCB_ATOM_CARDINAL, 32, 1, &pid);
}

// The server's time now, read off the change of a property, as the clipboard is taken at a
// real time rather than at "current time".
xcb_timestamp_t ClipboardOwner::serverTime() {
    put(window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(kName.size()),
        kName.data());
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
        const Reply<xcb_generic_event_t> owned(event);
        if ((event->response_type & kEventCode) == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->window == window_ && change->atom == XCB_ATOM_WM_NAME) {
                return change->time;
            }
        }
    }
    throw std::runtime_error("the display closed");
}

void ClipboardOwner::takeClipboard() {
    ownedSince_ = serverTime();
    xcb_set_selection_owner(connection_, window_, atoms_.clipboard, ownedSince_);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atoms_.clipboard), nullptr));
    if (owner == nullptr || owner->owner != window_) {
        throw std::runtime_error("the display did not hand over the clipboard");
    }
}

// Flushes before it looks for events: writing a large piece lets xcb read what arrives
// meanwhile into its queue, where waiting on the socket would not see it.
void ClipboardOwner::serve() {
    const int fd = xcb_get_file_descriptor(connection_);
    for (;;) {
        dropStalledTransfers();
        xcb_flush(connection_);
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const Reply<xcb_generic_event_t> owned(event);
            if (!handle(*event)) {
                return;
            }
            continue;
        }
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, millisecondsToNextDeadline());
    }
}

bool ClipboardOwner::handle(const xcb_generic_event_t& event) {
    switch (event.response_type & kEventCode) {
        case XCB_SELECTION_CLEAR: {
            const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
            return clear.selection != atoms_.clipboard || clear.owner != window_;
        }
        case XCB_SELECTION_REQUEST:
            answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
            return true;
        case XCB_PROPERTY_NOTIFY:
            sendNextPiece(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            return true;
        case XCB_DESTROY_NOTIFY:
            forgetRequestor(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
            return true;
        default:
            // Errors such as BadWindow for a requestor that went away meanwhile: its transfer
            // runs out of patience.
            return true;
    }
}

void ClipboardOwner::answer(const xcb_selection_request_event_t& request) {
    // Clients from before ICCCM 2 name no property: the target stands in for it.
    const xcb_atom_t property =
        request.property != XCB_ATOM_NONE ? request.property : request.target;
    const bool ours = request.selection == atoms_.clipboard && request.owner == window_ &&
                      (request.time == XCB_CURRENT_TIME || request.time >= ownedSince_);
    if (!ours) {
        return notify(request, XCB_ATOM_NONE);
    }
    if (request.target == atoms_.targets) {
        const std::array<xcb_atom_t, 6> offered = {atoms_.targets, atoms_.timestamp,
                                                   atoms_.utf8,    atoms_.mimeUtf8,
                                                   atoms_.text,    XCB_ATOM_STRING};
        put(request.requestor, property, XCB_ATOM_ATOM, 32, offered.size(), offered.data());
    } else if (request.target == atoms_.timestamp) {
        put(request.requestor, property, XCB_ATOM_INTEGER, 32, 1, &ownedSince_);
    } else if (const std::optional<Form> form = formFor(request.target)) {
        if (form->bytes.size() > pieceSize_) {
            startTransfer(request.requestor, property, *form);
        } else {
            put(request.requestor, property, form->type, 8,
                static_cast<std::uint32_t>(form->bytes.size()), form->bytes.data());
        }
    } else {
        return notify(request, XCB_ATOM_NONE);
    }
    notify(request, property);
}

// UTF-8 as asked; STRING in Latin-1; TEXT in Latin-1 when nothing is lost that way, which
// the oldest clients read best, else in UTF-8.
std::optional<ClipboardOwner::Form> ClipboardOwner::formFor(xcb_atom_t target) {
    if (target == atoms_.utf8 || target == atoms_.mimeUtf8) {
        return Form{text_, target};
    }
    if (target == XCB_ATOM_STRING) {
        return Form{latin1().bytes, XCB_ATOM_STRING};
    }
    if (target == atoms_.text) {
        return latin1().exact ? Form{latin1().bytes, XCB_ATOM_STRING} : Form{text_, atoms_.utf8};
    }
    return std::nullopt;
}

const Latin1Text& ClipboardOwner::latin1() {
    if (!latin1_) {
        latin1_ = toLatin1(text_);
    }
    return *latin1_;
}

// Announces the size on the property (INCR); the requestor's deleting it asks for the first
// piece. A requestor asking again on the same property starts over.
void ClipboardOwner::startTransfer(xcb_window_t requestor, xcb_atom_t property, const Form& form) {
    std::erase_if(transfers_, [&](const Transfer& t) {
        return t.requestor == requestor && t.property == property;
    });
    watch(requestor, true);
    const auto size = static_cast<std::uint32_t>(
        std::min<std::size_t>(form.bytes.size(), std::numeric_limits<std::uint32_t>::max()));
    put(requestor, property, atoms_.incr, 32, 1, &size);
    transfers_.push_back(
        Transfer{requestor, property, form.type, form.bytes, 0, Clock::now() + kStepPatience});
}

void ClipboardOwner::sendNextPiece(const xcb_property_notify_event_t& change) {
    if (change.state != XCB_PROPERTY_DELETE) {
        return;
    }
    const auto transfer =
        std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
            return t.requestor == change.window && t.property == change.atom;
        });
    if (transfer == transfers_.end()) {
        return;
    }
    const std::size_t size = std::min(pieceSize_, transfer->bytes.size() - transfer->sent);
    put(transfer->requestor, transfer->property, transfer->type, 8,
        static_cast<std::uint32_t>(size), transfer->bytes.data() + transfer->sent);
    transfer->sent += size;
    transfer->deadline = Clock::now() + kStepPatience;
    if (size == 0) {
        // The empty piece ends the transfer.
        const xcb_window_t requestor = transfer->requestor;
        transfers_.erase(transfer);
        watch(requestor, false);
    }
}

void ClipboardOwner::forgetRequestor(xcb_window_t requestor) {
    std::erase_if(transfers_, [&](const Transfer& t) { return t.requestor == requestor; });
}

void ClipboardOwner::dropStalledTransfers() {
    const Clock::time_point now = Clock::now();
    std::vector<xcb_window_t> stalled;
    std::erase_if(transfers_, [&](const Transfer& t) {
        if (t.deadline > now) {
            return false;
        }
        stalled.push_back(t.requestor);
        return true;
    });
    for (const xcb_window_t requestor : stalled) {
        watch(requestor, false);
    }
}

// Hears of the requestor's property changes and of its end while a transfer to it runs; stops
// once the last one has ended.
void ClipboardOwner::watch(xcb_window_t requestor, bool on) {
    const bool busy = std::any_of(transfers_.begin(), transfers_.end(),
                                  [&](const Transfer& t) { return t.requestor == requestor; });
    if (!on && busy) {
        return;
    }
    const std::uint32_t events =
        on ? XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY : 0;
    // The keeper's own window keeps hearing of its properties.
    if (requestor != window_) {
        xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &events);
    }
}

int ClipboardOwner::millisecondsToNextDeadline() const {
    if (transfers_.empty()) {
        return -1;
    }
    const auto next = std::min_element(
        transfers_.begin(), transfers_.end(),
        [](const Transfer& a, const Transfer& b) { return a.deadline < b.deadline; });
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(next->deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(wait)>(wait, 0));
}

void ClipboardOwner::put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                         std::uint8_t format, std::uint32_t units, const void* data) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, format, units,
                        data);
}

void ClipboardOwner::notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace tavro::keeper
