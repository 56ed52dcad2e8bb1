// Undo: each Reset and Remove from List leaves a step that Undo takes back, newest first. The
// list is made anew away from the window's thread, as a pass's is, while the list is held.

#include <malloc.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "shell/frm_main.h"
#include "shell/trace.h"

namespace tavro {

void frm_Main::undo() {
    whenListFree(&frm_Main::undoNow);
}

// A Reset of many addresses sends them to a file, away from the window's thread while the list
// is held, and gives their memory back.
void frm_Main::keepUndoStep(UndoStep step) {
    if (!step.worthSpilling()) {
        undoHistory_.push(std::move(step));
        return;
    }
    std::filesystem::path file;
    try {
        file = undoHistory_.newSpillFile();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavro: the reset list stays in memory: %s\n", error.what());
        undoHistory_.push(std::move(step));
        return;
    }
    scheduler_->claimList();
    listWorker_ = std::jthread([this, file, step = std::move(step)]() mutable {
        try {
            step.spill(file);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tavro: the reset list stays in memory: %s\n", error.what());
        }
        QMetaObject::invokeMethod(
            this,
            [this, kept = std::make_shared<UndoStep>(std::move(step))] {
                spilled(std::move(*kept));
            },
            Qt::QueuedConnection);
    });
}

void frm_Main::spilled(UndoStep step) {
    listWorker_.join();
    undoHistory_.push(std::move(step));
#ifdef __GLIBC__
    malloc_trim(0);  // the allocator would keep much of the freed list for reuse
#endif
    listReleased();
}

void frm_Main::undoNow() {
    if (undoHistory_.empty()) {
        setStatus(QStringLiteral(" Nothing to undo"));
        return;
    }
    scheduler_->claimList();
    listWorker_ = std::jthread([this, step = undoHistory_.pop()]() mutable {
        const std::size_t back = step.size();
        QString failure;
        bool retry = false;
        try {
            undoneList_ = step.undo(model_.list());
        } catch (const std::bad_alloc&) {
            failure = QStringLiteral(" Too many addresses to undo: out of memory");
            retry = true;  // a later Undo may find the memory
        } catch (const std::exception& error) {
            failure = QStringLiteral(" Nothing came back: ") + QString::fromUtf8(error.what());
        }
        QMetaObject::invokeMethod(
            this,
            [this, back, failure, retry, kept = std::make_shared<UndoStep>(std::move(step))] {
                if (retry) {
                    undoHistory_.push(std::move(*kept));
                }
                undone(back, failure);
            },
            Qt::QueuedConnection);
    });
}

// The list that Undo made takes the place of the list, unless `failure` says why there is none.
void frm_Main::undone(std::size_t back, const QString& failure) {
    listWorker_.join();
    if (!failure.isEmpty()) {
        setStatus(failure);
    } else {
        model_.replaceList(std::move(undoneList_));
        undoneList_ = ResultList();
        showCountEverywhere();
        setStatus(QStringLiteral(" Addresses back: %1").arg(back));
    }
    listReleased();
}

}  // namespace tavro
