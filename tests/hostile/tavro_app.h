#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/x_session.h"

namespace tavro::hostile {

// One extraction pass as the program's trace reports it.
struct Pass {
    std::size_t bytes = 0;
    std::size_t appended = 0;
    long long listed = 0;
    long long ms = 0;  // how long the pass took
    long long at = 0;  // when it ended, in milliseconds of the program's trace clock
};

// The program's trace file, read as it grows: only what was added since the last look is
// parsed, so that a long run can be followed cheaply.
class TraceLog {
  public:
    explicit TraceLog(std::filesystem::path path) : path_(std::move(path)) {}

    const std::string& text();
    const std::vector<Pass>& passes();
    // Clipboard changes the program heard of.
    int changes();
    // When it heard of the last one, in milliseconds of its trace clock.
    long long lastChangeAt();
    int copies();  // its own Copy commands that put text on the clipboard
    // The last count line's number, or -1 before the first one.
    long long countLine();
    [[nodiscard]] bool has(const std::string& part);

  private:
    void refresh();

    std::filesystem::path path_;
    std::string text_;
    std::size_t parsed_ = 0;  // end of the last whole line parsed
    std::vector<Pass> passes_;
    int changes_ = 0;
    long long lastChangeAt_ = -1;
    int copies_ = 0;
    long long countLine_ = -1;
};

// The desktop program with its trace switched on, started on `session` and stopped with the
// object. Its trace goes to `traceFile`.
class TavroApp {
  public:
    TavroApp(const desktop::XSession& session, const std::filesystem::path& traceFile);

    [[nodiscard]] pid_t pid() const { return process_->pid(); }
    [[nodiscard]] const std::string& window() const { return window_; }
    TraceLog& trace() { return trace_; }
    [[nodiscard]] bool running() { return !process_->waitForExit(std::chrono::milliseconds(0)); }
    // Whether it ended within `timeout`, and how (see desktop::Process::ending).
    bool waitForExit(std::chrono::milliseconds timeout) { return process_->waitForExit(timeout); }
    [[nodiscard]] std::string ending() { return process_->ending(); }

    // A figure of the program's /proc status in KiB, such as "VmHWM" (its peak resident
    // memory) or "VmSize".
    [[nodiscard]] long long statusKiB(const std::string& field) const;
    // The resident memory of the program now, in KiB, as the system reports it (VmRSS).
    [[nodiscard]] long long residentKiB() const { return statusKiB("VmRSS"); }
    // Waits until the trace reports `count` passes in all; false after `timeout`.
    bool waitForPasses(std::size_t count, std::chrono::milliseconds timeout);
    // Selects the whole list from its popup menu and copies it with Ctrl+C, as a user does;
    // returns the clipboard's text then (", " after each address), empty for an empty list.
    std::string copyWholeList();

  private:
    const desktop::XSession& session_;
    TraceLog trace_;
    std::unique_ptr<desktop::Process> process_;
    std::string window_;
};

// Another program takes the clipboard with the content of `file`.
void copyWithXclip(const desktop::XSession& session, const std::filesystem::path& file);

// What the batch extractor prints for `files`, read one after the other into one list, in the
// form of the Copy command (-c).
std::string extractorList(const std::vector<std::filesystem::path>& files);

// How many addresses a list in the Copy command's form holds.
std::size_t addressCount(const std::string& copyText);

}  // namespace tavro::hostile
