#include "clipboard/pass_scheduler.h"

#include <algorithm>
#include <utility>

namespace tavro {

PassScheduler::PassScheduler(ClipboardWatcher& watcher, PassTimer& timer, QObject* parent)
    : QObject(parent), watcher_(watcher), timer_(timer) {
    connect(&watcher_, &ClipboardWatcher::clipboardChanged, this, &PassScheduler::onChanged);
    connect(&watcher_, &ClipboardWatcher::textCaptured, this, &PassScheduler::onTextCaptured);
    connect(&watcher_, &ClipboardWatcher::clipboardSettled, this, &PassScheduler::armPendingPass);
}

// A newer text may replace the pending one: its pass waits until the change is looked at.
void PassScheduler::onChanged() {
    lastChangeAtMs_ = timer_.nowMs();
    timer_.stop();
    due_ = false;
}

void PassScheduler::onTextCaptured(const QByteArray& text) {
    pending_ = text;
    if (watcher_.settled()) {
        armPendingPass();
    }
}

// The wait counts from the last change: a text whose reading took longer is not kept waiting
// any more. A change that brought no text leaves the pending text to its pass.
void PassScheduler::armPendingPass() {
    if (pending_.isEmpty() || timer_.isActive() || due_) {
        return;
    }
    const std::int64_t waited = lastChangeAtMs_ < 0 ? 0 : timer_.nowMs() - lastChangeAtMs_;
    timer_.start(std::max<std::int64_t>(0, kWaitMs - waited), [this] { onTimeout(); });
}

void PassScheduler::onTimeout() {
    if (listBusy_) {
        due_ = true;
        return;
    }
    startPass();
}

void PassScheduler::startPass() {
    due_ = false;
    listBusy_ = true;
    const QByteArray text = std::exchange(pending_, QByteArray());
    emit passDue(text);
}

void PassScheduler::releaseList() {
    listBusy_ = false;
    if (due_ && !pending_.isEmpty()) {
        startPass();
    }
}

}  // namespace tavro
