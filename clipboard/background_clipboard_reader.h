#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "clipboard/x11_clipboard_reader.h"

namespace tavro {

// Runs an X11ClipboardReader on a thread of its own, so that an owner that is slow or stops
// answering never holds up the user-interface thread. Requests made while a read is under way
// are folded into one read after it: each read sees what the clipboard holds when it starts.
class BackgroundClipboardReader : public ClipboardReader {
    Q_OBJECT

  public:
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

    std::unique_ptr<X11ClipboardReader> reader_;
    const std::chrono::milliseconds patience_;
    mutable std::mutex mutex_;
    std::condition_variable wanted_;
    bool requested_ = false;              // guarded by mutex_
    std::uint64_t requestsReceived_ = 0;  // guarded by mutex_
    std::uint64_t requestsAnswered_ = 0;  // in this object's thread: those the last read covered
    bool stopping_ = false;               // guarded by mutex_
    std::thread thread_;
};

}  // namespace tavro
