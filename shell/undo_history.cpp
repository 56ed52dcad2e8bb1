#include "shell/undo_history.h"

#include <cassert>
#include <span>
#include <string_view>
#include <utility>

namespace tavro {
namespace {

// The addresses go into the rebuilt list this many at a time: `appendAll` overlaps the
// lookups of a batch.
constexpr std::size_t kBatch = 4096;

// Feeds addresses into a list in a pass of its own, a batch at a time.
class BatchAppender {
  public:
    explicit BatchAppender(ResultList& list) : list_(list) {
        batch_.reserve(kBatch);
        list_.beginPass();
    }
    BatchAppender(const BatchAppender&) = delete;
    BatchAppender& operator=(const BatchAppender&) = delete;
    ~BatchAppender() {
        if (!ended_) {
            list_.abandonPass();
        }
    }

    void add(std::string_view address) {
        batch_.push_back(address);
        if (batch_.size() == kBatch) {
            flush();
        }
    }
    void end() {
        flush();
        list_.endPass();
        ended_ = true;
    }

  private:
    void flush() {
        list_.appendAll(std::span<const std::string_view>(batch_));
        batch_.clear();
    }

    ResultList& list_;
    std::vector<std::string_view> batch_;
    bool ended_ = false;
};

}  // namespace

UndoStep UndoStep::ofWholeList(ResultList&& list) {
    UndoStep step;
    step.whole_ = std::move(list);
    return step;
}

// Sized up front: a Remove of millions after Select All runs on the window's thread.
UndoStep UndoStep::ofRows(const ResultList& list, const std::vector<bool>& doomed) {
    std::size_t count = 0;
    std::size_t length = 0;
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (doomed[row]) {
            ++count;
            length += list[row].size();
        }
    }
    UndoStep step;
    step.chars_.reserve(length);
    step.ends_.reserve(count);
    step.rows_.reserve(count);
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (doomed[row]) {
            step.chars_.append(list[row]);
            step.ends_.push_back(step.chars_.size());
            step.rows_.push_back(row);
        }
    }
    step.kept_ = list.size() - step.rows_.size();
    return step;
}

// The old list is the kept rows with the removed ones back between them at their rows; the
// addresses appended since follow, less those that are back already.
ResultList UndoStep::undo(const ResultList& now) {
    assert(now.size() >= kept_);
    if (spilled_.size() > 0) {
        return undoSpilled(now);
    }
    if (rows_.empty()) {
        return undoWholeList(now);
    }
    ResultList before;
    {
        BatchAppender appender(before);
        std::size_t nextKept = 0;
        std::size_t nextRemoved = 0;
        for (std::size_t row = 0; row < kept_ + rows_.size(); ++row) {
            if (nextRemoved < rows_.size() && rows_[nextRemoved] == row) {
                const std::size_t begin = nextRemoved == 0 ? 0 : ends_[nextRemoved - 1];
                appender.add(std::string_view(chars_).substr(begin, ends_[nextRemoved] - begin));
                ++nextRemoved;
            } else {
                appender.add(now[nextKept++]);
            }
        }
        for (std::size_t row = kept_; row < now.size(); ++row) {
            appender.add(now[row]);
        }
        appender.end();
    }
    *this = UndoStep();
    return before;
}

// A Reset's list takes the addresses appended since as a pass would: no copy of the list.
ResultList UndoStep::undoWholeList(const ResultList& now) {
    ResultList before = std::move(whole_);
    whole_ = ResultList();
    try {
        BatchAppender appender(before);
        for (std::size_t row = 0; row < now.size(); ++row) {
            appender.add(now[row]);
        }
        appender.end();
    } catch (...) {
        whole_ = std::move(before);
        throw;
    }
    return before;
}

ResultList UndoStep::undoSpilled(const ResultList& now) {
    const std::string text = spilled_.text();  // outlives the appender's batches of views
    ResultList before;
    {
        BatchAppender appender(before);
        for (std::string_view rest = text; !rest.empty();) {
            const std::size_t end = rest.find('\n');
            appender.add(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        for (std::size_t row = 0; row < now.size(); ++row) {
            appender.add(now[row]);
        }
        appender.end();
    }
    spilled_ = SpilledList();
    return before;
}

void UndoStep::spill(const std::filesystem::path& path) {
    spilled_ = SpilledList::write(whole_, path);
    {
        // Moved out and dropped, every buffer goes, the index's too.
        const ResultList dropped = std::move(whole_);
    }
    whole_ = ResultList();
}

void UndoHistory::push(UndoStep step) {
    steps_.push_back(std::move(step));
    if (steps_.size() > kDepth) {
        steps_.pop_front();
    }
}

UndoStep UndoHistory::pop() {
    assert(!steps_.empty());
    UndoStep step = std::move(steps_.back());
    steps_.pop_back();
    return step;
}

}  // namespace tavro
