#pragma once

// The main window driven in-process, offscreen: the user's copies go through the clipboard and
// the test reads the list, the status and count lines and the tray tool tip.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "shell/frm_main.h"

namespace tavro::test {

using Strings = std::vector<std::string>;

inline QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

class MainWindowFixture : public testing::Test {
  protected:
    void SetUp() override {
        clipboard().clear();  // what an earlier test left there is no start-up text of this one
        window_ = std::make_unique<tavro::frm_Main>();
        window_->show();
    }

    // Longer than the 100 ms that a captured text waits before its pass.
    static void waitForPass() { QTest::qWait(250); }

    void copy(const QString& text) {
        clipboard().setText(text);
        waitForPass();
    }

    [[nodiscard]] Strings rows() const {
        Strings items;
        const QAbstractItemModel* model = list().model();
        for (int row = 0; row < model->rowCount(); ++row) {
            items.push_back(model->index(row, 0).data().toString().toStdString());
        }
        return items;
    }

    [[nodiscard]] QListView& list() const { return *window_->findChild<QListView*>("List1"); }
    [[nodiscard]] QString status() const {
        return window_->findChild<QLabel*>("lbl_Statusbar1")->text();
    }
    [[nodiscard]] QString countLine() const {
        return window_->findChild<QLabel*>("lbl_statusbar2")->text();
    }
    [[nodiscard]] QString toolTip() const { return window_->sysTray().ToolTip(); }

    void select(std::initializer_list<int> rowsToSelect) {
        for (const int row : rowsToSelect) {
            list().selectionModel()->select(list().model()->index(row, 0),
                                            QItemSelectionModel::Select);
        }
    }

    std::unique_ptr<tavro::frm_Main> window_;
};

}  // namespace tavro::test
