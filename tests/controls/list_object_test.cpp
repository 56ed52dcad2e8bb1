#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "controls/list/list_object.h"
#include "controls/skin/property_bag.h"
#include "controls/skin/skin_picture.h"
#include "tests/controls/test_skin.h"

namespace {

using tavro::ctrl_ListObject;
using tavro::kBlack;
using tavro::kWhite;
using tavro::test::TestSkin;

constexpr tavro::ColourValue kGrey = 0x808080;
constexpr int kHeight = 199;  // 2985 twips: a body of 2265 twips, 151 pixels

// A list drawn from the test skin, its items added before it is drawn as the main window does.
struct ListFixture {
    explicit ListFixture(int width = 150, int items = 0) {
        list.setSkinPath(skin.path());
        list.resize(width, kHeight);
        list.show();  // delivers the resize, which draws nothing before the first DrawMenu
        for (int i = 0; i < items; ++i) {
            list.AddItem(QStringLiteral("Item %1").arg(i));
        }
        list.DrawMenu();
    }
    [[nodiscard]] QImage image() { return list.grab().toImage(); }
    [[nodiscard]] QRgb at(int x, int y) { return image().pixel(x, y); }
    // Sent straight to the list: the toolkit drops a simulated move to where the pointer
    // already was, which another test may have left there.
    void moveTo(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent move(QEvent::MouseMove, at, list.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         modifiers);
        QApplication::sendEvent(&list, &move);
    }
    void clickUp() { QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, 12)); }
    void clickDown() { QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, kHeight - 12)); }
    // A point on the item's label, which spans the list's width.
    [[nodiscard]] QPoint onText(int index) const {
        return list.itemRect(index).topLeft() + QPoint(3, 6);
    }

    TestSkin skin;
    ctrl_ListObject list;
};

// What the skin puts at (x, y) of a list `width` pixels wide when nothing lies over the bands.
QRgb bandPixel(int width, int x, int y, int tileX = 23) {
    const int right = width - 23;
    const int pieceX = x < 20 ? x : x >= right ? 44 + x - right : tileX + (x - 20) % 20;
    const int row = y < 24 ? y : y >= kHeight - 24 ? 96 + y - (kHeight - 24) : 24 + (y - 24) % 24;
    return TestSkin::listPiece(pieceX, row);
}

// The rows of `area` in which some pixel differs from the bare bands: where text was drawn.
std::vector<int> rowsWithText(const QImage& image, QRect area) {
    std::vector<int> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != bandPixel(image.width(), x, y)) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Whether text in `colour` was drawn in `area`: some pixel, where a stroke covers it fully, is
// that colour or close to it (the edges of the strokes blend with the bands). The text colours
// of these tests are greys, far from every colour of the test skin.
bool showsColour(const QImage& image, QRect area, tavro::ColourValue colour) {
    const QRgb wanted = tavro::toQColor(colour).rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (distance(image.pixel(x, y), wanted) <= 48) {
                return true;
            }
        }
    }
    return false;
}

// The ways a list gets its bands drawn.
enum class Drawing {
    kDrawMenu,          // DrawMenu on a shown list
    kRefresh,           // Refresh after DrawMenu
    kRefreshDrawMenu,   // DrawMenu again after a Refresh
    kResizedFrom150,    // DrawMenu at 150 pixels, then a resize to the row's width
    kDrawnBeforeShown,  // sized and drawn with DrawMenu before it is first shown
};

// The list as `drawing` leaves it at `width` pixels, grabbed.
QImage drawnList(Drawing drawing, int width) {
    if (drawing == Drawing::kDrawnBeforeShown) {
        const TestSkin skin;
        ctrl_ListObject list;
        list.setSkinPath(skin.path());
        list.resize(width, kHeight);
        list.DrawMenu();
        list.show();  // the size reaches the list only now; it is the size already drawn
        return list.grab().toImage();
    }
    ListFixture fixture(drawing == Drawing::kResizedFrom150 ? 150 : width);
    switch (drawing) {
        case Drawing::kRefresh:
            fixture.list.Refresh();
            break;
        case Drawing::kRefreshDrawMenu:
            fixture.list.Refresh();
            fixture.list.DrawMenu();
            break;
        case Drawing::kResizedFrom150:
            fixture.list.resize(width, kHeight);
            break;
        case Drawing::kDrawMenu:
        case Drawing::kDrawnBeforeShown:
            break;
    }
    return fixture.image();
}

struct PieceCase {
    int line;
    Drawing drawing;
    int width;
    int x, y;
    int sourceX, sourceY;  // the skin pixel expected there
};

using enum Drawing;

constexpr PieceCase kPieceCases[] = {
    // DrawMenu, 150 pixels: eight tiles at 20 ... 160, the right piece at 127
    {__LINE__, kDrawMenu, 150, 0, 12, 0, 12},
    {__LINE__, kDrawMenu, 150, 19, 12, 19, 12},
    {__LINE__, kDrawMenu, 150, 20, 12, 23, 12},
    {__LINE__, kDrawMenu, 150, 40, 0, 23, 0},
    {__LINE__, kDrawMenu, 150, 126, 12, 29, 12},
    {__LINE__, kDrawMenu, 150, 127, 12, 44, 12},
    {__LINE__, kDrawMenu, 150, 149, 23, 66, 23},
    {__LINE__, kDrawMenu, 150, 0, 24, 0, 24},
    {__LINE__, kDrawMenu, 150, 60, 30, 23, 30},
    {__LINE__, kDrawMenu, 150, 149, 174, 66, 30},
    {__LINE__, kDrawMenu, 150, 5, 175, 5, 96},
    {__LINE__, kDrawMenu, 150, 60, 198, 23, 119},
    {__LINE__, kDrawMenu, 150, 127, 190, 44, 111},
    // DrawMenu, 130 pixels: six tiles at 20 ... 120, the right piece at 107
    {__LINE__, kDrawMenu, 130, 106, 12, 29, 12},
    {__LINE__, kDrawMenu, 130, 107, 12, 44, 12},
    {__LINE__, kDrawMenu, 130, 129, 12, 66, 12},
    {__LINE__, kDrawMenu, 130, 106, 100, 29, 28},
    {__LINE__, kDrawMenu, 130, 107, 100, 44, 28},
    {__LINE__, kDrawMenu, 130, 129, 180, 66, 101},
    // Refresh cuts its tiles at column 20: each tile shows columns 20 to 39
    {__LINE__, kRefresh, 150, 20, 12, 20, 12},
    {__LINE__, kRefresh, 150, 22, 12, 22, 12},
    {__LINE__, kRefresh, 150, 23, 12, 23, 12},
    {__LINE__, kRefresh, 150, 40, 12, 20, 12},
    {__LINE__, kRefresh, 150, 120, 40, 20, 40},
    {__LINE__, kRefresh, 150, 100, 190, 20, 111},
    {__LINE__, kRefresh, 150, 19, 12, 19, 12},
    {__LINE__, kRefresh, 150, 127, 12, 44, 12},
    {__LINE__, kRefresh, 150, 39, 12, 39, 12},
    {__LINE__, kRefresh, 150, 42, 12, 22, 12},
    {__LINE__, kRefresh, 130, 107, 30, 44, 30},
    // DrawMenu after a Refresh cuts its tiles at column 23 again
    {__LINE__, kRefreshDrawMenu, 150, 40, 12, 23, 12},
    {__LINE__, kRefreshDrawMenu, 130, 40, 12, 23, 12},
    // A resize refreshes at the new width
    {__LINE__, kResizedFrom150, 130, 106, 12, 26, 12},
    {__LINE__, kResizedFrom150, 130, 107, 12, 44, 12},
    {__LINE__, kResizedFrom150, 130, 107, 100, 44, 28},
    {__LINE__, kResizedFrom150, 130, 107, 180, 44, 101},
    // A list sized before it is shown keeps the bands that DrawMenu drew
    {__LINE__, kDrawnBeforeShown, 150, 40, 12, 23, 12},
};

TEST(ListObjectDrawingTest, EachPieceIsCutFromItsBandAndPlacedWhereTheLayoutSays) {
    for (const PieceCase& c : kPieceCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(drawnList(c.drawing, c.width).pixel(c.x, c.y),
                  TestSkin::listPiece(c.sourceX, c.sourceY));
    }
}

TEST(ListObjectDrawingTest, TheBodyRepeatsItsBandEvery24RowsAndClipsTheLast) {
    ListFixture fixture(150);
    EXPECT_EQ(fixture.list.viewportRect().height() * 15, 2265);
    const QImage image = fixture.image();
    // Bands start at body rows 0, 24, ..., 144; the seventh ends after 7 of its rows.
    for (int y = 24; y < 175; ++y) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        EXPECT_EQ(image.pixel(60, y), TestSkin::listPiece(23, 24 + (y - 24) % 24));
    }
    EXPECT_EQ(image.pixel(60, 175), TestSkin::listPiece(23, 96));
}

struct ScrollCase {
    int line;
    std::string clicks;  // u: up arrow, d: down arrow
    std::vector<std::int64_t> tops;
};

const ScrollCase kScrollCases[] = {
    {__LINE__, "", {75, 435, 795}},
    {__LINE__, "d", {-285, 75, 435}},
    {__LINE__, "du", {75, 435, 795}},
    {__LINE__, "uu", {795, 1155, 1515}},
    {__LINE__, "dddd", {-1365, -1005, -645}},
    {__LINE__, "uuuuuu", {2235, 2595, 2955}},
    {__LINE__, "uuuuuuu", {2595, 2955, 3315}},
};

TEST(ListObjectItemsTest, ItemsLieOneSlotApartAndEachArrowMovesThemAllByOneWithoutBounds) {
    for (const ScrollCase& c : kScrollCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        ListFixture fixture(150, 3);
        for (const char click : c.clicks) {
            click == 'u' ? fixture.clickUp() : fixture.clickDown();
        }
        const QImage image = fixture.image();
        std::vector<int> expectedRows;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fixture.list.ItemTop(i), c.tops[static_cast<std::size_t>(i)]);
            const QRect label = fixture.list.itemRect(i);
            const QRect shown = label & fixture.list.viewportRect();
            const std::vector<int> rows = rowsWithText(image, shown);
            if (shown == label) {
                EXPECT_FALSE(rows.empty()) << "item " << i;
            }
            expectedRows.insert(expectedRows.end(), rows.begin(), rows.end());
        }
        // No text anywhere else: the bands stay whole, the body clips what lies outside it.
        EXPECT_EQ(rowsWithText(image, image.rect()), expectedRows);
    }
}

TEST(ListObjectItemsTest, AnItemAddedAfterScrollingTakesItsUnscrolledPlace) {
    ListFixture fixture(150, 3);
    fixture.clickDown();
    fixture.list.AddItem("late");
    EXPECT_EQ(fixture.list.ItemTop(2), 435);
    EXPECT_EQ(fixture.list.ItemTop(3), 3 * 360 + 75);
}

TEST(ListObjectItemsTest, MoreThan91ItemsAreAllPlacedScrolledToAndReported) {
    ListFixture fixture(150, 200);
    EXPECT_EQ(fixture.list.ItemCount(), 200);
    EXPECT_EQ(fixture.list.ItemTop(91), 32835);
    EXPECT_EQ(fixture.list.ItemTop(199), 71715);
    for (int i = 0; i < 150; ++i) {
        fixture.clickDown();
    }
    EXPECT_EQ(fixture.list.ItemTop(150), 75);
    EXPECT_EQ(fixture.list.ItemText(150), "Item 150");
    EXPECT_FALSE(rowsWithText(fixture.image(), fixture.list.itemRect(150)).empty());

    std::vector<int> moves;
    std::vector<int> clicks;
    QObject::connect(&fixture.list, &ctrl_ListObject::ItemMouseMove,
                     [&](int index) { moves.push_back(index); });
    QObject::connect(&fixture.list, &ctrl_ListObject::ItemClick,
                     [&](int index) { clicks.push_back(index); });
    const QPoint onItem = fixture.onText(150);
    fixture.moveTo(onItem);
    QTest::mouseClick(&fixture.list, Qt::LeftButton, {}, onItem);
    EXPECT_EQ(moves, std::vector<int>{150});
    EXPECT_EQ(clicks, std::vector<int>{150});
}

// The slot of item 1 when nothing has scrolled: rows 48 to 71 of the list.
constexpr int kSlot1 = 48;

TEST(ListObjectMouseTest, TheBarCoversTheSlotUnderThePointerAndTakesThePressedLookOnAPress) {
    ListFixture fixture(150, 3);
    fixture.list.setForeColor(kWhite);
    fixture.list.setMouseMoveColor(kGrey);
    fixture.list.setMouseDownColor(kBlack);
    const QPoint onItem = fixture.onText(1);
    const QRect label = fixture.list.itemRect(1);

    fixture.moveTo(onItem);
    QImage image = fixture.image();
    for (int row = 0; row < 24; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(image.pixel(2, kSlot1 + row), TestSkin::listPiece(2, 48 + row));
        EXPECT_EQ(image.pixel(149, kSlot1 + row), TestSkin::listPiece(66, 48 + row));
    }
    EXPECT_EQ(image.pixel(2, kSlot1 - 1), TestSkin::listPiece(2, 47));
    EXPECT_EQ(image.pixel(2, kSlot1 + 24), TestSkin::listPiece(2, 24));
    EXPECT_EQ(image.pixel(60, kSlot1 + 1), TestSkin::listPiece(23, 49));
    EXPECT_TRUE(showsColour(image, label, kGrey));
    EXPECT_FALSE(showsColour(image, label, kWhite));
    EXPECT_TRUE(showsColour(image, fixture.list.itemRect(0), kWhite));

    QTest::mousePress(&fixture.list, Qt::LeftButton, {}, onItem);
    image = fixture.image();
    for (int row = 0; row < 24; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(image.pixel(2, kSlot1 + row), TestSkin::listPiece(2, 72 + row));
    }
    EXPECT_EQ(image.pixel(127, kSlot1 + 5), TestSkin::listPiece(44, 77));
    EXPECT_TRUE(showsColour(image, label, kBlack));
    EXPECT_FALSE(showsColour(image, label, kGrey));
    QTest::mouseRelease(&fixture.list, Qt::LeftButton, {}, onItem);
}

TEST(ListObjectMouseTest, MovingFromItemToItemReportsEachOnceAndAClickReportsTheLast) {
    ListFixture fixture(150, 5);
    std::vector<std::string> events;
    QObject::connect(&fixture.list, &ctrl_ListObject::ItemMouseMove,
                     [&](int index) { events.push_back("move " + std::to_string(index)); });
    QObject::connect(&fixture.list, &ctrl_ListObject::ItemClick,
                     [&](int index) { events.push_back("click " + std::to_string(index)); });

    fixture.moveTo(fixture.onText(2));
    fixture.moveTo(fixture.onText(2) + QPoint(5, 1));                   // now over the bar
    fixture.moveTo(QPoint(30, 24 + 3 * 24 + 2));                        // between two texts
    EXPECT_EQ(fixture.at(2, 24 + 2 * 24), TestSkin::listPiece(2, 48));  // the bar stays
    fixture.moveTo(fixture.onText(3));
    EXPECT_EQ(fixture.at(2, 24 + 2 * 24), TestSkin::listPiece(2, 24));
    EXPECT_EQ(fixture.at(2, 24 + 3 * 24), TestSkin::listPiece(2, 48));
    QTest::mouseClick(&fixture.list, Qt::LeftButton, {}, fixture.onText(3));
    EXPECT_EQ(events, (std::vector<std::string>{"move 2", "move 3", "click 3"}));
}

TEST(ListObjectMouseTest, ThePointerPositionComesInTwipsWithButtonsAndModifiers) {
    ListFixture fixture(150, 3);
    QSignalSpy moves(&fixture.list, &ctrl_ListObject::ItemMouseMove);
    fixture.moveTo(fixture.list.itemRect(0).topLeft() + QPoint(30, 6), Qt::ShiftModifier);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toInt(), 0);
    EXPECT_EQ(moves[0][1].value<Qt::MouseButtons>(), Qt::NoButton);
    EXPECT_EQ(moves[0][2].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(moves[0][3].toDouble(), 450);
    EXPECT_DOUBLE_EQ(moves[0][4].toDouble(), 90);
}

TEST(ListObjectMouseTest, APressReleasedOutsideKeepsThePressedLookAndClicksNothing) {
    ListFixture fixture(150, 3);
    QSignalSpy clicks(&fixture.list, &ctrl_ListObject::ItemClick);
    fixture.moveTo(fixture.onText(1));
    QTest::mousePress(&fixture.list, Qt::LeftButton, {}, fixture.onText(1));
    QTest::mouseRelease(&fixture.list, Qt::LeftButton, {}, QPoint(75, 5));
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_EQ(fixture.at(2, kSlot1), TestSkin::listPiece(2, 72));

    // A press and release of the right button presses the bar too, but is no click.
    fixture.moveTo(fixture.onText(0));
    QTest::mouseClick(&fixture.list, Qt::RightButton, {}, fixture.onText(0));
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_EQ(fixture.at(2, 24), TestSkin::listPiece(2, 72));

    // Pressed off the bar's text, released on it: no click either.
    QTest::mousePress(&fixture.list, Qt::LeftButton, {}, QPoint(40, 25));
    QTest::mouseRelease(&fixture.list, Qt::LeftButton, {}, fixture.onText(0));
    EXPECT_EQ(clicks.size(), 0);
}

// A double click as the toolkit delivers it: press, release, double click, release.
void doubleClick(ctrl_ListObject& list, QPoint at) {
    const QPoint global = list.mapToGlobal(at);
    for (const auto& [type, buttons] :
         {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
          std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()},
          std::pair{QEvent::MouseButtonDblClick, Qt::MouseButtons(Qt::LeftButton)},
          std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
        QMouseEvent event(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&list, &event);
    }
}

TEST(ListObjectMouseTest, ADoubleClickReportsTheItemOnceAndScrollsTwice) {
    ListFixture fixture(150, 3);
    QSignalSpy clicks(&fixture.list, &ctrl_ListObject::ItemClick);
    fixture.moveTo(fixture.onText(1));
    doubleClick(fixture.list, fixture.onText(1));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(fixture.at(2, kSlot1), TestSkin::listPiece(2, 72));

    doubleClick(fixture.list, QPoint(10, kHeight - 12));
    EXPECT_EQ(fixture.list.ItemTop(2), 75);
    fixture.moveTo(fixture.onText(2));
    QTest::mouseClick(&fixture.list, Qt::LeftButton, {}, fixture.onText(2));
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[1][0].toInt(), 2);
}

TEST(ListObjectMouseTest, TheArrowsHideTheBarAndRaiseNoEvent) {
    ListFixture empty(150, 0);
    QSignalSpy emptyMoves(&empty.list, &ctrl_ListObject::ItemMouseMove);
    QSignalSpy emptyClicks(&empty.list, &ctrl_ListObject::ItemClick);
    const QImage before = empty.image();
    empty.clickUp();
    empty.clickDown();
    EXPECT_EQ(empty.image(), before);
    EXPECT_EQ(emptyMoves.size() + emptyClicks.size(), 0);

    ListFixture fixture(150, 3);
    fixture.moveTo(fixture.onText(0));
    QSignalSpy moves(&fixture.list, &ctrl_ListObject::ItemMouseMove);
    QSignalSpy clicks(&fixture.list, &ctrl_ListObject::ItemClick);
    fixture.clickUp();
    EXPECT_EQ(fixture.at(2, 24), TestSkin::listPiece(2, 24));
    EXPECT_EQ(fixture.at(2, 48), TestSkin::listPiece(2, 24));
    EXPECT_EQ(moves.size() + clicks.size(), 0);
}

TEST(ListObjectColourTest, ForeColorRecoloursTheItemsAndMouseMoveColorWaitsForTheNextHighlight) {
    ListFixture fixture(150, 3);
    QImage image = fixture.image();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(showsColour(image, fixture.list.itemRect(i), kBlack)) << i;
    }
    fixture.list.setForeColor(kWhite);
    image = fixture.image();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(showsColour(image, fixture.list.itemRect(i), kWhite)) << i;
        EXPECT_FALSE(showsColour(image, fixture.list.itemRect(i), kBlack)) << i;
    }

    fixture.list.setMouseMoveColor(kGrey);
    fixture.moveTo(fixture.onText(0));
    fixture.list.setMouseMoveColor(kBlack);
    image = fixture.image();
    EXPECT_TRUE(showsColour(image, fixture.list.itemRect(0), kGrey));
    EXPECT_FALSE(showsColour(image, fixture.list.itemRect(0), kBlack));
    fixture.moveTo(fixture.onText(1));
    EXPECT_TRUE(showsColour(fixture.image(), fixture.list.itemRect(1), kBlack));
}

// With no item label to recolour, the colour waits: later items take the colour of the template
// label, the one read at load, until ForeColor is set again with items in the list.
TEST(ListObjectColourTest, ForeColorSetOnAnEmptyListDoesNotColourItemsAddedLater) {
    ListFixture fixture(150, 0);
    fixture.list.setForeColor(kWhite);
    EXPECT_EQ(fixture.list.ForeColor(), kWhite);
    fixture.list.AddItem("first");
    fixture.list.AddItem("second");
    QImage image = fixture.image();
    EXPECT_TRUE(showsColour(image, fixture.list.itemRect(0), kBlack));
    EXPECT_FALSE(showsColour(image, fixture.list.itemRect(1), kWhite));
    fixture.list.setForeColor(kWhite);
    fixture.list.AddItem("third");
    image = fixture.image();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(showsColour(image, fixture.list.itemRect(i), kWhite)) << i;
    }
}

TEST(ListObjectStoredDesignTest, MissingValuesReadAsDefaultsAndDefaultsAreNotWritten) {
    const TestSkin skin;
    ctrl_ListObject list;
    tavro::PropertyBag untouched;
    list.WriteProperties(untouched);
    EXPECT_EQ(untouched.size(), 0);

    list.resize(150, kHeight);
    list.show();
    list.ReadProperties(tavro::PropertyBag{{"SkinPath", skin.path()}});
    EXPECT_EQ(list.grab().toImage().pixel(0, 12), TestSkin::listPiece(0, 12));
    EXPECT_EQ(list.ForeColor(), kBlack);
    EXPECT_EQ(list.MouseMoveColor(), kBlack);
    EXPECT_EQ(list.MouseDownColor(), kBlack);
    tavro::PropertyBag written;
    list.WriteProperties(written);
    EXPECT_EQ(written.size(), 1);
    EXPECT_TRUE(written.contains("SkinPath"));

    list.setForeColor(kGrey);
    list.setMouseMoveColor(0x123456);
    list.setMouseDownColor(kWhite);
    tavro::PropertyBag roundTrip;
    list.WriteProperties(roundTrip);
    EXPECT_EQ(roundTrip.size(), 4);
    ctrl_ListObject copy;
    copy.resize(150, kHeight);
    copy.ReadProperties(roundTrip);
    EXPECT_EQ(copy.SkinPath(), skin.path());
    EXPECT_EQ(copy.ForeColor(), kGrey);
    EXPECT_EQ(copy.MouseMoveColor(), 0x123456u);
    EXPECT_EQ(copy.MouseDownColor(), kWhite);
}

TEST(ListObjectSkinTest, APictureThatCannotBeUsedIsNamedAndNothingIsDrawn) {
    ListFixture fixture(150, 3);
    const QImage drawn = fixture.image();
    const QString elsewhere = fixture.skin.path() + "/elsewhere";
    fixture.list.setSkinPath(elsewhere);
    try {
        fixture.list.DrawMenu();
        FAIL() << "no error";
    } catch (const tavro::SkinError& error) {
        EXPECT_EQ(error.path(), elsewhere + "/img_ListObject.bmp");
        EXPECT_EQ(error.reason(), "file not found");
    }
    EXPECT_EQ(fixture.image(), drawn);

    ctrl_ListObject fresh;
    fresh.resize(150, kHeight);
    EXPECT_THROW(fresh.ReadProperties(tavro::PropertyBag{{"SkinPath", elsewhere}}),
                 tavro::SkinError);

    QTemporaryDir small;
    QImage narrow(66, 120, QImage::Format_RGB32);
    narrow.fill(Qt::gray);
    narrow.save(small.path() + "/img_ListObject.bmp");
    fixture.list.setSkinPath(small.path());
    EXPECT_THROW(fixture.list.DrawMenu(), tavro::SkinError);
    EXPECT_EQ(fixture.image(), drawn);
}

TEST(ListObjectAccessibilityTest, AssistiveTechnologySeesAListOfItsItems) {
    ListFixture fixture(150, 3);
    fixture.list.setAccessibleName("Links");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&fixture.list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Links");
    ASSERT_EQ(list->childCount(), 3);
    QAccessibleInterface* second = list->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    EXPECT_EQ(second->text(QAccessible::Name), "Item 1");
    EXPECT_EQ(second->parent(), list);
    EXPECT_EQ(list->indexOfChild(second), 1);
    EXPECT_FALSE(list->child(0)->state().invisible);

    fixture.clickDown();
    EXPECT_TRUE(list->child(0)->state().invisible);
    EXPECT_FALSE(second->state().invisible);
    fixture.list.AddItem("late");
    EXPECT_EQ(list->childCount(), 4);
    EXPECT_EQ(list->child(3)->text(QAccessible::Name), "late");
}

}  // namespace
