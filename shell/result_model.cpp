#include "shell/result_model.h"

namespace tavro {
namespace {

// A pass that appends far more addresses than it keeps (a text full of repeats) leaves the
// list with room, and an index, for all of them. Past this many appended addresses, that memory
// is given back.
constexpr std::size_t kCompactAfter = 100'000;

}  // namespace

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count()) {
        return {};
    }
    // The list shows the start of an address too long to read; laying out millions of
    // characters would stall the window. Copy takes the whole address from the list itself.
    constexpr std::size_t kShownLength = 1000;
    const std::string_view address = list_[static_cast<std::size_t>(index.row())];
    if (address.size() > kShownLength) {
        return QString::fromLatin1(address.data(), static_cast<qsizetype>(kShownLength)) +
               QChar(0x2026);
    }
    return QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
}

PassOutcome ResultModel::runPass(std::string_view text, PassObserver* observer) {
    beginResetModel();
    const PassOutcome outcome = email_extract(text, list_, observer);
    if (outcome.appended > kCompactAfter && outcome.appended > 2 * list_.size()) {
        list_.shrink_to_fit();
    }
    endResetModel();
    return outcome;
}

void ResultModel::clear() {
    beginResetModel();
    list_.clear();
    endResetModel();
}

}  // namespace tavro
