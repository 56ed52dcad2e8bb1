#pragma once

#include <QListView>

namespace tavro {

// The list box of harvested addresses.
class ResultListView : public QListView {
    Q_OBJECT

  public:
    using QListView::QListView;
};

}  // namespace tavro
