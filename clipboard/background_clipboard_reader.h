#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "clipboard/x11_clipboard_reader.h"

namespace tavro {

// Runs an X11ClipboardReader on a thread of its own, so that an owner that is slow or stops
// answering never holds up the user-interface thread. A request made while a read is under way
// gives that read up at once and starts a new one: only the newest change is answered. A reader
// whose connection to the X server breaks is replaced by a new one, which reads again.
class BackgroundClipboardReader : public ClipboardReader {
    Q_OBJECT

  public:
    // `reader` may be none: a reader is then opened for the first request.
    BackgroundClipboardReader(std::unique_ptr<X11ClipboardReader> reader,
                              std::chrono::milliseconds patience, QObject* parent = nullptr);
    // Interrupts a read under way; its result is dropped.
    ~BackgroundClipboardReader() override;

    // Asks for a look at the clipboard; contentRead follows, in this object's thread.
    void request() override;
    // Whether the last contentRead covers every request made so far, so that no other read is
    // still to come.
    [[nodiscard]] bool caughtUp() const override;

  private:
    void run();
    // Waits for a request; returns the requests made so far, or nothing once stopping.
    std::optional<std::uint64_t> nextRequest();
    // Opens a new reader, no more often than once per kReopenPause; false once stopping.
    bool reopen();
    void deliver(const ClipboardContent& content, std::uint64_t served);

    std::unique_ptr<X11ClipboardReader> reader_;  // replaced under mutex_, by the thread only
    const std::chrono::milliseconds patience_;
    mutable std::mutex mutex_;
    std::condition_variable wanted_;
    bool requested_ = false;              // guarded by mutex_
    bool reading_ = false;                // guarded by mutex_: a read that a request interrupts
    std::uint64_t requestsReceived_ = 0;  // guarded by mutex_
    std::uint64_t requestsAnswered_ = 0;  // guarded by mutex_: those the last contentRead covered
    bool stopping_ = false;               // guarded by mutex_
    std::chrono::steady_clock::time_point lastOpened_;  // in the thread
    std::thread thread_;
};

}  // namespace tavro
