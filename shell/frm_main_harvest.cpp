// The harvesting side of the main window: the deferred pass over each captured clipboard text.

#include <QFile>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <utility>

#include "shell/count_texts.h"
#include "shell/frm_main.h"
#include "shell/trace.h"

namespace tavro {
namespace {

// The count line is repainted at this pace while a pass runs, not once per address.
constexpr qint64 kCountRepaintMs = 40;

// The process's peak memory so far, as the system reports it; for the trace.
QByteArray peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM")) {
            return line.simplified();
        }
    }
    return {};
}

}  // namespace

// Keeps the count line and the tray tool tip rising while a long pass runs. The pass tells of
// its addresses on its own thread; the window shows the count at a pace. It starts from the
// count listed before the pass, which a pass that finds nothing leaves as it is.
class frm_Main::PassProgress : public PassObserver {
  public:
    PassProgress(frm_Main& window, std::size_t listed)
        : window_(window), count_(listed), shown_(listed) {
        QObject::connect(&repaint_, &QTimer::timeout, [this] { showCount(); });
        repaint_.start(kCountRepaintMs);
    }

    void appended(std::string_view, std::size_t count) override {
        count_.store(count, std::memory_order_relaxed);
    }

    // On the window's thread, as every other call below.
    void removingDuplicates() override {
        repaint_.stop();
        window_.setCountLine(count_texts::countLine(count_.load(std::memory_order_relaxed)));
        window_.setStatus(QStringLiteral(" Removing duplicates, Please wait.....!"));
        window_.statusLine_->repaint();
        window_.countLine_->repaint();
    }

  private:
    void showCount() {
        const std::size_t count = count_.load(std::memory_order_relaxed);
        if (count == shown_) {
            return;
        }
        shown_ = count;
        window_.setCountLine(count_texts::countLine(count));
        window_.setTrayToolTip(count_texts::toolTipWhileHarvesting(count));
    }

    frm_Main& window_;
    QTimer repaint_;
    std::atomic<std::size_t> count_;
    std::size_t shown_;
};

// Closing during a pass stops it; a Copy under way is let finish, for it reads the list.
void frm_Main::stopBackgroundWork() {
    harvestQueue_.stop();
    model_.abandonPass();
    if (copyWorker_.joinable()) {
        copyWorker_.join();
    }
}

// The pass scheduler keeps the newest captured text until its pass is due.
void frm_Main::startpos(const QByteArray& capturedText) {
    if (traceEnabled()) {
        trace("captured", QString::number(capturedText.size()) + QStringLiteral(" bytes ") +
                              QString::fromLatin1(peakMemory()));
    }
    if (!scheduler_->listBusy()) {
        setStatus(QString());
    }
}

// An empty text copied brings the window back, behind the window in use.
void frm_Main::restoreNormal() {
    sysTray_->ShowBehind();
}

void frm_Main::runDuePass(const QByteArray& text) {
    setStatus(QStringLiteral(" Extracting from clipboard... Wait"));
    statusLine_->repaint();
    email_extract(text);
}

// The pass runs on a thread of its own; the window goes on meanwhile, and the list commands
// given meanwhile wait for it.
void frm_Main::email_extract(const QByteArray& workingText) {
    passClock_.start();
    progress_ = std::make_shared<PassProgress>(*this, static_cast<std::size_t>(model_.count()));
    model_.startPass(
        workingText, *progress_,
        [this, bytes = workingText.size()](const PassResult& result) { passEnded(result, bytes); });
}

void frm_Main::passEnded(const PassResult& result, qsizetype bytes) {
    progress_.reset();
    if (result.stopped) {
        return;  // the program is closing
    }
    if (result.tooLarge) {
        reportTooLarge(bytes);
    } else {
        Removeduplicate(result.outcome);
    }
    showCountEverywhere();
    listView_->update();
    if (traceEnabled()) {
        std::fprintf(stderr, "tavro: pass bytes=%lld appended=%zu listed=%d ms=%lld at=%lld\n",
                     static_cast<long long>(bytes), result.outcome.appended, model_.count(),
                     static_cast<long long>(passClock_.elapsed()), traceClock());
    }
    const bool queued = std::exchange(queuedPassRunning_, false);
    if (!result.tooLarge) {
        setStatus(queued ? QStringLiteral(" Harvested ") + queuedName_ : QString());
    }
    listReleased();
    if (queued) {
        harvestQueue_.passDone();
    }
}

// Memory ran out during the pass: the list stays as it was before it, and the program goes on
// harvesting the next texts.
void frm_Main::reportTooLarge(qsizetype bytes) {
    setStatus(QStringLiteral(" The copied text is too large to harvest: out of memory"));
    std::fprintf(stderr,
                 "tavro: the clipboard text of %lld bytes is too large to harvest (out of "
                 "memory); the list is kept as it was\n",
                 static_cast<long long>(bytes));
}

// The list is already free of duplicates when the pass ends; what stays to do here is to bring
// the window back when the pass found something new, behind the window in use.
void frm_Main::Removeduplicate(const PassOutcome& outcome) {
    showCount();
    if (!outcome.addedNew) {
        return;
    }
    sysTray_->ShowBehind();
    sysTray_->SourceWindow()->repaint();
}

void frm_Main::showCount() {
    setCountLine(count_texts::countLine(static_cast<std::size_t>(model_.count())));
}

void frm_Main::showCountEverywhere() {
    showCount();
    setTrayToolTip(count_texts::toolTipListed(static_cast<std::size_t>(model_.count())));
}

}  // namespace tavro
