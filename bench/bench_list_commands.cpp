// The list commands on a main window that lists a million addresses: each must answer within a
// second. The window runs without a display; the list is filled by copying a text, as a user
// would, and only the command itself is timed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <chrono>
#include <memory>
#include <string>

#include "shell/frm_main.h"

namespace {

constexpr int kAddresses = 1'000'000;

QString millionAddresses() {
    std::string text;
    text.reserve(static_cast<std::size_t>(kAddresses) * 28);
    for (int i = 0; i < kAddresses; ++i) {
        text.append("user").append(std::to_string(i)).append("@example.org\n");
    }
    return QString::fromStdString(text);
}

class FilledWindow {
  public:
    FilledWindow() { window_.show(); }

    QListView& list() { return *window_.findChild<QListView*>("List1"); }
    tavro::frm_Main& window() { return window_; }

    // Copies the text and waits for its pass, unless the list is full already.
    void fill() {
        // Callers check this before each iteration, so only a command that shrank the list pays
        // for a refill, outside the timed part.
        if (list().model()->rowCount() == kAddresses) {
            return;
        }
        static const QString text = millionAddresses();
        QGuiApplication::clipboard()->setText(text);
        // The list is filled on the event loop, so events are handled in slices of up to 50 ms
        // until the full million rows are there.
        while (list().model()->rowCount() != kAddresses) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    void selectEveryOther() {
        QItemSelection everyOther;
        const QAbstractItemModel& model = *list().model();
        // Rows 0, 2, 4 and so on are gathered, 500,000 in all, and applied in one select call.
        for (int row = 0; row < kAddresses; row += 2) {
            everyOther.select(model.index(row, 0), model.index(row, 0));
        }
        list().selectionModel()->select(everyOther, QItemSelectionModel::Select);
    }

  private:
    tavro::frm_Main window_;
};

FilledWindow& filled() {
    // It is built on first use inside a benchmark, so after main has made the QApplication; every
    // benchmark shares this one window.
    static FilledWindow window;
    window.fill();
    return window;
}

template <class Setup, class Command>
void timeCommand(benchmark::State& state, Setup setup, Command command) {
    for (auto _ : state) {
        setup();
        // Only the command falls between the two clock reads, and UseManualTime reports that time,
        // so setup is not counted.
        const auto start = std::chrono::steady_clock::now();
        command();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_SelectAll(benchmark::State& state) {
    FilledWindow& w = filled();
    timeCommand(
        state, [&] { w.window().ctrl_btn_Clear_Click(); }, [&] { w.window().selectAllItems(); });
}

void BM_CopyAll(benchmark::State& state) {
    FilledWindow& w = filled();
    timeCommand(
        state, [&] { w.window().selectAllItems(); }, [&] { w.window().ctrl_btn_Copy_Click(); });
    // The 900,000 six-digit addresses run to 22 characters each, so less than 20 million
    // characters cannot hold the list.
    if (QGuiApplication::clipboard()->text().size() < kAddresses * 20) {
        state.SkipWithError("the copy does not hold the list");
    }
}

void BM_RemoveEveryOther(benchmark::State& state) {
    timeCommand(
        state,
        [&] {
            FilledWindow& w = filled();
            w.selectEveryOther();
        },
        [&] { filled().window().listRemove_Click(); });
}

void BM_Reset(benchmark::State& state) {
    timeCommand(
        state, [&] { filled(); }, [&] { filled().window().ctrl_btn_Reset_Click(); });
}

// One screenful drawn after a jump to another part of the list, as dragging the scroll bar does.
void BM_ScrollAndPaint(benchmark::State& state) {
    FilledWindow& w = filled();
    QScrollBar& bar = *w.list().verticalScrollBar();
    int step = 0;
    timeCommand(
        state, [&] { ++step; },
        [&] {
            // The modulo keeps the position within [0, maximum]; repaint draws at once instead of
            // scheduling the paint.
            bar.setValue(static_cast<int>((step * 7919L) % (bar.maximum() + 1)));
            w.list().viewport()->repaint();
        });
}

BENCHMARK(BM_SelectAll)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveEveryOther)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reset)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollAndPaint)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // This is set before QApplication reads it, and QApplication takes its own options out of argc
    // and argv before the benchmark library parses the rest.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
