#pragma once

#include <QByteArray>
#include <QObject>
#include <cstdint>

#include "clipboard/clipboard_watcher.h"
#include "clipboard/pass_timer.h"

namespace tavro {

// Decides when the captured clipboard texts are harvested. Every change with text (re)starts a
// 100 ms wait counted from the change, so that of texts copied in quick succession only the
// newest is harvested; a text whose reading took longer starts its pass at once. A change that
// is still being read holds the pending pass until every change so far has been looked at; a
// change without text hands the pending text back to its pass. One pass or command has the
// list at a time: a pass that falls due meanwhile waits until the list is released.
class PassScheduler : public QObject {
    Q_OBJECT

  public:
    static constexpr std::int64_t kWaitMs = 100;

    PassScheduler(ClipboardWatcher& watcher, PassTimer& timer, QObject* parent = nullptr);

    // The list is taken by something other than a pass (a long command): passes wait.
    void claimList() { listBusy_ = true; }
    // The pass or command that had the list is over; a pass that fell due meanwhile starts.
    void releaseList();
    [[nodiscard]] bool listBusy() const { return listBusy_; }

  signals:
    // Harvest `text` now. The list counts as taken until releaseList.
    void passDue(const QByteArray& text);

  private:
    void onChanged();
    void onTextCaptured(const QByteArray& text);
    void armPendingPass();
    void onTimeout();
    void startPass();

    ClipboardWatcher& watcher_;
    PassTimer& timer_;
    QByteArray pending_;  // the newest captured text not harvested yet
    std::int64_t lastChangeAtMs_ = -1;
    bool listBusy_ = false;
    bool due_ = false;  // the wait is over, but the list was busy
};

}  // namespace tavro
