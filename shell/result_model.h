#pragma once

#include <QAbstractListModel>
#include <string_view>

#include "harvest/extract.h"
#include "harvest/result_list.h"

namespace tavro {

// The result list as the list box shows it: one row per address, in list order. Every change
// resets the model, which also clears the selection.
class ResultModel : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] const ResultList& list() const noexcept { return list_; }
    [[nodiscard]] int count() const noexcept { return static_cast<int>(list_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // One extraction pass over `text`; see email_extract.
    PassOutcome runPass(std::string_view text, PassObserver* observer);

    template <class Predicate>
    void removeIf(const Predicate& doomed) {
        beginResetModel();
        list_.remove_if(doomed);
        endResetModel();
    }

    void clear();

  private:
    ResultList list_;
};

}  // namespace tavro
