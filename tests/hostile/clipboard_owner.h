#pragma once

#include <atomic>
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
};

// Whether the content carries the password manager's mark.
enum class Marking { Plain, Secret };

// The form the text is offered in: UTF8_STRING, or only STRING (Latin-1), as old programs do.
enum class TextForm { Utf8, Latin1 };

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

  private:
    struct X;
    void run();

    std::unique_ptr<X> x_;
    std::mutex mutex_;  // guards the content that `own` hands to the thread
    std::atomic<int> served_{0};
    std::atomic<int> asked_{0};
    std::atomic<bool> gone_{false};
    std::thread thread_;
};

}  // namespace tavro::hostile
