// The harvesting side of the main window: the deferred pass over each captured clipboard text.

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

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

QString countText(std::size_t count) {
    return QStringLiteral("mail id's : ") + QString::number(count);
}

}  // namespace

// Keeps the count line rising while a long pass runs. It starts from the count listed before
// the pass, which a pass that finds nothing leaves as it is.
class frm_Main::PassProgress : public PassObserver {
  public:
    PassProgress(frm_Main& window, std::size_t listed) : window_(window), count_(listed) {
        clock_.start();
    }

    void appended(std::string_view, std::size_t count) override {
        count_ = count;
        if (clock_.elapsed() < nextRepaint_) {
            return;
        }
        nextRepaint_ = clock_.elapsed() + kCountRepaintMs;
        window_.setCountLine(countText(count));
        window_.lbl_statusbar2->repaint();
        window_.gSysTray->ChangeToolTip(QStringLiteral("TAVRO - mail ID's : ") +
                                        QString::number(count));
    }

    void removing_duplicates() override {
        window_.setCountLine(countText(count_));
        window_.setStatus(QStringLiteral(" Removing duplicates, Please wait.....!"));
        window_.lbl_Statusbar1->repaint();
        window_.lbl_statusbar2->repaint();
    }

  private:
    frm_Main& window_;
    QElapsedTimer clock_;
    qint64 nextRepaint_ = 0;
    std::size_t count_;
};

// The pass scheduler keeps the newest captured text until its pass is due.
void frm_Main::startpos(const QByteArray& capturedText) {
    if (traceEnabled()) {
        trace("captured", QString::number(capturedText.size()) + QStringLiteral(" bytes ") +
                              QString::fromLatin1(peakMemory()));
    }
    setStatus(QString());
}

void frm_Main::restoreNormal() {
    setWindowState(Qt::WindowNoState);
    show();
}

void frm_Main::Timer1_Timer(const QByteArray& text) {
    setStatus(QStringLiteral(" Extracting from clipboard... Wait"));
    lbl_Statusbar1->repaint();
    email_extract(text);
    setStatus(QString());
    scheduler_->releaseList();
}

void frm_Main::email_extract(const QByteArray& workingText) {
    QElapsedTimer clock;
    clock.start();
    PassProgress progress(*this, static_cast<std::size_t>(model_.count()));
    const std::string_view text(workingText.constData(),
                                static_cast<std::size_t>(workingText.size()));
    const PassOutcome outcome = model_.runPass(text, &progress);
    Removeduplicate(outcome);
    showCount();
    gSysTray->ChangeToolTip(QStringLiteral("TAVRO - mail id's : ") +
                            QString::number(model_.count()));
    List1->update();
    if (traceEnabled()) {
        std::fprintf(stderr, "tavro: pass bytes=%zu appended=%zu listed=%d ms=%lld at=%lld\n",
                     text.size(), outcome.appended, model_.count(),
                     static_cast<long long>(clock.elapsed()), traceClock());
    }
}

// The list is already free of duplicates when the pass returns; what stays to do here is to
// bring the window back when the pass found something new, behind the window in use.
void frm_Main::Removeduplicate(const PassOutcome& outcome) {
    showCount();
    if (!outcome.added_new) {
        return;
    }
    QWidget* window = gSysTray->SourceWindow();
    window->setWindowState(Qt::WindowNoState);
    window->show();
    window->lower();
    window->repaint();
}

void frm_Main::showCount() {
    setCountLine(countText(static_cast<std::size_t>(model_.count())));
}

}  // namespace tavro
