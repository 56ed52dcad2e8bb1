#include "clipboard/background_clipboard_reader.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace tavro {
namespace {

// New connections are opened no more often than this: when the display itself is gone, every
// attempt fails at once, and retrying without a pause would spin.
constexpr std::chrono::seconds kReopenPause(1);

// A write to a connection that the server has closed (the reader's client killed) raises
// SIGPIPE, which ends the program. Blocked in the reading thread, it leaves the write failing
// instead, and the reader is replaced.
void blockBrokenPipes() {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
}

}  // namespace

BackgroundClipboardReader::BackgroundClipboardReader(std::unique_ptr<X11ClipboardReader> reader,
                                                     std::chrono::milliseconds patience,
                                                     QObject* parent)
    : ClipboardReader(parent), reader_(std::move(reader)), patience_(patience) {
    if (reader_ != nullptr) {
        lastOpened_ = std::chrono::steady_clock::now();
    }
    thread_ = std::thread([this] { run(); });
}

BackgroundClipboardReader::~BackgroundClipboardReader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (reading_) {
            reader_->interrupt();
        }
    }
    wanted_.notify_one();
    thread_.join();
}

void BackgroundClipboardReader::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
        ++requestsReceived_;
        // Under the lock: an interrupt meant for this read never reaches the next one.
        if (reading_) {
            reader_->interrupt();
        }
    }
    wanted_.notify_one();
}

bool BackgroundClipboardReader::caughtUp() const {
    std::lock_guard lock(mutex_);
    return requestsAnswered_ == requestsReceived_;
}

void BackgroundClipboardReader::run() {
    blockBrokenPipes();
    while (const std::optional<std::uint64_t> served = nextRequest()) {
        if (reader_ == nullptr && !reopen()) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (requestsReceived_ != *served || stopping_) {
                continue;  // a newer request came meanwhile; it is read next
            }
            reader_->resume();
            reading_ = true;
        }
        const ClipboardContent content = reader_->read(patience_);
        std::unique_ptr<X11ClipboardReader> lost;
        bool givenUp = false;  // for a newer request that came during the read
        {
            std::lock_guard lock(mutex_);
            reading_ = false;
            givenUp = requestsReceived_ != *served;
            if (reader_->broken()) {
                lost = std::move(reader_);
                requested_ = true;  // what was asked is read again on a new connection
            }
        }
        if (lost != nullptr) {
            std::fputs(("tavro: the clipboard reader lost its connection to the X server (" +
                        std::string(lost->fault()) + "); connecting again\n")
                           .c_str(),
                       stderr);
        } else if (!givenUp) {
            deliver(content, *served);
        }
    }
}

std::optional<std::uint64_t> BackgroundClipboardReader::nextRequest() {
    std::unique_lock lock(mutex_);
    wanted_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) {
        return std::nullopt;
    }
    requested_ = false;
    return requestsReceived_;
}

bool BackgroundClipboardReader::reopen() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (wanted_.wait_until(lock, lastOpened_ + kReopenPause,
                                   [this] { return stopping_; })) {
                return false;
            }
        }
        lastOpened_ = std::chrono::steady_clock::now();
        std::unique_ptr<X11ClipboardReader> opened = X11ClipboardReader::open();
        if (opened != nullptr) {
            std::lock_guard lock(mutex_);
            reader_ = std::move(opened);
            return true;
        }
    }
}

// Handed over by a queued call: the signal goes out in this object's thread, and a call still
// queued when the object is destroyed is dropped with it. A read that ended before a newer
// request is still answered; caughtUp then tells that another answer follows.
void BackgroundClipboardReader::deliver(const ClipboardContent& content, std::uint64_t served) {
    QMetaObject::invokeMethod(
        this,
        [this, served, content] {
            {
                std::lock_guard lock(mutex_);
                requestsAnswered_ = served;
            }
            emit contentRead(content);
        },
        Qt::QueuedConnection);
}

}  // namespace tavro
