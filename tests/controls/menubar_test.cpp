/*
 * Tests the pull-down menu bar, which is drawn from a stored design of fore colour, back colour
 * and a border choice. The tests check where its captions land in twips and pixels, which moves
 * and clicks it reports, how the hover frame and border are drawn, and which values it stores.
 * MenuBarFixture reads the design before adding captions, then shows the bar and parks the pointer
 * at its corner. It records the bar's ItemClick and ItemMouseMove signals as text in `events`.
 * expectedPlaces predicts every caption's place from the default font's text widths, and
 * CaptionPlace turns each place into the pixel rectangles the tests inspect in grabbed images.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "controls/menubar/pull_down_menu.h"
#include "controls/skin/property_bag.h"

namespace {

using tavro::ColourValue;
using tavro::ctrl_PullDownMenu;
using tavro::PropertyBag;

constexpr ColourValue kFore = 0x30C0F0;
constexpr ColourValue kBack = 0x4B4A4A;
// A second fore colour, used to see whether a colour change has reached the drawing yet.
constexpr ColourValue kOtherFore = 0x0000FF;

// The bar as the main window places it: 7515 x 375 twips.
constexpr int kBarWidth = 501;
constexpr int kBarHeight = 25;

// ColourValue holds red in its low byte, green next and blue above, so 0x30C0F0 becomes red 0xF0,
// green 0xC0 and blue 0x30.
QRgb rgbOf(ColourValue colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Fifteen twips make a pixel, rounded to nearest: the first caption's 115 twips give 7.67, so
// pixel 8.
int pixels(double twips) {
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

// Where a caption should be, in twips: the first 75 twips after a template 300 wide at -260,
// each next one 75 after the one before ends, each 150 wider than its text in the default font.
struct CaptionPlace {
    int left;
    int width;
    // The label spans rows 5 to 17, so its middle lies on row 11.
    [[nodiscard]] QRect labelPixels() const { return {pixels(left), 5, pixels(width), 13}; }
    [[nodiscard]] QPoint middle() const { return labelPixels().center(); }
    // Because 15 twips are exactly one pixel, the frame reaches one column beyond the label on
    // each side and two rows above and below it (rows 3 to 19).
    [[nodiscard]] QRect framePixels() const {
        return {pixels(left - 15), 3, pixels(width + 30), 17};
    }
};

// The template ends at -260 + 300 = 40, so the first caption starts at 115. A caption 20 pixels
// wide in the font gets 450 twips, so the next one starts at 115 + 450 + 75 = 640.
std::vector<CaptionPlace> expectedPlaces(const QStringList& captions) {
    const QFontMetrics metrics(QApplication::font());
    std::vector<CaptionPlace> places;
    CaptionPlace previous{-260, 300};
    for (const QString& caption : captions) {
        previous = {previous.left + previous.width + 75,
                    metrics.horizontalAdvance(caption) * 15 + 150};
        places.push_back(previous);
    }
    return places;
}

PropertyBag design(ColourValue fore, ColourValue back, bool hideBorder) {
    return PropertyBag{{"ForeColor", QVariant::fromValue(fore)},
                       {"BackColor", QVariant::fromValue(back)},
                       {"HideBorder", hideBorder}};
}

const QStringList kMainCaptions = {"File", "Skins", "Help"};

struct MenuBarFixture {
    explicit MenuBarFixture(const PropertyBag& stored = design(kFore, kBack, true),
                            const QStringList& captions = kMainCaptions) {
        bar.setGeometry(0, 0, kBarWidth, kBarHeight);
        bar.ReadProperties(stored);
        for (const QString& caption : captions) {
            bar.AddItem(caption);
        }
        bar.show();
        // Waits for the window to be exposed so that later grabs and window-system mouse events
        // reach a drawn bar.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar));
        // The pointer starts off the captions, so that the first move onto one is a move even
        // where an earlier test left the pointer.
        moveTo(QPoint(0, 0));
        // Connected only after the move to the corner, so nothing from that move is recorded.
        QObject::connect(&bar, &ctrl_PullDownMenu::ItemClick,
                         [this](int index) { events.push_back("click " + std::to_string(index)); });
        QObject::connect(&bar, &ctrl_PullDownMenu::ItemMouseMove,
                         [this](int index, int button, int shift, float x, float y) {
                             events.push_back("move " + std::to_string(index));
                             // Keeps the last move's button and shift codes and its position,
                             // which the tests compare as twips.
                             lastMove = {button, shift, x, y};
                         });
    }

    [[nodiscard]] QImage image() { return bar.grab().toImage(); }
    // The pointer as the window system moves it, so that it reaches whatever lies under it.
    void moveTo(QPoint point) { QTest::mouseMove(bar.windowHandle(), point); }
    void clickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(bar.windowHandle(), button, {}, point);
    }

    struct Move {
        int button;
        int shift;
        float x;
        float y;
    };

    ctrl_PullDownMenu bar;
    std::vector<std::string> events;
    Move lastMove{};
};

// The columns in `rows` that hold anything but the background.
std::vector<int> inkedColumns(const QImage& image, int firstRow, int lastRow, QRgb background) {
    // Each column is listed once, at the first row in range that differs from the background.
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (image.pixel(x, y) != background) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

struct LayoutCase {
    int line;
    QStringList captions;
};

const LayoutCase kLayoutCases[] = {
    {__LINE__, {"File", "Skins", "Help"}},
    {__LINE__, {"W"}},
    {__LINE__, {"A much longer caption", "i", "Mm"}},
    {__LINE__, {"", "After an empty one"}},
};

TEST(PullDownMenuTest, LaysCaptionsOutFromTheirTextWidthsWithGapsBetween) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        // HideBorder is on, so no outer frame crosses rows 4 to 20 and only caption text can
        // differ from the background there.
        MenuBarFixture fixture(design(kFore, kBack, true), c.captions);
        const std::vector<CaptionPlace> places = expectedPlaces(c.captions);
        // Grabbed before any hover, so no hover frame is in the image.
        const QImage image = fixture.image();
        const std::vector<int> ink = inkedColumns(image, 4, 20, rgbOf(kBack));

        for (std::size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "caption " << i + 1);
            const QRect label = places[i].labelPixels();
            std::vector<int> own;
            for (int x : ink) {
                if (x >= label.left() && x <= label.right()) {
                    own.push_back(x);
                }
            }
            // An empty caption draws nothing, yet it still takes a place, and the next caption's
            // place counts from it.
            if (c.captions[static_cast<qsizetype>(i)].isEmpty()) {
                EXPECT_TRUE(own.empty());
            } else {
                // The text lies in its label, centred, at least four pixels from either end.
                ASSERT_FALSE(own.empty());
                const int before = own.front() - label.left();
                const int after = label.right() - own.back();
                EXPECT_GE(before, 4);
                EXPECT_GE(after, 4);
                EXPECT_LE(std::abs(before - after), 2);
            }
            // The hover frame, and so pSelectionLeft, starts 15 twips left of the caption.
            fixture.moveTo(places[i].middle());
            EXPECT_EQ(fixture.bar.pSelectionLeft(), static_cast<float>(places[i].left - 15));
        }
        // Nothing is drawn outside the labels.
        for (int x : ink) {
            bool inALabel = false;
            for (const CaptionPlace& place : places) {
                const QRect label = place.labelPixels();
                inALabel = inALabel || (x >= label.left() && x <= label.right());
            }
            EXPECT_TRUE(inALabel) << "ink at column " << x;
        }
    }
}

TEST(PullDownMenuTest, FileStartsAt115TwipsAndTheTitlesAreNumberedFromOne) {
    MenuBarFixture fixture;
    const std::vector<CaptionPlace> places = expectedPlaces(kMainCaptions);
    fixture.moveTo(places[0].middle());
    // This is 115 - 15 twips: the hover frame starts one pixel left of File.
    EXPECT_EQ(fixture.bar.pSelectionLeft(), 100.0f);
    for (int index = 1; index <= 3; ++index) {
        fixture.clickAt(places[static_cast<std::size_t>(index - 1)].middle());
        EXPECT_EQ(fixture.events.back(), "click " + std::to_string(index));
    }
}

TEST(PullDownMenuTest, HoveringThenClickingSkinsFramesItAndReportsBothInOrder) {
    MenuBarFixture fixture;
    // Before any hover, both selection values read zero.
    EXPECT_EQ(fixture.bar.pSelectionLeft(), 0.0f);
    EXPECT_EQ(fixture.bar.pSelectionBottom(), 0);
    const CaptionPlace skins = expectedPlaces(kMainCaptions)[1];
    // Off the centre by one column and two rows but still inside the label, so the reported offset
    // is not simply half the label.
    const QPoint point = skins.middle() + QPoint(1, 2);

    fixture.moveTo(point);
    fixture.clickAt(point);

    EXPECT_EQ(fixture.events, (std::vector<std::string>{"move 2", "click 2"}));
    EXPECT_EQ(fixture.lastMove.button, 0);
    EXPECT_EQ(fixture.lastMove.shift, 0);
    // The move's position is in twips from the label's own left column and its top row 5, not from
    // the bar.
    EXPECT_EQ(fixture.lastMove.x, static_cast<float>((point.x() - pixels(skins.left)) * 15));
    EXPECT_EQ(fixture.lastMove.y, static_cast<float>((point.y() - 5) * 15));
    EXPECT_EQ(fixture.bar.pSelectionLeft(), static_cast<float>(skins.left - 15));
    EXPECT_EQ(fixture.bar.pSelectionBottom(), 305);
}

TEST(PullDownMenuTest, DrawsTheHoverFrameAroundTheCaptionLastHoveredAndKeepsIt) {
    MenuBarFixture fixture;
    const std::vector<CaptionPlace> places = expectedPlaces(kMainCaptions);
    const QRgb fore = rgbOf(kFore);
    const QRgb back = rgbOf(kBack);
    // Before hovering, the column where Skins' frame will be drawn shows background.
    EXPECT_EQ(fixture.image().pixel(places[1].framePixels().left(), 10), back);

    fixture.moveTo(places[1].middle());
    fixture.moveTo(places[1].middle() + QPoint(0, 20));  // off the bar, below it
    fixture.moveTo(QPoint(kBarWidth - 2, 10));           // on the bar, past the last caption

    const QImage image = fixture.image();
    const QRect frame = places[1].framePixels();
    for (int x = frame.left(); x <= frame.right(); ++x) {
        EXPECT_EQ(image.pixel(x, frame.top()), fore) << "top, column " << x;
        EXPECT_EQ(image.pixel(x, frame.bottom()), fore) << "bottom, column " << x;
    }
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        EXPECT_EQ(image.pixel(frame.left(), y), fore) << "left, row " << y;
        EXPECT_EQ(image.pixel(frame.right(), y), fore) << "right, row " << y;
        // One pixel beyond each side must be background, so the frame ends exactly at the
        // predicted rectangle.
        EXPECT_EQ(image.pixel(frame.left() - 1, y), back) << "outside left, row " << y;
        EXPECT_EQ(image.pixel(frame.right() + 1, y), back) << "outside right, row " << y;
    }
    EXPECT_EQ(image.pixel(frame.center().x(), frame.top() - 1), back);
    EXPECT_EQ(image.pixel(frame.center().x(), frame.bottom() + 1), back);
    // The other captions are not framed.
    EXPECT_EQ(image.pixel(places[0].framePixels().left(), 10), back);
    EXPECT_EQ(image.pixel(places[2].framePixels().right(), 10), back);
}

struct ClickCase {
    int line;
    Qt::MouseButton button;
    QPoint releaseOffset;  // from the press, which is in the middle of "Help"
    bool clicks;
};

const ClickCase kClickCases[] = {
    {__LINE__, Qt::LeftButton, {0, 0}, true},    {__LINE__, Qt::LeftButton, {3, 2}, true},
    {__LINE__, Qt::RightButton, {0, 0}, false},  {__LINE__, Qt::MiddleButton, {0, 0}, false},
    {__LINE__, Qt::LeftButton, {0, 12}, false},   // released below the caption
    {__LINE__, Qt::LeftButton, {-60, 0}, false},  // released on another caption
};

TEST(PullDownMenuTest, ALeftPressAndReleaseOnTheSameCaptionClickIt) {
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        MenuBarFixture fixture;
        const QPoint press = expectedPlaces(kMainCaptions)[2].middle();
        fixture.moveTo(press);
        QTest::mousePress(fixture.bar.windowHandle(), c.button, {}, press);
        QTest::mouseRelease(fixture.bar.windowHandle(), c.button, {}, press + c.releaseOffset);
        // Exactly one click is required when one is expected, so a release that also reports
        // another caption fails too.
        const bool clicked = std::find(fixture.events.begin(), fixture.events.end(), "click 3") !=
                             fixture.events.end();
        EXPECT_EQ(clicked, c.clicks);
        EXPECT_EQ(std::count_if(fixture.events.begin(), fixture.events.end(),
                                [](const std::string& e) { return e.starts_with("click"); }),
                  c.clicks ? 1 : 0);
    }
}

struct MoveStateCase {
    int line;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    int button;
    int shift;
};

// Buttons map left 1, right 2 and middle 4, and keys map Shift 1, Control 2 and Alt 4, summed when
// several are held: left with right gives 3, Shift with Alt gives 5.
const MoveStateCase kMoveStateCases[] = {
    {__LINE__, Qt::NoButton, Qt::NoModifier, 0, 0},
    {__LINE__, Qt::LeftButton, Qt::ShiftModifier, 1, 1},
    {__LINE__, Qt::RightButton, Qt::ControlModifier, 2, 2},
    {__LINE__, Qt::MiddleButton, Qt::AltModifier, 4, 4},
    {__LINE__, Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier, 3, 5},
};

TEST(PullDownMenuTest, TheMoveReportsTheButtonsHeldAndTheShiftKeys) {
    MenuBarFixture fixture;
    const QPoint point = expectedPlaces(kMainCaptions)[0].middle();
    // The caption is a child widget, and events go to it directly in its own coordinates, so held
    // buttons can be claimed without a real press.
    QWidget* caption = fixture.bar.childAt(point);
    ASSERT_NE(caption, nullptr);
    for (const MoveStateCase& c : kMoveStateCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        const QPointF local = caption->mapFrom(&fixture.bar, point);
        QMouseEvent move(QEvent::MouseMove, local, caption->mapToGlobal(local), Qt::NoButton,
                         c.buttons, c.modifiers);
        QApplication::sendEvent(caption, &move);
        EXPECT_EQ(fixture.events.back(), "move 1");
        EXPECT_EQ(fixture.lastMove.button, c.button);
        EXPECT_EQ(fixture.lastMove.shift, c.shift);
    }
}

TEST(PullDownMenuTest, WithoutCaptionsOnlyTheBackgroundAndTheFrameShowAndNothingIsReported) {
    // HideBorder is off and no caption is added.
    MenuBarFixture fixture(design(kFore, kBack, false), {});
    for (const QPoint point : {QPoint(10, 10), QPoint(100, 12), QPoint(400, 8)}) {
        fixture.moveTo(point);
        fixture.clickAt(point);
    }
    EXPECT_TRUE(fixture.events.empty());
    EXPECT_EQ(fixture.bar.pSelectionBottom(), 0);

    const QImage image = fixture.image();
    for (int y = 0; y < kBarHeight; ++y) {
        for (int x = 0; x < kBarWidth; ++x) {
            // The frame spans rows 0 to 23 inside the 25-row bar, so row 24 stays background.
            const bool onFrame = y < 24 && (x == 0 || x == kBarWidth - 1 || y == 0 || y == 23);
            ASSERT_EQ(image.pixel(x, y), rgbOf(onFrame ? kFore : kBack)) << x << ", " << y;
        }
    }
}

struct BorderCase {
    int line;
    bool hideBorder;
    QSize size;
};

const BorderCase kBorderCases[] = {
    {__LINE__, false, {kBarWidth, kBarHeight}},
    {__LINE__, true, {kBarWidth, kBarHeight}},
    {__LINE__, false, {300, 40}},
    {__LINE__, true, {300, 40}},
};

// The frame is 360 twips high whatever the height; the line runs along the bottom pixel row.
TEST(PullDownMenuTest, HideBorderDrawsABottomLineInsteadOfTheFrameAndBothFollowAResize) {
    for (const BorderCase& c : kBorderCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        MenuBarFixture fixture(design(kFore, kBack, c.hideBorder));
        const CaptionPlace file = expectedPlaces(kMainCaptions)[0];
        fixture.moveTo(file.middle());
        // Resized after the hover, so the hover frame drawn at the old size must survive the
        // redraw at the new one.
        fixture.bar.resize(c.size);
        const QImage image = fixture.image();
        const QRgb fore = rgbOf(kFore);
        const QRgb back = rgbOf(kBack);
        const int right = c.size.width() - 1;
        const int bottom = c.size.height() - 1;

        EXPECT_EQ(image.pixel(0, 12), c.hideBorder ? back : fore);
        EXPECT_EQ(image.pixel(right, 12), c.hideBorder ? back : fore);
        EXPECT_EQ(image.pixel(right / 2, 0), c.hideBorder ? back : fore);
        EXPECT_EQ(image.pixel(right / 2, 23), c.hideBorder ? back : fore);
        // Below the 24-row frame, a taller bar shows background.
        if (!c.hideBorder && bottom > 23) {
            EXPECT_EQ(image.pixel(right / 2, 24), back);
        }
        for (int x : {0, right / 2, right}) {
            // The bottom line follows the new height: row 39 when the bar is 40 rows high, row 24
            // at the usual size.
            EXPECT_EQ(image.pixel(x, bottom), c.hideBorder ? fore : back) << "column " << x;
        }
        // The hover frame stays where it was.
        EXPECT_EQ(image.pixel(file.framePixels().left(), 10), fore);
    }
}

TEST(PullDownMenuTest, HideBorderSetAtRunTimeCountsOnlyAtTheNextLoad) {
    MenuBarFixture fixture(design(kFore, kBack, false));
    const QImage before = fixture.image();
    // The setter alone changes nothing on screen, even with a repaint requested.
    fixture.bar.setHideBorder(true);
    fixture.bar.update();
    EXPECT_EQ(fixture.image(), before);

    PropertyBag stored;
    fixture.bar.WriteProperties(stored);
    // Storing the design and reading it back applies the new value, so the frame goes and the
    // bottom line appears.
    fixture.bar.ReadProperties(stored);
    const QImage after = fixture.image();
    EXPECT_EQ(after.pixel(0, 12), rgbOf(kBack));
    EXPECT_EQ(after.pixel(kBarWidth / 2, kBarHeight - 1), rgbOf(kFore));
}

TEST(PullDownMenuTest, ColoursShowOnlyOnRefreshAndANewCaptionTakesTheOutlineColour) {
    MenuBarFixture fixture(design(kFore, kBack, true), {"File"});
    const QImage before = fixture.image();
    fixture.bar.setForeColor(kOtherFore);
    // Neither new colour shows on a plain repaint.
    fixture.bar.setBackColor(0x000000);
    fixture.bar.update();
    EXPECT_EQ(fixture.image(), before);

    // Added after the colour change, yet drawn in the fore colour the bar was loaded with.
    fixture.bar.AddItem("Skins");
    const CaptionPlace skins = expectedPlaces({"File", "Skins"})[1];
    auto colours = [&fixture, &skins] {
        const QImage image = fixture.image();
        std::set<QRgb> seen;
        const QRect label = skins.labelPixels();
        for (int x = label.left(); x <= label.right(); ++x) {
            for (int y = label.top(); y <= label.bottom(); ++y) {
                seen.insert(image.pixel(x, y));
            }
        }
        return seen;
    };
    std::set<QRgb> seen = colours();
    EXPECT_TRUE(seen.contains(rgbOf(kFore)));
    EXPECT_FALSE(seen.contains(rgbOf(kOtherFore)));

    // Refresh applies both colours: the new caption's text in the new fore colour on the black
    // background, and the bottom line as well.
    fixture.bar.Refresh();
    seen = colours();
    EXPECT_TRUE(seen.contains(rgbOf(kOtherFore)));
    EXPECT_FALSE(seen.contains(rgbOf(kFore)));
    EXPECT_TRUE(seen.contains(rgbOf(0x000000)));
    EXPECT_EQ(fixture.image().pixel(kBarWidth / 2, kBarHeight - 1), rgbOf(kOtherFore));
}

struct StoredCase {
    int line;
    PropertyBag stored;
    ColourValue fore;
    ColourValue back;
    bool hideBorder;
    QStringList written;
};

// A value equal to its default (zero colours, HideBorder off) is read but never written, as the
// design of all defaults shows by writing nothing.
const StoredCase kStoredCases[] = {
    {__LINE__, {}, 0, 0, false, {}},
    {__LINE__,
     design(0xFFFFFF, 0x4B4A4A, true),
     0xFFFFFF,
     0x4B4A4A,
     true,
     {"ForeColor", "BackColor", "HideBorder"}},
    {__LINE__,
     {{"BackColor", QVariant::fromValue(ColourValue{0x123456})}},
     0,
     0x123456,
     false,
     {"BackColor"}},
    {__LINE__, design(0, 0, false), 0, 0, false, {}},
    {__LINE__, {{"HideBorder", true}}, 0, 0, true, {"HideBorder"}},
};

TEST(PullDownMenuTest, StoredDesignReadsDefaultsForMissingValuesAndLeavesDefaultsOut) {
    for (const StoredCase& c : kStoredCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        ctrl_PullDownMenu bar;
        bar.ReadProperties(c.stored);
        EXPECT_EQ(bar.ForeColor(), c.fore);
        EXPECT_EQ(bar.BackColor(), c.back);
        EXPECT_EQ(bar.HideBorder(), c.hideBorder);

        PropertyBag written;
        bar.WriteProperties(written);
        EXPECT_EQ(written.size(), c.written.size());
        for (const QString& name : c.written) {
            EXPECT_TRUE(written.contains(name)) << name.toStdString();
        }
        // A second bar read from the written bag must end up with the same values, with defaults
        // filled in for whatever was left out.
        ctrl_PullDownMenu again;
        again.ReadProperties(written);
        EXPECT_EQ(again.ForeColor(), c.fore);
        EXPECT_EQ(again.BackColor(), c.back);
        EXPECT_EQ(again.HideBorder(), c.hideBorder);
    }
}

TEST(PullDownMenuTest, ANewBarHasTheDefaults) {
    ctrl_PullDownMenu bar;
    EXPECT_EQ(bar.ForeColor(), 0u);
    EXPECT_EQ(bar.BackColor(), 0u);
    EXPECT_FALSE(bar.HideBorder());
}

TEST(PullDownMenuTest, AssistiveTechnologySeesAMenuBarWhoseTitlesCanBePressed) {
    MenuBarFixture fixture;
    QAccessibleInterface* menuBar = QAccessible::queryAccessibleInterface(&fixture.bar);
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(menuBar->role(), QAccessible::MenuBar);
    ASSERT_EQ(menuBar->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* title = menuBar->child(i);
        ASSERT_NE(title, nullptr);
        // Each title is a menu item named by its caption, in the order the captions were added.
        EXPECT_EQ(title->role(), QAccessible::MenuItem);
        EXPECT_EQ(title->text(QAccessible::Name), kMainCaptions[i]);
    }

    // A press that comes without a move over the title still frames it for the owner's menu.
    QAccessibleActionInterface* press = menuBar->child(1)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fixture.events, (std::vector<std::string>{"click 2"}));
    EXPECT_EQ(fixture.bar.pSelectionLeft(),
              static_cast<float>(expectedPlaces(kMainCaptions)[1].left - 15));
    EXPECT_EQ(fixture.bar.pSelectionBottom(), 305);
}

}  // namespace
