#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "harvest/extract.h"
#include "harvest/result_list.h"

namespace tavro {

// How a pass run by the model ended.
struct PassResult {
    PassOutcome outcome;
    bool tooLarge = false;  // memory ran out: the list is as it was before the pass
    bool stopped = false;   // stopped on request: the list is as it was before the pass
};

// The result list as the list box shows it: one row per address, in list order. Every change
// resets the model, which also clears the selection. Passes run on a thread of their own; while
// one runs, the model shows the rows listed before it, which stay where they are, and nothing
// else may change the list.
class ResultModel : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;
    // Stops a running pass and waits for its thread.
    ~ResultModel() override;

    // The whole list; while a pass runs, only its first `count()` items may be read.
    [[nodiscard]] const ResultList& list() const noexcept { return list_; }
    [[nodiscard]] int count() const noexcept { return shown_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Starts a pass over `text` on a thread of its own, telling `observer` of each address from
    // that thread, and of `removingDuplicates` on the model's thread right before the pass's
    // addresses join the list. `finished` follows on the model's thread once they have, or once
    // the list is back to what it was before the pass when memory ran out or it was stopped.
    void startPass(const QByteArray& text, PassObserver& observer,
                   std::function<void(const PassResult&)> finished);
    // Asks a running pass to stop soon; its `finished` still follows.
    void stopPass() noexcept { stopping_ = true; }
    // Stops a running pass and waits for its thread; the list is as it was before the pass, and
    // `finished` does not follow.
    void abandonPass();

    template <class Predicate>
    void removeIf(const Predicate& doomed) {
        beginResetModel();
        list_.remove_if(doomed);
        shown_ = static_cast<int>(list_.size());
        endResetModel();
    }

    // Appends each of `addresses` that is an address and not listed yet, in order, as one
    // pass on the model's thread; returns how many were appended. Throws std::bad_alloc,
    // leaving the list as it was.
    std::size_t addAddresses(const std::vector<std::string>& addresses);

    // Empties the list and frees all of its memory.
    void clear();
    // Empties the list, handing its addresses over as they are.
    [[nodiscard]] ResultList takeList();
    // Shows `list` in place of the one held now.
    void replaceList(ResultList&& list);

  private:
    class StoppablePass;

    void finishPass(PassResult result);
    void settlePass(PassResult& result);

    ResultList list_;
    int shown_ = 0;  // the rows the view knows of
    std::thread worker_;
    std::atomic<bool> stopping_ = false;
    bool passBegun_ = false;  // written by the worker, read once it has ended
    PassObserver* observer_ = nullptr;
    std::function<void(const PassResult&)> finished_;
};

}  // namespace tavro
