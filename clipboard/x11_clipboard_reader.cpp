#include "clipboard/x11_clipboard_reader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavro {
namespace {

using Clock = std::chrono::steady_clock;

// How often a silent owner is checked for having quit: a program that is gone never answers.
constexpr std::chrono::milliseconds kOwnerCheck(200);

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

enum class Answer { Delivered, Refused, Unanswered };

// How the bytes of a text form encode it. Compound text without escape sequences is Latin-1;
// with them it switches to character sets this reader does not convert.
enum class Encoding { Utf8, Latin1, CompoundText };

constexpr char kEscape = '\x1b';

// Makes room for `more` bytes at the end of `text`. Doubling: the toolkit's own growth for
// appends copies a large text many times.
void makeRoom(QByteArray& text, qsizetype more) {
    if (text.size() + more > text.capacity()) {
        text.reserve(std::max(text.size() + more, 2 * text.capacity()));
    }
}

// Appends `piece`, in `encoding`, to `text` in UTF-8; false when it cannot be converted.
bool appendConverted(QByteArray& text, std::string_view piece, Encoding encoding) {
    if (encoding == Encoding::CompoundText && piece.find(kEscape) != std::string_view::npos) {
        return false;
    }
    const auto high =
        encoding == Encoding::Utf8
            ? 0
            : std::count_if(piece.begin(), piece.end(), [](char c) { return (c & 0x80) != 0; });
    makeRoom(text, static_cast<qsizetype>(piece.size()) + high);
    if (high == 0) {
        text.append(piece.data(), static_cast<qsizetype>(piece.size()));
        return true;
    }
    const qsizetype end = text.size();
    text.resize(end + static_cast<qsizetype>(piece.size()) + high);
    char* out = text.data() + end;
    // Latin-1 is the first 256 code points: each byte above 0x7F becomes two.
    for (const char byte : piece) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            *out++ = byte;
        } else {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return true;
}

std::string_view bytesOf(const xcb_get_property_reply_t& reply) {
    auto* mutableReply = const_cast<xcb_get_property_reply_t*>(&reply);
    return {static_cast<const char*>(xcb_get_property_value(mutableReply)),
            static_cast<std::size_t>(xcb_get_property_value_length(mutableReply))};
}

std::span<const xcb_atom_t> atomsOf(const xcb_get_property_reply_t& reply) {
    if (reply.format != 32) {
        return {};
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(
        xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(&reply)));
    return {atoms, static_cast<std::size_t>(xcb_get_property_value_length(&reply)) / 4};
}

ClipboardContent found(ClipboardContent::Kind kind, QByteArray text = {}) {
    return ClipboardContent{kind, std::move(text)};
}

}  // namespace

struct X11ClipboardReader::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    int wake = -1;  // an event counter that stays readable from `interrupt` to `resume`
    xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, incr = 0, property = 0, hint = 0,
               compoundText = 0;
    // The forms the toolkit takes for text, the best first: those whose encoding is known
    // before those whose encoding the owner chooses (TEXT) or leaves unsaid (text/plain).
    std::vector<xcb_atom_t> textForms;

    // How a piece typed `type` is turned into UTF-8. Any type but STRING and COMPOUND_TEXT is
    // taken for UTF-8, as the toolkit takes text/plain and a TEXT answered in a type of its own.
    [[nodiscard]] Encoding encodingOf(xcb_atom_t type) const {
        if (type == XCB_ATOM_STRING) {
            return Encoding::Latin1;
        }
        return type == compoundText ? Encoding::CompoundText : Encoding::Utf8;
    }

    ~Connection() {
        if (c != nullptr) {
            xcb_disconnect(c);
        }
        if (wake >= 0) {
            ::close(wake);
        }
    }
};

// One read of the clipboard, on a window of its own: a late answer to a read that gave up goes
// to a window that is gone and never passes for the answer to a later read.
class X11ClipboardReader::Transfer {
  public:
    Transfer(Connection& x, std::chrono::milliseconds patience, std::chrono::milliseconds limit)
        : x_(x),
          window_(xcb_generate_id(x.c)),
          patience_(patience),
          deadline_(Clock::now() + limit) {
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(x.c, XCB_COPY_FROM_PARENT, window_, x.root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        xcb_destroy_window(x_.c, window_);
        xcb_flush(x_.c);
    }

    ClipboardContent read();

  private:
    template <class Wanted>
    xcb_generic_event_t* waitFor(Wanted wanted);
    [[nodiscard]] bool ownerIsThere();
    Answer convert(xcb_atom_t target);
    // The whole value of our property, deleted as it is read (which asks an incremental
    // sender for the next piece).
    Reply take() {
        return Reply(
            xcb_get_property_reply(x_.c,
                                   xcb_get_property(x_.c, 1, window_, x_.property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                                   nullptr));
    }
    std::optional<ClipboardContent> readText(xcb_atom_t form);
    ClipboardContent readIncrementally();

    Connection& x_;
    xcb_window_t window_;
    std::chrono::milliseconds patience_;
    Clock::time_point deadline_;  // when the whole read is given up
    xcb_window_t owner_ = XCB_WINDOW_NONE;
};

// The next event that `wanted` accepts. Gives up, returning nothing, once the owner has been
// silent for the patience, once the whole read has taken too long, once the owner has quit, or
// once the reader is interrupted.
template <class Wanted>
xcb_generic_event_t* X11ClipboardReader::Transfer::waitFor(Wanted wanted) {
    const Clock::time_point deadline = std::min(Clock::now() + patience_, deadline_);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.c)) {
            if (wanted(event)) {
                return event;
            }
            std::free(event);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(x_.c) != 0) {
            return nullptr;
        }
        pollfd fds[2] = {{xcb_get_file_descriptor(x_.c), POLLIN, 0}, {x_.wake, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(std::min(left, kOwnerCheck).count()));
        if ((fds[1].revents & POLLIN) != 0 || (ready == 0 && !ownerIsThere())) {
            return nullptr;
        }
    }
}

bool X11ClipboardReader::Transfer::ownerIsThere() {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x_.c, xcb_get_window_attributes(x_.c, owner_), &error);
    const bool there = attributes != nullptr;
    std::free(error);
    std::free(attributes);
    return there;
}

// Asks the owner to put the clipboard in the form `target` on our property.
Answer X11ClipboardReader::Transfer::convert(xcb_atom_t target) {
    xcb_convert_selection(x_.c, window_, x_.clipboard, target, x_.property, XCB_CURRENT_TIME);
    xcb_flush(x_.c);
    const auto notified = [&](xcb_generic_event_t* e) {
        const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
        return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY && n->requestor == window_ &&
               n->target == target;
    };
    xcb_generic_event_t* event = waitFor(notified);
    if (event == nullptr) {
        return Answer::Unanswered;
    }
    const bool refused =
        reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE;
    std::free(event);
    return refused ? Answer::Refused : Answer::Delivered;
}

// The forms on offer first: content without text is left alone, and the mark of a password
// manager is honoured before the text itself is asked for. A form the owner refuses, or sends
// in an encoding that cannot be converted, gives way to the next one on offer.
ClipboardContent X11ClipboardReader::Transfer::read() {
    using Kind = ClipboardContent::Kind;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(x_.c, xcb_get_selection_owner(x_.c, x_.clipboard), nullptr);
    owner_ = owner != nullptr ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(owner);
    if (owner_ == XCB_WINDOW_NONE) {
        return found(xcb_connection_has_error(x_.c) != 0 ? Kind::Unanswered : Kind::NoText);
    }
    const Answer listed = convert(x_.targets);
    if (listed != Answer::Delivered) {
        return found(listed == Answer::Refused ? Kind::NoText : Kind::Unanswered);
    }
    const Reply targets = take();
    if (targets == nullptr) {
        return found(Kind::Unanswered);
    }
    const std::span<const xcb_atom_t> offered = atomsOf(*targets);
    const auto offers = [&](xcb_atom_t form) {
        return form != XCB_ATOM_NONE &&
               std::find(offered.begin(), offered.end(), form) != offered.end();
    };
    if (std::none_of(x_.textForms.begin(), x_.textForms.end(), offers)) {
        return found(Kind::NoText);
    }
    if (offers(x_.hint)) {
        const Answer marked = convert(x_.hint);
        if (marked == Answer::Unanswered) {
            return found(Kind::Unanswered);
        }
        const Reply mark = marked == Answer::Delivered ? take() : nullptr;
        if (mark != nullptr && bytesOf(*mark) == "secret") {
            return found(Kind::Secret);
        }
    }
    for (const xcb_atom_t form : x_.textForms) {
        if (offers(form)) {
            if (std::optional<ClipboardContent> text = readText(form)) {
                return *std::move(text);
            }
        }
    }
    return found(Kind::NoText);  // every form on offer was refused
}

// The text in the form `form`, or nothing when the owner refuses that form or sends it in an
// encoding that cannot be converted.
std::optional<ClipboardContent> X11ClipboardReader::Transfer::readText(xcb_atom_t form) {
    using Kind = ClipboardContent::Kind;
    const Answer sent = convert(form);
    if (sent != Answer::Delivered) {
        return sent == Answer::Refused ? std::nullopt : std::optional(found(Kind::Unanswered));
    }
    const Reply reply = take();
    if (reply == nullptr) {
        return found(Kind::Unanswered);
    }
    if (reply->type == x_.incr) {
        return readIncrementally();
    }
    if (reply->type == XCB_ATOM_NONE) {
        return std::nullopt;  // announced, yet nothing was put on our property
    }
    QByteArray text;
    if (!appendConverted(text, bytesOf(*reply), x_.encodingOf(reply->type))) {
        return std::nullopt;
    }
    return found(Kind::Text, std::move(text));
}

// An incremental transfer: the owner sends the text in pieces, each announced by a new value
// of our property, until an empty one. Each piece is converted onto the text at once and let
// go, so that the next piece reuses its memory: keeping them all to join at the end cost a
// second copy of a large text and faulting in twice its size. The text grows by doubling,
// which the system's allocator does for a large block by remapping its pages rather than
// copying them. The size an owner announces is not trusted: it is only a lower bound, and may
// be anything. Each piece carries its type, which tells its encoding (TEXT is answered in the
// owner's choice).
ClipboardContent X11ClipboardReader::Transfer::readIncrementally() {
    using Kind = ClipboardContent::Kind;
    xcb_flush(x_.c);
    const auto newPiece = [&](xcb_generic_event_t* e) {
        const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        return (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->window == window_ &&
               p->atom == x_.property && p->state == XCB_PROPERTY_NEW_VALUE;
    };
    QByteArray text;
    for (;;) {
        xcb_generic_event_t* event = waitFor(newPiece);
        if (event == nullptr) {
            return found(Kind::Unanswered);
        }
        std::free(event);
        const Reply piece = take();
        xcb_flush(x_.c);
        if (piece == nullptr) {
            return found(Kind::Unanswered);
        }
        const std::string_view bytes = bytesOf(*piece);
        if (bytes.empty()) {
            return found(Kind::Text, std::move(text));
        }
        if (!appendConverted(text, bytes, x_.encodingOf(piece->type))) {
            // Not another form: the owner may go on sending this one to the same property.
            return found(Kind::NoText);
        }
    }
}

std::unique_ptr<X11ClipboardReader> X11ClipboardReader::open() {
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->c = xcb_connect(nullptr, &screenNumber);
    connection->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (xcb_connection_has_error(connection->c) != 0 || connection->wake < 0) {
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    xcb_connection_t* c = connection->c;
    connection->root = screens.data->root;
    connection->clipboard = atom(c, "CLIPBOARD");
    connection->targets = atom(c, "TARGETS");
    connection->utf8 = atom(c, "UTF8_STRING");
    connection->incr = atom(c, "INCR");
    connection->property = atom(c, "TAVRO_CLIPBOARD_TEXT");
    connection->hint = atom(c, "x-kde-passwordManagerHint");
    connection->compoundText = atom(c, "COMPOUND_TEXT");
    connection->textForms = {connection->utf8, atom(c, "text/plain;charset=utf-8"), XCB_ATOM_STRING,
                             atom(c, "TEXT"), atom(c, "text/plain")};
    return std::unique_ptr<X11ClipboardReader>(new X11ClipboardReader(std::move(connection)));
}

X11ClipboardReader::X11ClipboardReader(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11ClipboardReader::~X11ClipboardReader() = default;

ClipboardContent X11ClipboardReader::read(std::chrono::milliseconds patience,
                                          std::chrono::milliseconds limit) {
    if (broken()) {
        return found(ClipboardContent::Kind::Unanswered);
    }
    try {
        Transfer transfer(*connection_, patience, limit);
        return transfer.read();
    } catch (const std::bad_alloc&) {
        return found(ClipboardContent::Kind::NoText);  // a text too large for memory is left alone
    }
}

void X11ClipboardReader::interrupt() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(connection_->wake, &one, sizeof one);
}

void X11ClipboardReader::resume() {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto drained = ::read(connection_->wake, &count, sizeof count);
}

bool X11ClipboardReader::broken() const {
    return xcb_connection_has_error(connection_->c) != 0;
}

const char* X11ClipboardReader::fault() const {
    switch (xcb_connection_has_error(connection_->c)) {
        case 0:
            return "";
        case XCB_CONN_ERROR:
            return "the X server closed the connection";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            return "out of memory";
        case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
            return "a request was longer than the X server accepts";
        case XCB_CONN_CLOSED_PARSE_ERR:
            return "the display name could not be parsed";
        default:
            return "the X connection failed";
    }
}

}  // namespace tavro
