#include "clipboard/background_clipboard_reader.h"

namespace tavro {

BackgroundClipboardReader::BackgroundClipboardReader(std::unique_ptr<X11ClipboardReader> reader,
                                                     std::chrono::milliseconds patience,
                                                     QObject* parent)
    : ClipboardReader(parent), reader_(std::move(reader)), patience_(patience) {
    thread_ = std::thread([this] { run(); });
}

BackgroundClipboardReader::~BackgroundClipboardReader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    reader_->interrupt();
    thread_.join();
}

void BackgroundClipboardReader::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
        ++requestsReceived_;
    }
    wanted_.notify_one();
}

bool BackgroundClipboardReader::caughtUp() const {
    std::lock_guard lock(mutex_);
    return requestsAnswered_ == requestsReceived_;
}

void BackgroundClipboardReader::run() {
    for (;;) {
        std::uint64_t served = 0;  // the requests made before this read began
        {
            std::unique_lock lock(mutex_);
            wanted_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) {
                return;
            }
            requested_ = false;
            served = requestsReceived_;
        }
        // Handed over by a queued call: the signal goes out in this object's thread, and a
        // call still queued when the object is destroyed is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, served, content = reader_->read(patience_)] {
                requestsAnswered_ = served;
                emit contentRead(content);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace tavro
