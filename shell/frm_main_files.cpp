// Harvesting what does not come through the clipboard: files picked or dropped, and dropped
// text; and pausing the clipboard watch.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>
#include <cstdio>

#include "shell/count_texts.h"
#include "shell/frm_main.h"
#include "shell/frm_menu.h"
#include "shell/trace.h"

namespace tavro {
namespace {

// The files among what is dragged, in their order; none when it is not files.
QStringList localFilesOf(const QMimeData& dragged) {
    QStringList files;
    for (const QUrl& url : dragged.urls()) {
        if (url.isLocalFile()) {
            files.push_back(url.toLocalFile());
        }
    }
    return files;
}

bool canHarvest(const QMimeData& dragged) {
    return !localFilesOf(dragged).isEmpty() || dragged.hasText();
}

}  // namespace

void frm_Main::buildDropHint() {
    dropHint_ = new QLabel(QStringLiteral("Drop to harvest"), this);
    dropHint_->setObjectName(QStringLiteral("dropHint"));
    dropHint_->setGeometry(listView_->geometry());
    dropHint_->setAlignment(Qt::AlignCenter);
    dropHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dropHint_->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(40, 90, 160, 60); border: 2px dashed rgb(40, 90, 160);"
        " color: rgb(20, 50, 110); font-weight: bold; }"));
    dropHint_->hide();
    setAcceptDrops(true);
}

void frm_Main::harvestFile() {
    QFileDialog dialog(this, QStringLiteral("Harvest File"));
    dialog.setObjectName(QStringLiteral("harvestFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted) {
        harvestFiles(dialog.selectedFiles());
    }
}

void frm_Main::harvestFiles(const QStringList& paths) {
    trace("harvest", QStringLiteral("%1 files at=%2").arg(paths.size()).arg(traceClock()));
    harvestQueue_.addFiles(paths);
}

void frm_Main::harvestDroppedText(const QByteArray& utf8) {
    harvestQueue_.addText(utf8, QStringLiteral("the dropped text"));
}

// A file read, or a dropped text: its pass runs once the list is free, as a command's would.
void frm_Main::harvestQueued(const QString& name, const QByteArray& utf8) {
    queuedName_ = name;
    queuedText_ = utf8;
    whenListFree(&frm_Main::runQueuedHarvest);
}

void frm_Main::runQueuedHarvest() {
    queuedPassRunning_ = true;
    scheduler_->claimList();
    setStatus(QStringLiteral(" Extracting from ") + queuedName_ + QStringLiteral("... Wait"));
    email_extract(std::exchange(queuedText_, {}));
}

void frm_Main::queuedFileUnreadable(const QString& path, const QString& reason) {
    unreadable_.push_back(path + QStringLiteral(": ") + reason);
    setStatus(QStringLiteral(" Cannot read ") + unreadable_.back());
    std::fprintf(stderr, "tavro: cannot read %s: %s\n", qUtf8Printable(path),
                 qUtf8Printable(reason));
}

// Once every file has had its turn, the ones that could not be read are named again, for the
// passes after them have written over their line.
void frm_Main::harvestQueueFinished() {
    if (unreadable_.isEmpty()) {
        return;
    }
    QString text = QStringLiteral(" Cannot read ") + unreadable_.join(QStringLiteral("; "));
    unreadable_.clear();
    setStatus(text);
}

void frm_Main::togglePauseWatching() {
    const bool paused = !watcher_->paused();
    watcher_->setPaused(paused);
    menus_->showWatchingPaused(paused);
    showCountEverywhere();
    setStatus(paused ? QStringLiteral(" Watching the clipboard is paused")
                     : QStringLiteral(" Watching the clipboard again"));
    trace("watching", paused ? QStringLiteral("paused") : QStringLiteral("resumed"));
}

void frm_Main::dragEnterEvent(QDragEnterEvent* event) {
    if (!canHarvest(*event->mimeData())) {
        return;
    }
    event->acceptProposedAction();
    dropHint_->raise();
    dropHint_->show();
    trace("drop", QStringLiteral("hint shown"));
}

void frm_Main::dragLeaveEvent(QDragLeaveEvent*) {
    dropHint_->hide();
}

void frm_Main::dropEvent(QDropEvent* event) {
    dropHint_->hide();
    const QMimeData& dropped = *event->mimeData();
    if (const QStringList files = localFilesOf(dropped); !files.isEmpty()) {
        harvestFiles(files);
    } else if (dropped.hasText()) {
        harvestDroppedText(dropped.text().toUtf8());
    } else {
        return;
    }
    event->acceptProposedAction();
}

}  // namespace tavro
