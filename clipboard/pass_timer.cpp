/*
 * Runs PassTimer on a single-shot QTimer and a clock started at construction. Each start replaces
 * the callback that the timeout calls.
 */
#include "clipboard/pass_timer.h"

namespace tavro {

QtPassTimer::QtPassTimer() {
    clock_.start();
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (onTimeout_) {
            onTimeout_();
        }
    });
}

void QtPassTimer::start(std::int64_t delayMs, std::function<void()> onTimeout) {
    onTimeout_ = std::move(onTimeout);
    timer_.start(static_cast<int>(delayMs));
}

}  // namespace tavro
