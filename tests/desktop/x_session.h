#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tavro::desktop {

// A child process, stopped with its object unless it has ended by then.
class Process {
  public:
    // Starts `argv` with `environment` entries ("NAME=value") added to this process's own; its
    // standard output and error go to the file `log`, or nowhere when it is empty.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& log = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    [[nodiscard]] pid_t pid() const { return pid_; }
    // Whether it ended within `timeout`.
    bool waitForExit(std::chrono::milliseconds timeout);
    [[nodiscard]] bool hasEnded() { return waitForExit(std::chrono::milliseconds(0)); }
    // How it ended: "exit status N", "killed by signal N", or "running" when it has not yet.
    [[nodiscard]] std::string ending();

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;  // from waitpid, once it has ended
};

// A private X server with a window manager and a notification area, for as long as the object
// lives. Each start that fails is reported on standard error before it is tried again.
class XSession {
  public:
    XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession();
    [[nodiscard]] std::string displayVariable() const { return "DISPLAY=" + display_; }

    // What openbox printed since it last started: it tells why a window manager went away.
    [[nodiscard]] std::string windowManagerMessages() const;

    // Runs a shell command line against the session; returns what it printed.
    std::string run(const std::string& command) const;

  private:
    void startServer();
    std::string startDesktop();
    [[nodiscard]] bool windowManagerRunning() const;
    bool startWindowManager();
    [[nodiscard]] bool panelManaged() const;

    std::filesystem::path windowManagerLog_;
    std::string display_;
    std::unique_ptr<Process> server_;
    std::unique_ptr<Process> windowManager_;
    std::unique_ptr<Process> notificationArea_;
};

// Polls `condition` until it holds or `timeout` has passed; returns whether it held.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Tests of a suite that share one private X session. A session that cannot start fails every
// test of the suite: reported as skipped, they would pass unseen.
template <class Base = testing::Test>
class SessionSuite : public Base {
  protected:
    static void SetUpTestSuite() {
        try {
            session_ = new XSession();
        } catch (const std::exception& error) {
            startError_ = error.what();
        }
    }
    static void TearDownTestSuite() {
        delete session_;
        session_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(session_, nullptr) << "no X session: " << startError_; }

    static inline XSession* session_ = nullptr;
    static inline std::string startError_;
};

}  // namespace tavro::desktop
