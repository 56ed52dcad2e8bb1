#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace tavro::keeper_test {

// The clipboard keeper started as the program starts it: the text written to its standard
// input, which is then closed. Stopped with the object unless it has ended by then.
class KeeperRun {
  public:
    // `display` becomes DISPLAY; without one, DISPLAY is unset.
    KeeperRun(const std::string& text, const std::optional<std::string>& display);
    KeeperRun(const KeeperRun&) = delete;
    KeeperRun& operator=(const KeeperRun&) = delete;
    ~KeeperRun();

    [[nodiscard]] pid_t pid() const { return pid_; }
    // Whether its standard output reached its end (it holds the clipboard, or failed) within
    // `timeout`; what it printed there goes to `printed`.
    bool waitForOutputEnd(std::chrono::milliseconds timeout, std::string& printed);
    // What it wrote to standard error, read to the end.
    std::string errors();
    // Whether it ended within `timeout`.
    bool waitForExit(std::chrono::milliseconds timeout);
    // "exit status N", "killed by signal N", or "running".
    [[nodiscard]] std::string ending() const;

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    int errors_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace tavro::keeper_test
