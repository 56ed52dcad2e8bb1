// The result list box's clicks: each toggles the one row pressed.

#include <gtest/gtest.h>

#include <QStringListModel>
#include <QTest>
#include <vector>

#include "shell/result_list_view.h"

namespace {

using Rows = std::vector<int>;

// A pointer gesture over the list: the button goes down on one row, the pointer crosses other
// rows, the button comes up on the last of them.
struct Gesture {
    const char* name;
    int pressedRow;
    Rows crossed;  // the last one is where the button comes up
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class ResultListViewTest : public testing::Test {
  protected:
    static constexpr int kRows = 8;

    void SetUp() override {
        QStringList addresses;
        for (int row = 0; row < kRows; ++row) {
            addresses << QStringLiteral("a%1@example.com").arg(row);
        }
        model_.setStringList(addresses);
        list_.setModel(&model_);
        list_.setSelectionMode(QAbstractItemView::MultiSelection);
        list_.resize(300, 400);
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    }

    QPoint centreOf(int row) const { return list_.visualRect(model_.index(row)).center(); }

    void perform(const Gesture& gesture) {
        QWidget* surface = list_.viewport();
        QTest::mousePress(surface, Qt::LeftButton, gesture.modifiers, centreOf(gesture.pressedRow));
        QPoint at = centreOf(gesture.pressedRow);
        for (const int row : gesture.crossed) {
            // Small steps, as a hand moves: every row between is crossed.
            const QPoint to = centreOf(row);
            for (int step = 1; step <= 4; ++step) {
                QTest::mouseMove(surface, at + (to - at) * step / 4);
            }
            at = to;
        }
        QTest::mouseRelease(surface, Qt::LeftButton, gesture.modifiers, at);
    }

    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(list_.viewport(), Qt::LeftButton, modifiers, centreOf(row));
    }

    Rows selectedRows() const {
        Rows rows;
        for (int row = 0; row < kRows; ++row) {
            if (list_.selectionModel()->isSelected(model_.index(row))) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    QStringListModel model_;
    tavro::ResultListView list_;
};

TEST_F(ResultListViewTest, AClickTogglesThePressedRowWhateverThePointerCrosses) {
    const Gesture gestures[] = {
        {"a still click", 1, {}},         {"down over three rows", 1, {2, 3, 4}},
        {"up over a row", 4, {3}},        {"out and back", 2, {5, 2}},
        {"down to the last row", 5, {7}},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        list_.clearSelection();
        perform(gesture);
        EXPECT_EQ(selectedRows(), Rows{gesture.pressedRow});
        perform(gesture);
        EXPECT_EQ(selectedRows(), Rows{});
    }
}

TEST_F(ResultListViewTest, AClickLeavesTheOtherSelectedRowsAsTheyAre) {
    click(0);
    click(6);
    perform({"a drag from a selected row", 6, {5, 4, 3}});
    EXPECT_EQ(selectedRows(), (Rows{0}));
    perform({"a drag from an unselected row", 3, {4, 5, 6, 7}});
    EXPECT_EQ(selectedRows(), (Rows{0, 3}));
}

TEST_F(ResultListViewTest, ShiftClickSelectsFromTheLastClickedRow) {
    struct Case {
        const char* name;
        int clicked;
        int shiftClicked;
        Rows selected;
    };
    const Case cases[] = {
        {"downwards", 2, 5, {2, 3, 4, 5}},
        {"upwards", 6, 3, {3, 4, 5, 6}},
        {"on the same row", 4, 4, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_.clearSelection();
        click(c.clicked);
        click(c.shiftClicked, Qt::ShiftModifier);
        EXPECT_EQ(selectedRows(), c.selected);
    }
}

TEST_F(ResultListViewTest, ShiftClickAddsTheRangeToWhatIsSelected) {
    click(0);
    click(3);
    click(3);  // deselected, still the last clicked
    click(5, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (Rows{0, 3, 4, 5}));
    click(1, Qt::ShiftModifier);  // the range starts from row 3 still
    EXPECT_EQ(selectedRows(), (Rows{0, 1, 2, 3, 4, 5}));
}

TEST_F(ResultListViewTest, WithoutAnEarlierClickShiftClickTogglesItsRow) {
    click(4, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (Rows{4}));
}

TEST_F(ResultListViewTest, TheArrowsMoveAndSpaceToggles) {
    list_.setFocus();
    click(1);
    QTest::keyClick(&list_, Qt::Key_Down);
    QTest::keyClick(&list_, Qt::Key_Down);
    QTest::keyClick(&list_, Qt::Key_Space);
    EXPECT_EQ(selectedRows(), (Rows{1, 3}));
    QTest::keyClick(&list_, Qt::Key_Up);
    QTest::keyClick(&list_, Qt::Key_Up);
    QTest::keyClick(&list_, Qt::Key_Space);
    EXPECT_EQ(selectedRows(), (Rows{3}));
}

}  // namespace
