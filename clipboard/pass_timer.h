#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace tavro {

// A steady clock in milliseconds, for the clipboard side's waits and time limits.
class SteadyClock {
  public:
    virtual ~SteadyClock() = default;
    [[nodiscard]] virtual std::int64_t nowMs() const = 0;
};

// A single-shot timer on that clock. The pass scheduler counts with it; the tests give it a
// clock of their own that they move on by hand.
class PassTimer : public SteadyClock {
  public:
    // Calls `onTimeout` once, `delayMs` from now, unless stopped or started again before.
    virtual void start(std::int64_t delayMs, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
};

// The toolkit's timer and the system's steady clock.
class QtPassTimer : public PassTimer {
  public:
    QtPassTimer();

    [[nodiscard]] std::int64_t nowMs() const override { return clock_.elapsed(); }
    void start(std::int64_t delayMs, std::function<void()> onTimeout) override;
    void stop() override { timer_.stop(); }
    [[nodiscard]] bool isActive() const override { return timer_.isActive(); }

  private:
    QElapsedTimer clock_;
    QTimer timer_;
    std::function<void()> onTimeout_;
};

}  // namespace tavro
