#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tavro::hostile {

// The longest a window may take to answer a ping, whatever arrives on the clipboard.
inline constexpr std::chrono::milliseconds kAnswerLimit{500};

// Asks a window, as a window manager does, whether its program still answers: the program's
// user-interface thread returns each _NET_WM_PING to the root window. While the probe runs it
// pings again and again and keeps the longest wait.
class PingProbe {
  public:
    PingProbe(const std::string& display, const std::string& window);
    PingProbe(const PingProbe&) = delete;
    PingProbe& operator=(const PingProbe&) = delete;
    ~PingProbe();

    // The longest time one ping waited for its answer so far, the one still waiting included.
    [[nodiscard]] std::chrono::milliseconds longestWait() const;
    [[nodiscard]] int answered() const { return answered_.load(); }

  private:
    void run();

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
    xcb_atom_t protocols_ = 0, ping_ = 0;
    std::atomic<long long> longestMs_{0};
    std::atomic<long long> waitingSinceMs_{-1};  // steady-clock time of the ping in flight
    std::atomic<int> answered_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace tavro::hostile
