/*
 * Holds the X11 CLIPBOARD selection for tests from a thread of its own and answers requests for it
 * with a chosen text, form and conduct: plain replies, refusals, silence, or incremental (INCR)
 * transfers that may be slow, drip one byte at a time, stop, or end the owner partway. own() swaps
 * the content under the mutex, takes the selection and wakes the thread through a pipe; run()
 * drains X events, answers SelectionRequest events and moves transfers on when a requestor deletes
 * its property. quit() sets a flag and wakes the thread, which disconnects. Content, quitting and
 * requestorsOf are shared under the mutex; transfers are touched only by the thread.
 */
#include "tests/hostile/clipboard_owner.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tests/hostile/x_atom.h"

namespace tavro::hostile {
namespace {

using Clock = std::chrono::steady_clock;

// The text sits behind a shared pointer so that a transfer keeps its own copy alive after own()
// replaces the content.
struct Content {
    std::shared_ptr<const std::string> text = std::make_shared<const std::string>();
    Conduct conduct = Conduct::Serve;
    Marking marking = Marking::Plain;
    TextForm form = TextForm::Utf8;
};

// A form the text is offered in: asked for as `target`, handed over typed `type`, unless the
// owner refuses it.
struct Offer {
    xcb_atom_t target;
    xcb_atom_t type;
    bool refused = false;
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
    std::optional<Clock::time_point> due;  // when a dripping owner sends the piece asked for
};

}  // namespace

struct ClipboardOwner::X {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, incr = 0, hint = 0, text = 0, mimeUtf8 = 0,
               mimePlain = 0;
    // A self-pipe: own() and quit() write a byte to the write end so that the poll in run()
    // returns at once.
    int wake[2] = {-1, -1};
    // The longest text written in a single reply, and the most bytes in each incremental piece.
    std::size_t pieceSize = 0;
    Content content;  // guarded by the owner's mutex
    std::vector<Transfer> transfers;
    bool quitting = false;                            // guarded by the owner's mutex
    std::map<xcb_atom_t, xcb_window_t> requestorsOf;  // by property; guarded by the owner's mutex

    // RefusesUtf8ForLatin1 advertises UTF8_STRING but refuses it, so a requestor has to fall back
    // to STRING. The empty list after the switch covers values that match no case.
    [[nodiscard]] std::vector<Offer> offers(TextForm form) const {
        switch (form) {
            case TextForm::Utf8:
                return {{utf8, utf8}};
            case TextForm::Latin1:
                return {{XCB_ATOM_STRING, XCB_ATOM_STRING}};
            case TextForm::TextAsLatin1:
                return {{text, XCB_ATOM_STRING}};
            case TextForm::TextAsUtf8:
                return {{text, utf8}};
            case TextForm::MimeUtf8:
                return {{mimeUtf8, mimeUtf8}};
            case TextForm::MimePlain:
                return {{mimePlain, mimePlain}};
            case TextForm::RefusesUtf8ForLatin1:
                return {{utf8, utf8, true}, {XCB_ATOM_STRING, XCB_ATOM_STRING}};
        }
        return {};
    }

    // run() sets c to null after it disconnects, so the connection is closed only once.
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

    // units counts items of `format` bits, not bytes; for example, three atoms at format 32 give
    // units 3.
    void put(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
             const void* data, std::size_t units) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, type, format,
                            static_cast<std::uint32_t>(units), data);
    }

    // A property of None tells the requestor that the conversion failed.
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
        // offset never passes the text size, so the subtraction stays non-negative. With 10 bytes
        // and pieceSize 4, the pieces are 4, 4, 2 and then 0; only the empty fourth piece returns
        // true.
        const std::size_t most = transfer.conduct == Conduct::Drip ? 1 : pieceSize;
        const std::size_t size = std::min(most, transfer.text->size() - transfer.offset);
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
    // Steps the root iterator forward to the screen number that xcb_connect reported.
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
    x_->text = atom(x_->c, "TEXT");
    x_->mimeUtf8 = atom(x_->c, "text/plain;charset=utf-8");
    x_->mimePlain = atom(x_->c, "text/plain");
    // The thread starts only after every field of x_ is set, so run() sees a complete state.
    thread_ = std::thread([this] { run(); });
}

ClipboardOwner::~ClipboardOwner() {
    quit();
}

// Counters and content are reset together under the lock. The selection is claimed at the current
// time, then checked with a round trip, because the server may not grant it.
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

// The pipe is written even after the thread has ended, which is harmless while x_ is alive; the
// thread is joined only once.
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

// Throws once the thread has disconnected, because end() nulls c under this same mutex. Returns
// XCB_WINDOW_NONE when no request used the property.
xcb_window_t ClipboardOwner::requestorUsing(const std::string& property) {
    std::lock_guard lock(mutex_);
    if (x_->c == nullptr) {
        throw std::logic_error("the clipboard owner has quit");
    }
    const auto found = x_->requestorsOf.find(atom(x_->c, property.c_str()));
    return found != x_->requestorsOf.end() ? found->second : xcb_window_t{XCB_WINDOW_NONE};
}

void ClipboardOwner::run() {
    X& x = *x_;
    // Quitting closes the connection: the server destroys the window and the clipboard is left
    // without an owner.
    const auto end = [&] {
        std::lock_guard lock(mutex_);
        xcb_disconnect(x.c);
        x.c = nullptr;
        gone_ = true;
    };
    const auto answer = [&](const xcb_selection_request_event_t& request) {
        Content content;
        // A request with property None uses the target as the property name.
        const xcb_atom_t property =
            request.property != XCB_ATOM_NONE ? request.property : request.target;
        {
            std::lock_guard lock(mutex_);
            content = x.content;
            // The requestor is recorded before the conduct is checked, so NeverAnswer requests are
            // recorded too.
            x.requestorsOf[property] = request.requestor;
        }
        const std::vector<Offer> offers = x.offers(content.form);
        const auto offer = std::find_if(offers.begin(), offers.end(),
                                        [&](const Offer& o) { return o.target == request.target; });
        // asked_ counts only requests for an advertised text target, refused ones included;
        // requests for TARGETS or the hint do not count.
        if (offer != offers.end()) {
            ++asked_;
        }
        if (content.conduct == Conduct::NeverAnswer) {
            return;
        }
        // The TARGETS reply lists TARGETS itself and every offer, refused ones included, plus the
        // hint when the content is Secret.
        if (request.target == x.targets) {
            std::vector<xcb_atom_t> offered{x.targets};
            for (const Offer& o : offers) {
                offered.push_back(o.target);
            }
            if (content.marking == Marking::Secret) {
                offered.push_back(x.hint);
            }
            x.put(request.requestor, property, XCB_ATOM_ATOM, 32, offered.data(), offered.size());
        } else if (request.target == x.hint && content.marking == Marking::Secret) {
            // Without Secret marking, the hint matches no offer and is refused below.
            x.put(request.requestor, property, x.hint, 8, "secret", 6);
        } else if (offer == offers.end() || offer->refused) {
            x.notify(request, XCB_ATOM_NONE);
            return;
        } else if (content.conduct == Conduct::Serve && content.text->size() <= x.pieceSize) {
            x.put(request.requestor, property, offer->type, 8, content.text->data(),
                  content.text->size());
            ++served_;
        } else {
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(x.c, request.requestor, XCB_CW_EVENT_MASK, &events);
            const auto size = static_cast<std::uint32_t>(content.text->size());
            x.put(request.requestor, property, x.incr, 32, &size, 1);
            x.transfers.push_back(Transfer{request.requestor, property, offer->type, content.text,
                                           content.conduct, 0, 0, std::nullopt});
        }
        // The notification is sent only after the property is written, so the requestor finds the
        // data waiting.
        x.notify(request, property);
    };
    // Sends the next piece of `transfer`; returns the transfer after it.
    const auto send = [&](std::vector<Transfer>::iterator transfer) {
        if (!x.sendPiece(*transfer)) {
            return transfer + 1;
        }
        ++served_;
        return x.transfers.erase(transfer);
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
        if ((transfer->pieces >= 1 && transfer->conduct == Conduct::OnePieceThenSilent) ||
            transfer->conduct == Conduct::AnnounceOnly) {
            return true;
        }
        if (transfer->conduct == Conduct::Drip) {
            transfer->due = Clock::now() + kDripPause;
            return true;
        }
        if (transfer->conduct == Conduct::SlowPieces) {
            // The sleep blocks the event thread, so every other request waits too.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        send(transfer);
        return true;
    };
    // Sends the dripping pieces whose time has come; returns how long until the next one.
    const auto drip = [&] {
        auto wait = std::chrono::milliseconds(100);
        const Clock::time_point now = Clock::now();
        for (auto transfer = x.transfers.begin(); transfer != x.transfers.end();) {
            if (transfer->due && *transfer->due <= now) {
                transfer->due.reset();
                transfer = send(transfer);
                continue;
            }
            if (transfer->due) {
                wait = std::min(wait,
                                std::chrono::ceil<std::chrono::milliseconds>(*transfer->due - now));
            }
            ++transfer;
        }
        return wait;
    };

    for (;;) {
        // All queued events are drained first: xcb may already have buffered events, for example
        // along with a reply fetched in own(), and the socket poll would not see those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.c)) {
            bool goOn = true;
            // The mask clears the bit that marks events sent with SendEvent.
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
        // Drip pieces are queued before the flush so that they go out in this round.
        const std::chrono::milliseconds wait = drip();
        xcb_flush(x.c);
        bool ending = false;
        {
            std::lock_guard lock(mutex_);
            // A connection error, such as the server going away, ends the owner just as quit()
            // does.
            ending = x.quitting || xcb_connection_has_error(x.c) != 0;
        }
        if (ending) {
            return end();
        }
        pollfd fds[2] = {{xcb_get_file_descriptor(x.c), POLLIN, 0}, {x.wake[0], POLLIN, 0}};
        ::poll(fds, 2, static_cast<int>(wait.count()));
        // Up to 16 wake bytes are drained per round; any left over just make the next poll return
        // at once.
        if ((fds[1].revents & POLLIN) != 0) {
            char drained[16];
            [[maybe_unused]] const auto got = ::read(x.wake[0], drained, sizeof drained);
        }
    }
}

}  // namespace tavro::hostile
