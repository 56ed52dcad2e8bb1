#include "harvest/qt/x11_clipboard_reader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace tavro {
namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

struct FreeReply {
    void operator()(xcb_get_property_reply_t* reply) const noexcept { std::free(reply); }
};
using Reply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

}  // namespace

struct X11ClipboardReader::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = 0, utf8 = 0, incr = 0, property = 0;

    ~Connection() {
        if (c != nullptr) {
            xcb_disconnect(c);
        }
    }

    // The next event that `wanted` accepts, waiting at most until `deadline`.
    template <class Wanted>
    xcb_generic_event_t* waitFor(Wanted wanted, Clock::time_point deadline) {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                if (wanted(event)) {
                    return event;
                }
                std::free(event);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(c) != 0) {
                return nullptr;
            }
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

    // The whole value of our property, deleted as it is read (which asks an incremental
    // sender for the next piece).
    xcb_get_property_reply_t* takeProperty() {
        return xcb_get_property_reply(
            c,
            xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
            nullptr);
    }
};

// An incremental transfer: the owner sends the text in pieces, each announced by a new value
// of our property, until an empty one. The pieces are kept as they came and joined once at the
// end: the size the owner announces is only a lower bound, and growing one buffer piece by
// piece would copy and fault in the text several times over.
std::optional<QByteArray> X11ClipboardReader::readIncrementally(
    Connection& x, std::chrono::milliseconds patience) {
    xcb_flush(x.c);
    const auto newPiece = [&](xcb_generic_event_t* e) {
        const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        return (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->window == x.window &&
               p->atom == x.property && p->state == XCB_PROPERTY_NEW_VALUE;
    };
    std::vector<Reply> pieces;
    qsizetype total = 0;
    for (;;) {
        xcb_generic_event_t* event = x.waitFor(newPiece, Clock::now() + patience);
        if (event == nullptr) {
            return std::nullopt;
        }
        std::free(event);
        Reply piece(x.takeProperty());
        xcb_flush(x.c);
        if (piece == nullptr) {
            return std::nullopt;
        }
        const int length = xcb_get_property_value_length(piece.get());
        if (length == 0) {
            break;
        }
        total += length;
        pieces.push_back(std::move(piece));
    }
    QByteArray text(total, Qt::Uninitialized);
    qsizetype offset = 0;
    for (const Reply& piece : pieces) {
        const int length = xcb_get_property_value_length(piece.get());
        std::memcpy(text.data() + offset, xcb_get_property_value(piece.get()),
                    static_cast<std::size_t>(length));
        offset += length;
    }
    return text;
}

std::unique_ptr<X11ClipboardReader> X11ClipboardReader::open() {
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection->c) != 0) {
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    xcb_connection_t* c = connection->c;
    connection->window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, connection->window, screens.data->root, 0, 0, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    connection->clipboard = atom(c, "CLIPBOARD");
    connection->utf8 = atom(c, "UTF8_STRING");
    connection->incr = atom(c, "INCR");
    connection->property = atom(c, "TAVRO_CLIPBOARD_TEXT");
    return std::unique_ptr<X11ClipboardReader>(new X11ClipboardReader(std::move(connection)));
}

X11ClipboardReader::X11ClipboardReader(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11ClipboardReader::~X11ClipboardReader() = default;

std::optional<QByteArray> X11ClipboardReader::readUtf8Text(std::chrono::milliseconds patience) {
    Connection& x = *connection_;
    xcb_delete_property(x.c, x.window, x.property);
    xcb_convert_selection(x.c, x.window, x.clipboard, x.utf8, x.property, XCB_CURRENT_TIME);
    xcb_flush(x.c);
    const auto notified = [&](xcb_generic_event_t* e) {
        return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<xcb_selection_notify_event_t*>(e)->requestor == x.window;
    };
    xcb_generic_event_t* event = x.waitFor(notified, Clock::now() + patience);
    if (event == nullptr) {
        return std::nullopt;
    }
    const bool refused =
        reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE;
    std::free(event);
    if (refused) {
        return std::nullopt;
    }
    xcb_get_property_reply_t* reply = x.takeProperty();
    if (reply == nullptr) {
        return std::nullopt;
    }
    if (reply->type != x.incr) {
        QByteArray text(static_cast<const char*>(xcb_get_property_value(reply)),
                        xcb_get_property_value_length(reply));
        std::free(reply);
        return text;
    }
    std::free(reply);
    return readIncrementally(x, patience);
}

}  // namespace tavro
