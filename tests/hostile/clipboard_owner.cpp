#include "tests/hostile/clipboard_owner.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "tests/hostile/x_atom.h"

namespace tavro::hostile {
namespace {

struct Content {
    std::shared_ptr<const std::string> text = std::make_shared<const std::string>();
    Conduct conduct = Conduct::Serve;
    Marking marking = Marking::Plain;
    TextForm form = TextForm::Utf8;
};

// One incremental transfer under way: the requestor deletes the property to ask for the next
// piece.
struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    std::shared_ptr<const std::string> text;
    Conduct conduct;
    std::size_t offset = 0;
    int pieces = 0;
};

}  // namespace

struct ClipboardOwner::X {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, incr = 0, hint = 0;
    int wake[2] = {-1, -1};
    std::size_t pieceSize = 0;
    Content content;  // guarded by the owner's mutex
    std::vector<Transfer> transfers;
    bool quitting = false;  // guarded by the owner's mutex

    ~X() {
        if (c != nullptr) {
            xcb_disconnect(c);
        }
        for (const int fd : wake) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    void put(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
             const void* data, std::size_t units) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, type, format,
                            static_cast<std::uint32_t>(units), data);
    }

    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
        xcb_selection_notify_event_t event{};
        event.response_type = XCB_SELECTION_NOTIFY;
        event.time = request.time;
        event.requestor = request.requestor;
        event.selection = request.selection;
        event.target = request.target;
        event.property = property;
        xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
    }

    // Sends the next piece of `transfer`; an empty piece ends it. Returns whether it ended.
    bool sendPiece(Transfer& transfer) {
        const std::size_t size = std::min(pieceSize, transfer.text->size() - transfer.offset);
        put(transfer.requestor, transfer.property, transfer.type, 8,
            transfer.text->data() + transfer.offset, size);
        transfer.offset += size;
        ++transfer.pieces;
        return size == 0;
    }
};

ClipboardOwner::ClipboardOwner(const std::string& display, std::size_t pieceSize)
    : x_(std::make_unique<X>()) {
    int screenNumber = 0;
    x_->c = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(x_->c) != 0) {
        throw std::runtime_error("cannot connect to " + display);
    }
    if (::pipe(x_->wake) != 0) {
        throw std::runtime_error("no pipe");
    }
    x_->pieceSize = pieceSize;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x_->c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    x_->window = xcb_generate_id(x_->c);
    xcb_create_window(x_->c, XCB_COPY_FROM_PARENT, x_->window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    x_->clipboard = atom(x_->c, "CLIPBOARD");
    x_->targets = atom(x_->c, "TARGETS");
    x_->utf8 = atom(x_->c, "UTF8_STRING");
    x_->incr = atom(x_->c, "INCR");
    x_->hint = atom(x_->c, "x-kde-passwordManagerHint");
    thread_ = std::thread([this] { run(); });
}

ClipboardOwner::~ClipboardOwner() {
    quit();
}

void ClipboardOwner::own(std::string text, Conduct conduct, Marking marking, TextForm form) {
    if (gone_) {
        throw std::logic_error("the clipboard owner has quit");
    }
    {
        std::lock_guard lock(mutex_);
        x_->content =
            Content{std::make_shared<const std::string>(std::move(text)), conduct, marking, form};
        served_ = 0;
        asked_ = 0;
    }
    xcb_set_selection_owner(x_->c, x_->window, x_->clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        x_->c, xcb_get_selection_owner(x_->c, x_->clipboard), nullptr);
    const bool owner = reply != nullptr && reply->owner == x_->window;
    std::free(reply);
    // The reply may have brought events along that the thread has not seen yet.
    [[maybe_unused]] const auto written = ::write(x_->wake[1], "o", 1);
    if (!owner) {
        throw std::runtime_error("the server did not make the test's client the clipboard owner");
    }
}

void ClipboardOwner::quit() {
    {
        std::lock_guard lock(mutex_);
        x_->quitting = true;
    }
    [[maybe_unused]] const auto written = ::write(x_->wake[1], "q", 1);
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ClipboardOwner::run() {
    X& x = *x_;
    // Quitting closes the connection: the server destroys the window and the clipboard is left
    // without an owner.
    const auto end = [&] {
        xcb_disconnect(x.c);
        x.c = nullptr;
        gone_ = true;
    };
    const auto answer = [&](const xcb_selection_request_event_t& request) {
        Content content;
        {
            std::lock_guard lock(mutex_);
            content = x.content;
        }
        const xcb_atom_t property =
            request.property != XCB_ATOM_NONE ? request.property : request.target;
        const xcb_atom_t form =
            content.form == TextForm::Utf8 ? x.utf8 : xcb_atom_t{XCB_ATOM_STRING};
        if (request.target == form) {
            ++asked_;
        }
        if (content.conduct == Conduct::NeverAnswer) {
            return;
        }
        if (request.target == x.targets) {
            std::vector<xcb_atom_t> offered{x.targets, form};
            if (content.marking == Marking::Secret) {
                offered.push_back(x.hint);
            }
            x.put(request.requestor, property, XCB_ATOM_ATOM, 32, offered.data(), offered.size());
        } else if (request.target == x.hint && content.marking == Marking::Secret) {
            x.put(request.requestor, property, x.hint, 8, "secret", 6);
        } else if (request.target == form && content.conduct == Conduct::Serve &&
                   content.text->size() <= x.pieceSize) {
            x.put(request.requestor, property, form, 8, content.text->data(), content.text->size());
            ++served_;
        } else if (request.target == form) {
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(x.c, request.requestor, XCB_CW_EVENT_MASK, &events);
            const auto size = static_cast<std::uint32_t>(content.text->size());
            x.put(request.requestor, property, x.incr, 32, &size, 1);
            x.transfers.push_back(
                Transfer{request.requestor, property, form, content.text, content.conduct});
        } else {
            x.notify(request, XCB_ATOM_NONE);
            return;
        }
        x.notify(request, property);
    };
    // Returns false when the owner quits.
    const auto nextPiece = [&](const xcb_property_notify_event_t& change) {
        const auto transfer =
            std::find_if(x.transfers.begin(), x.transfers.end(), [&](const Transfer& t) {
                return t.requestor == change.window && t.property == change.atom;
            });
        if (transfer == x.transfers.end() || change.state != XCB_PROPERTY_DELETE) {
            return true;
        }
        if (transfer->pieces >= 1 && transfer->conduct == Conduct::OnePieceThenQuit) {
            return false;
        }
        if (transfer->pieces >= 1 && transfer->conduct == Conduct::OnePieceThenSilent) {
            return true;
        }
        if (transfer->conduct == Conduct::SlowPieces) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        if (x.sendPiece(*transfer)) {
            x.transfers.erase(transfer);
            ++served_;
        }
        return true;
    };

    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.c)) {
            bool goOn = true;
            switch (event->response_type & 0x7F) {
                case XCB_SELECTION_REQUEST:
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                    break;
                case XCB_PROPERTY_NOTIFY:
                    goOn = nextPiece(*reinterpret_cast<xcb_property_notify_event_t*>(event));
                    break;
                default:
                    break;  // lost ownership, or a requestor that went away meanwhile
            }
            std::free(event);
            if (!goOn) {
                return end();
            }
        }
        xcb_flush(x.c);
        {
            std::lock_guard lock(mutex_);
            if (x.quitting || xcb_connection_has_error(x.c) != 0) {
                return end();
            }
        }
        pollfd fds[2] = {{xcb_get_file_descriptor(x.c), POLLIN, 0}, {x.wake[0], POLLIN, 0}};
        ::poll(fds, 2, 100);
        if ((fds[1].revents & POLLIN) != 0) {
            char drained[16];
            [[maybe_unused]] const auto got = ::read(x.wake[0], drained, sizeof drained);
        }
    }
}

}  // namespace tavro::hostile
