// Undo: each Reset and Remove from List leaves a step that Undo takes back, newest first. The
// list is made anew away from the window's thread, as a pass's is, while the list is held.

#include <new>

#include "shell/frm_main.h"
#include "shell/trace.h"

namespace tavro {

void frm_Main::undo() {
    whenListFree(&frm_Main::undoNow);
}

void frm_Main::undoNow() {
    if (undoHistory_.empty()) {
        setStatus(QStringLiteral(" Nothing to undo"));
        return;
    }
    scheduler_->claimList();
    listWorker_ = std::jthread([this, step = undoHistory_.pop()]() mutable {
        const std::size_t back = step.size();
        bool made = true;
        try {
            undoneList_ = step.undo(model_.list());
        } catch (const std::bad_alloc&) {
            made = false;
        }
        QMetaObject::invokeMethod(
            this,
            [this, made, back, step = std::make_shared<UndoStep>(std::move(step))]() mutable {
                if (!made) {
                    undoHistory_.push(std::move(*step));  // a later Undo may find the memory
                }
                undone(made ? back : 0);
            },
            Qt::QueuedConnection);
    });
}

// `back` addresses came back; none when memory ran out, the list then as it was.
void frm_Main::undone(std::size_t back) {
    listWorker_.join();
    if (back == 0) {
        setStatus(QStringLiteral(" Too many addresses to undo: out of memory"));
    } else {
        model_.replaceList(std::move(undoneList_));
        undoneList_ = ResultList();
        showCount();
        gSysTray->ChangeToolTip(QStringLiteral("TAVRO - mail id's : ") +
                                QString::number(model_.count()));
        setStatus(QStringLiteral(" Addresses back: %1").arg(back));
    }
    listReleased();
}

}  // namespace tavro
