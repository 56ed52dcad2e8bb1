#include "shell/list_commands.h"

#include <algorithm>
#include <string>

namespace tavro {

// The selection is kept as ranges, so this is linear in the rows plus the ranges.
std::vector<bool> selectedRows(const ResultModel& model, const QItemSelectionModel& selection) {
    std::vector<bool> selected(static_cast<std::size_t>(model.count()), false);
    for (const QItemSelectionRange& range : selection.selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            selected[static_cast<std::size_t>(row)] = true;
        }
    }
    return selected;
}

CopyText copyTextOf(const ResultList& list, const std::vector<bool>& chosen) {
    std::string text = list.joined([&](std::size_t row) { return chosen[row]; });
    const TextFingerprint utf8 = TextFingerprint::of(text);
    QString copy = QString::fromStdString(text);
    text = std::string();  // the two copies of a long text are not held at once for long
    return {std::move(copy), utf8};
}

void putOnClipboard(const CopyText& copy, QItemSelectionModel& selection,
                    ClipboardWatcher& watcher) {
    watcher.writeOwnText(copy.text, copy.utf8);
    clearSelection(selection);
}

CopyOutcome copyOutcome(const ResultModel& model, const std::vector<bool>& selected) {
    if (model.count() == 0) {
        return CopyOutcome::ListEmpty;
    }
    if (std::find(selected.begin(), selected.end(), true) == selected.end()) {
        return CopyOutcome::NothingSelected;
    }
    return CopyOutcome::Copied;
}

void clearSelection(QItemSelectionModel& selection) {
    selection.clearSelection();
}

void selectAll(const ResultModel& model, QItemSelectionModel& selection) {
    if (model.count() == 0) {
        return;
    }
    const QItemSelection all(model.index(0), model.index(model.count() - 1));
    selection.select(all, QItemSelectionModel::Select);
}

UndoStep removeSelected(ResultModel& model, QItemSelectionModel& selection) {
    const std::vector<bool> selected = selectedRows(model, selection);
    UndoStep step = UndoStep::ofRows(model.list(), selected);
    model.removeIf([&](std::size_t row) { return selected[row]; });
    return step;
}

}  // namespace tavro
