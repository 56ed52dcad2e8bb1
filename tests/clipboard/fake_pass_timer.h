#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "clipboard/pass_timer.h"

namespace tavro::test {

// A timer on a clock that moves only when the test moves it.
class FakePassTimer : public PassTimer {
  public:
    [[nodiscard]] std::int64_t nowMs() const override { return now_; }
    void start(std::int64_t delayMs, std::function<void()> onTimeout) override {
        dueAt_ = now_ + delayMs;
        onTimeout_ = std::move(onTimeout);
        active_ = true;
    }
    void stop() override { active_ = false; }
    [[nodiscard]] bool isActive() const override { return active_; }

    // Moves the clock on by `ms`, firing the timer at its time on the way.
    void advance(std::int64_t ms) {
        const std::int64_t end = now_ + ms;
        while (active_ && dueAt_ <= end) {
            now_ = dueAt_;
            active_ = false;
            onTimeout_();
        }
        now_ = end;
    }

  private:
    std::int64_t now_ = 0;
    std::int64_t dueAt_ = 0;
    bool active_ = false;
    std::function<void()> onTimeout_;
};

}  // namespace tavro::test
