#pragma once

#include <cstdint>

#include "clipboard/clipboard_reader.h"

namespace tavro {

// A reader whose answers the caller plays by hand, for driving the watcher and the pass
// scheduler through any sequence of clipboard changes and answers without a display. Requests
// are only counted; each answer goes out when the script says so, covering the requests made so
// far, or only the older ones, as a real reader's read that began before the newest change.
class ScriptedClipboardReader : public ClipboardReader {
    Q_OBJECT

  public:
    using ClipboardReader::ClipboardReader;

    void request() override { ++requested_; }
    [[nodiscard]] bool caughtUp() const override { return answered_ == requested_; }

    // Answers with `content` for every request made so far.
    void answer(const ClipboardContent& content) { answerAllBut(0, content); }
    // Answers with `content` for all requests but the newest `pending` ones, which stay
    // unanswered.
    void answerAllBut(std::uint64_t pending, const ClipboardContent& content);

    [[nodiscard]] std::uint64_t requests() const { return requested_; }

  private:
    std::uint64_t requested_ = 0;
    std::uint64_t answered_ = 0;
};

}  // namespace tavro
