#include "shell/result_model.h"

#include <QScopeGuard>
#include <new>
#include <utility>

#include "harvest/validate.h"
#include "shell/trace.h"

namespace tavro {

// Passes the observer's news on and stops the scan when the model asks.
class ResultModel::StoppablePass : public PassObserver {
  public:
    StoppablePass(PassObserver& observer, const std::atomic<bool>& stopping)
        : observer_(observer), stopping_(stopping) {}

    void appended(std::string_view address, std::size_t count) override {
        observer_.appended(address, count);
    }
    bool stopRequested() override { return stopping_.load(std::memory_order_relaxed); }

  private:
    PassObserver& observer_;
    const std::atomic<bool>& stopping_;
};

ResultModel::~ResultModel() {
    abandonPass();
}

void ResultModel::abandonPass() {
    if (!worker_.joinable()) {
        return;
    }
    stopPass();
    worker_.join();
    if (passBegun_) {
        list_.abandonPass();
    }
    finished_ = nullptr;
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count()) {
        return {};
    }
    // The list shows the start of an address too long to read; laying out millions of
    // characters would stall the window. Copy takes the whole address from the list itself.
    constexpr std::size_t kShownLength = 1000;
    const std::string_view address = list_[static_cast<std::size_t>(index.row())];
    if (address.size() > kShownLength) {
        return QString::fromLatin1(address.data(), static_cast<qsizetype>(kShownLength)) +
               QChar(0x2026);
    }
    return QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
}

// The whole pass but its end runs on the worker, its start too: filing the items settled by
// the pass before in the index takes long after millions of them, and it leaves them in place.
void ResultModel::startPass(const QByteArray& text, PassObserver& observer,
                            std::function<void(const PassResult&)> finished) {
    finished_ = std::move(finished);
    observer_ = &observer;
    stopping_ = false;
    passBegun_ = false;
    worker_ = std::thread([this, text, &observer] {
        PassResult result;
        try {
            list_.beginPass();
            passBegun_ = true;
            StoppablePass pass(observer, stopping_);
            result.outcome = extractPass(
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())), list_,
                &pass);
            result.stopped = result.outcome.stopped;
            if (!result.stopped) {
                list_.prepareEndPass();  // the copy of a large list, off the window's thread
            }
        } catch (const std::bad_alloc&) {
            result.tooLarge = true;
        }
        // Handed over by a queued call: a call still queued when the model goes is dropped.
        QMetaObject::invokeMethod(
            this, [this, result] { finishPass(result); }, Qt::QueuedConnection);
    });
}

void ResultModel::finishPass(PassResult result) {
    if (!finished_) {
        return;  // abandoned
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    // From here on the window shows the list; a benchmark tells that time from the pass's own.
    trace("listing", QStringLiteral("at=%1").arg(traceClock()));
    if (!result.tooLarge && !result.stopped) {
        observer_->removingDuplicates();
    }
    beginResetModel();
    settlePass(result);
    shown_ = static_cast<int>(list_.size());
    endResetModel();
    std::exchange(finished_, nullptr)(result);
}

// The pass's addresses join the list, or the list goes back to what it was.
void ResultModel::settlePass(PassResult& result) {
    if (!result.tooLarge && !result.stopped) {
        try {
            list_.endPass();
            return;
        } catch (const std::bad_alloc&) {
            result.tooLarge = true;
        }
    }
    if (passBegun_) {
        list_.abandonPass();
    }
    result.outcome.addedNew = false;
}

std::size_t ResultModel::addAddresses(const std::vector<std::string>& addresses) {
    beginResetModel();
    const auto endReset = qScopeGuard([this] {
        shown_ = static_cast<int>(list_.size());
        endResetModel();
    });
    list_.beginPass();
    std::size_t appended = 0;
    try {
        for (const std::string& address : addresses) {
            if (validate(address) && list_.append(address)) {
                ++appended;
            }
        }
        list_.endPass();
    } catch (const std::bad_alloc&) {
        list_.abandonPass();
        throw;
    }
    return appended;
}

void ResultModel::clear() {
    beginResetModel();
    {
        // Moved out and dropped, every buffer goes, whatever the list kept for reuse.
        const ResultList emptied = std::move(list_);
        list_ = ResultList();
    }
    shown_ = 0;
    endResetModel();
}

ResultList ResultModel::takeList() {
    beginResetModel();
    ResultList taken = std::move(list_);
    list_ = ResultList();  // a moved-from list keeps its counts: it starts afresh
    shown_ = 0;
    endResetModel();
    return taken;
}

void ResultModel::replaceList(ResultList&& list) {
    beginResetModel();
    list_ = std::move(list);
    list = ResultList();
    shown_ = static_cast<int>(list_.size());
    endResetModel();
}

}  // namespace tavro
