#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tavro::hostile {

// How the owner answers the programs that ask for its text.
enum class Conduct {
    Serve,               // as a well-behaved program does
    NeverAnswer,         // takes the clipboard and then ignores every request
    OnePieceThenSilent,  // starts an incremental transfer, sends one piece, then ignores it
    OnePieceThenQuit,    // starts an incremental transfer, sends one piece, then quits
    SlowPieces,          // sends any text incrementally, pausing before every piece
    AnnounceOnly,        // announces an incremental transfer of any text and sends no piece
    Drip,                // sends any text incrementally, one byte every kDripPause
};

// How long a dripping owner waits before each byte: less than the patience the program grants
// each step of a transfer, so only a limit on the whole read ends it.
inline constexpr std::chrono::milliseconds kDripPause(4000);

// Whether the content carries the password manager's mark.
enum class Marking { Plain, Secret };

// The forms the text is offered in. The owner hands its bytes over unchanged, typed as the form
// says: the test gives them in the form's encoding.
enum class TextForm {
    Utf8,                  // UTF8_STRING
    Latin1,                // only STRING (Latin-1), as old programs do
    TextAsLatin1,          // only TEXT, answered typed STRING
    TextAsUtf8,            // only TEXT, answered typed UTF8_STRING
    MimeUtf8,              // only text/plain;charset=utf-8
    MimePlain,             // only text/plain
    RefusesUtf8ForLatin1,  // offers UTF8_STRING and STRING, then refuses UTF8_STRING
};

// An X client of the test's own that takes the CLIPBOARD selection with a text and answers
// requests for it (TARGETS, the text and, for secret content, x-kde-passwordManagerHint)
// on a thread of its own, in one piece or incrementally above `pieceSize` bytes.
class ClipboardOwner {
  public:
    explicit ClipboardOwner(const std::string& display, std::size_t pieceSize = 256 << 10);
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    ~ClipboardOwner();

    // Takes the clipboard with `text`; returns once the server has made this client its owner.
    void own(std::string text, Conduct conduct = Conduct::Serve, Marking marking = Marking::Plain,
             TextForm form = TextForm::Utf8);
    // Ends the connection, as a program that quits: the clipboard is left without an owner.
    void quit();

    // Whole texts handed over since the last `own`; an incremental one counts once it ended.
    [[nodiscard]] int served() const { return served_.load(); }
    // Requests for the text (any form) since the last `own`.
    [[nodiscard]] int asked() const { return asked_.load(); }
    // Whether the connection has ended (by `quit` or by the OnePieceThenQuit conduct).
    [[nodiscard]] bool gone() const { return gone_.load(); }
    // The window of the last program that asked for anything to be put on its property named
    // `property`, or XCB_WINDOW_NONE while none has.
    [[nodiscard]] xcb_window_t requestorUsing(const std::string& property);

  private:
    struct X;
    void run();

    std::unique_ptr<X> x_;
    std::mutex mutex_;  // guards the content that `own` hands to the thread, and the requestors
    std::atomic<int> served_{0};
    std::atomic<int> asked_{0};
    std::atomic<bool> gone_{false};
    std::thread thread_;
};

}  // namespace tavro::hostile
