#include "shell/list_commands.h"

#include <vector>

namespace tavro {
namespace {

// The selected rows as one flag per row; the selection is kept as ranges, so this is linear
// in the rows plus the ranges.
std::vector<bool> selectedRows(const ResultModel& model, const QItemSelectionModel& selection) {
    std::vector<bool> selected(static_cast<std::size_t>(model.count()), false);
    for (const QItemSelectionRange& range : selection.selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            selected[static_cast<std::size_t>(row)] = true;
        }
    }
    return selected;
}

}  // namespace

CopyOutcome copySelection(const ResultModel& model, QItemSelectionModel& selection,
                          ClipboardWatcher& watcher) {
    if (model.count() == 0) {
        return CopyOutcome::ListEmpty;
    }
    const std::vector<bool> selected = selectedRows(model, selection);
    const std::string text = model.list().joined([&](std::size_t row) { return selected[row]; });
    if (text.empty()) {
        return CopyOutcome::NothingSelected;
    }
    watcher.writeOwnText(QString::fromStdString(text));
    clearSelection(selection);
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

void removeSelected(ResultModel& model, QItemSelectionModel& selection) {
    const std::vector<bool> selected = selectedRows(model, selection);
    model.removeIf([&](std::size_t row) { return selected[row]; });
}

}  // namespace tavro
