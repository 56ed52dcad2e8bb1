/*
 * GoogleTest checks of the skin drawing helpers and the skinned button and panel controls. The
 * helpers count tiles by rounding half to even, convert twips to pixels at 15 per pixel and load
 * skin pictures with errors naming the file and reason. The fixtures build a test skin folder,
 * point a control at it, show it so the pending resize is delivered, then draw, and pixels are
 * compared with the skin's known piece colours. The stored-design tests check that unread values
 * take defaults, that only non-default values are written, and which setters change what is shown
 * only after the design is read again.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "controls/button/skinable_button.h"
#include "controls/panel/panel.h"
#include "controls/skin/property_bag.h"
#include "controls/skin/skin_painter.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"
#include "tests/controls/test_skin.h"
#include "tests/support/captured_qt_messages.h"

namespace {

using tavro::test::TestSkin;

struct CountCase {
    int line;
    double length;
    int step;
    int tiles;
};

constexpr CountCase kCountCases[] = {
    {__LINE__, 329, 15, 22}, {__LINE__, 1125, 50, 22}, {__LINE__, 329, 20, 16},
    {__LINE__, 330, 20, 16}, {__LINE__, 329, 10, 33},  {__LINE__, 89, 15, 6},
    {__LINE__, 105, 15, 7},  {__LINE__, -105, 15, 7},  {__LINE__, 1155, 10, 116},
};

TEST(SkinPainterTest, CountsTilesToTheNearestWholeNumberHalvesToEven) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(tavro::tileCount(c.length, c.step), c.tiles);
    }
    // 1335 / 15 = 89 and 1575 / 15 = 105, the two button widths used by the face cases below.
    EXPECT_EQ(tavro::twipsToPixels(1335), 89);
    EXPECT_EQ(tavro::twipsToPixels(1575), 105);
    EXPECT_EQ(tavro::roundHalfEven(2.5), 2);
    EXPECT_EQ(tavro::roundHalfEven(3.5), 4);
}

TEST(SkinPictureTest, NamesTheFileAndTheReasonOfAFailure) {
    const TestSkin skin;
    try {
        (void)tavro::loadSkinPicture(skin.path(), "/img_Missing.bmp");
        FAIL() << "no error";
    } catch (const tavro::SkinError& error) {
        EXPECT_EQ(error.path(), skin.path() + "/img_Missing.bmp");
        EXPECT_EQ(error.reason(), "file not found");
    }
    // Asking for a size of 74 x 75 makes loading the panel picture fail.
    EXPECT_THROW((void)tavro::loadSkinPicture(skin.path(), "/img_Panel.bmp", QSize(74, 75)),
                 tavro::SkinError);
    // A folder ending in a slash joined to a name starting with one still loads.
    EXPECT_NO_THROW((void)tavro::loadSkinPicture(skin.path() + "/", "/img_Panel.bmp"));
}

struct ButtonFixture {
    explicit ButtonFixture(int widthTwips) {
        button.setSkinPath(skin.path());
        // The width is given in twips and converted to pixels; the height is 25 pixels.
        button.setGeometry(0, 0, tavro::twipsToPixels(widthTwips), 25);
        button.show();  // delivers the resize, which redraws the normal face
        button.LoadSkin();
    }
    // Samples row 22, where each source piece has its own colour, so the colour tells which piece
    // was drawn at x.
    QRgb at(int x) { return button.grab().toImage().pixel(x, 22); }

    TestSkin skin;
    tavro::ctrl_SkinableButton button;
};

struct FaceCase {
    int line;
    int widthTwips;
    int x;
    int sourcePiece;  // the normal face's pieces start at 0, 15 and 55
};

// The right piece ends on the face's last column, so it starts at width − 16: 89 − 16 = 73 and 105
// − 16 = 89, drawn over the tail of the last middle tile.
constexpr FaceCase kFaceCases[] = {
    // 89 pixels: six tiles at 15 ... 90, the right piece at 73
    {__LINE__, 1335, 0, 0},
    {__LINE__, 1335, 14, 0},
    {__LINE__, 1335, 15, 15},
    {__LINE__, 1335, 72, 15},
    {__LINE__, 1335, 73, 55},
    {__LINE__, 1335, 88, 55},
    // 105 pixels: seven tiles at 15 ... 105, the right piece at 89
    {__LINE__, 1575, 88, 15},
    {__LINE__, 1575, 89, 55},
    {__LINE__, 1575, 104, 55},
};

TEST(SkinnedButtonTest, CutsEachPieceFromItsRectangleAndPlacesItWhereTheLayoutSays) {
    for (const FaceCase& c : kFaceCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        ButtonFixture fixture(c.widthTwips);
        EXPECT_EQ(fixture.at(c.x), TestSkin::buttonPiece(c.sourcePiece));
    }
}

// An event as the button reports it: its name, the buttons, the shift keys and the place in twips.
std::string described(const char* name, int button, int shift, double x, double y) {
    return std::string(name) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
           std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
}

TEST(SkinnedButtonTest, PressReleaseAndClickComeInOrderWithTheirFaces) {
    ButtonFixture fixture(1335);
    std::vector<std::string> events;
    auto record = [&events](const char* name) {
        return [&events, name](int button, int shift, double x, double y) {
            events.push_back(described(name, button, shift, x, y));
        };
    };
    QObject::connect(&fixture.button, &tavro::ctrl_SkinableButton::MouseDown, record("down"));
    QObject::connect(&fixture.button, &tavro::ctrl_SkinableButton::MouseMove, record("move"));
    QObject::connect(&fixture.button, &tavro::ctrl_SkinableButton::MouseUp, record("up"));
    QObject::connect(&fixture.button, &tavro::ctrl_SkinableButton::Click,
                     [&] { events.push_back("click"); });
    const QPoint onCaption(40, 10);

    // Right-button press and release raise no events at all.
    QTest::mousePress(&fixture.button, Qt::RightButton, {}, onCaption);
    QTest::mouseRelease(&fixture.button, Qt::RightButton, {}, onCaption);
    EXPECT_TRUE(events.empty());

    QTest::mousePress(&fixture.button, Qt::LeftButton, {}, QPoint(40, 1));  // above the caption
    EXPECT_TRUE(events.empty());

    // The caption lies 4 pixels down on the normal face and 5 on the pressed one; the places
    // are taken on the caption.
    QTest::mousePress(&fixture.button, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                      onCaption);
    // The pressed face is showing while the button is held.
    EXPECT_EQ(fixture.at(0), TestSkin::buttonPiece(144));
    QTest::mouseRelease(&fixture.button, Qt::LeftButton, {}, onCaption);
    // Shift plus Control gives 3, and x 40 × 15 = 600. The press at y 10 is 6 pixels below the
    // normal face's caption, 90 twips; with the pressed face up the caption sits at 5, so the move
    // and release report 75.
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 3 600,90", "move 1 0 600,75",
                                                "up 1 0 600,75", "click"}));
    // After release the mouse-over face shows.
    EXPECT_EQ(fixture.at(0), TestSkin::buttonPiece(72));

    // A move over the face below the caption, with no button held, is taken on the face.
    events.clear();
    QTest::mouseMove(&fixture.button, QPoint(10, 20));
    // The point (10, 20) on the face gives 150, 300 directly.
    EXPECT_EQ(events, (std::vector<std::string>{"move 0 0 150,300"}));

    fixture.button.Refresh();
    // Refresh brings the normal face back.
    EXPECT_EQ(fixture.at(0), TestSkin::buttonPiece(0));
}

TEST(SkinnedButtonTest, WithoutEnabledNoMouseOverFaceButClicksStillWork) {
    ButtonFixture fixture(1335);
    // With the property off, the mouse-over face does not appear, yet clicks still raise Click and
    // leave the pressed face.
    fixture.button.setEnabledProperty(false);
    int clicks = 0;
    QObject::connect(&fixture.button, &tavro::ctrl_SkinableButton::Click, [&] { ++clicks; });
    QTest::mouseMove(&fixture.button, QPoint(40, 1));
    EXPECT_EQ(fixture.at(0), TestSkin::buttonPiece(0));
    QTest::mouseClick(&fixture.button, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fixture.at(0), TestSkin::buttonPiece(144));  // the pressed face stays
}

TEST(SkinnedButtonTest, IsAnnouncedAsAButtonWithItsCaption) {
    ButtonFixture fixture(1335);
    // The accessible name comes from the Caption read from the design.
    fixture.button.ReadProperties(
        tavro::PropertyBag{{"SkinPath", fixture.skin.path()}, {"Caption", "Clear Selection"}});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&fixture.button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Clear Selection");
}

struct PanelFixture {
    PanelFixture(int width, int height) {
        panel.setSkinPath(skin.path());
        panel.resize(width, height);
        panel.show();  // delivers the resize, which redraws with the narrow pieces
        // Repaints with the wide pieces after the resize delivered by show drew the narrow ones.
        panel.DrawPanel();
    }
    QRgb at(int x, int y) { return panel.grab().toImage().pixel(x, y); }

    TestSkin skin;
    tavro::ctrl_Panel panel;
};

// 329 / 20 = 16.45 rounds to 16 wide tiles and the right corner starts at 329 − 20; with the
// narrow pieces 329 / 10 rounds to 33 and the corner starts at 329 − 10. Rows 316 and 160 fall in
// the bottom and middle bands.
TEST(SkinnedPanelTest, DrawPanelUsesTheWidePiecesAndRefreshTheNarrowOnes) {
    PanelFixture fixture(329, 321);
    // DrawPanel: 16 tiles at 20 ... 320, the right corner at 309
    EXPECT_EQ(fixture.at(5, 5), TestSkin::panelBlock(0, 0));
    EXPECT_EQ(fixture.at(25, 5), TestSkin::panelBlock(20, 0));
    EXPECT_EQ(fixture.at(35, 5), TestSkin::panelBlock(30, 0));
    EXPECT_EQ(fixture.at(308, 5), TestSkin::panelBlock(20, 0));
    EXPECT_EQ(fixture.at(309, 5), TestSkin::panelBlock(53, 0));
    EXPECT_EQ(fixture.at(328, 5), TestSkin::panelBlock(63, 0));
    EXPECT_EQ(fixture.at(5, 316), TestSkin::panelBlock(0, 2));
    EXPECT_EQ(fixture.at(5, 160), TestSkin::panelBlock(0, 1));
    EXPECT_EQ(fixture.at(324, 160), TestSkin::panelBlock(63, 1));

    fixture.panel.Refresh();
    // Refresh: 33 tiles, the right corner at 319
    EXPECT_EQ(fixture.at(15, 5), TestSkin::panelBlock(10, 0));
    EXPECT_EQ(fixture.at(318, 5), TestSkin::panelBlock(10, 0));
    EXPECT_EQ(fixture.at(319, 5), TestSkin::panelBlock(63, 0));
}

TEST(SkinnedPanelTest, APanelSizedBeforeItIsShownKeepsTheFrameThatDrawPanelDrew) {
    const TestSkin skin;
    tavro::ctrl_Panel panel;
    panel.setSkinPath(skin.path());
    panel.resize(329, 321);
    panel.DrawPanel();
    panel.show();  // the size reaches the panel only now; it is the size already drawn
    // The wide-piece corner at 309 survives showing the panel.
    EXPECT_EQ(panel.grab().toImage().pixel(309, 5), TestSkin::panelBlock(53, 0));
}

// A 100 x 100 panel whose stored design gives it the test skin and a red background.
struct RedPanelFixture {
    RedPanelFixture() {
        panel.resize(100, 100);
        panel.show();
        // Read after show; 0x0000FF keeps red in its low byte, giving a red background.
        panel.ReadProperties(
            tavro::PropertyBag{{"SkinPath", skin.path()}, {"BackColor", 0x0000FFu}});
    }
    QRgb at(int x, int y) { return panel.grab().toImage().pixel(x, y); }

    TestSkin skin;
    tavro::ctrl_Panel panel;
};

TEST(SkinnedPanelTest, AGrownPanelShowsItsBackgroundWhereItsOldFrameWas) {
    RedPanelFixture fixture;
    // The old edges at 95 now show the red background, and the new right and bottom edges lie near
    // 200.
    fixture.panel.resize(200, 200);
    const QImage grown = fixture.panel.grab().toImage();
    EXPECT_EQ(grown.pixel(95, 50), qRgb(255, 0, 0));
    EXPECT_EQ(grown.pixel(50, 95), qRgb(255, 0, 0));
    EXPECT_EQ(grown.pixel(195, 50), TestSkin::panelBlock(63, 1));  // the new right edge
    EXPECT_EQ(grown.pixel(50, 195), TestSkin::panelBlock(10, 2));  // the new bottom edge
}

// Drawing on a surface of no pixels makes the painter complain.
TEST(SkinnedPanelTest, APanelWithoutRoomForAFrameDrawsNothingAndSaysNothing) {
    // Counts captured Qt messages mentioning Paint while zero-width and zero-height panels are
    // shown, drawn and refreshed.
    const tavro::test::CapturedQtMessages messages;
    for (const QSize size : {QSize(0, 30), QSize(30, 0)}) {
        PanelFixture fixture(size.width(), size.height());
        fixture.panel.Refresh();
    }
    EXPECT_EQ(messages.containing(QStringLiteral("Paint")), 0);
}

TEST(SkinnedPanelTest, AHalfTileCountGoesToTheEvenNeighbour) {
    // 330 / 20 = 16.5 rounds to the even 16 rather than up.
    PanelFixture fixture(330, 100);
    // 16.5 tiles go to 16: the last tile starts at 320, the right corner at 310 covers it
    EXPECT_EQ(fixture.at(309, 5), TestSkin::panelBlock(20, 0));
    EXPECT_EQ(fixture.at(310, 5), TestSkin::panelBlock(53, 0));
}

TEST(StoredDesignTest, MissingValuesReadAsDefaultsAndDefaultsAreNotWritten) {
    const TestSkin skin;
    tavro::ctrl_SkinableButton button;
    button.resize(89, 24);
    button.show();
    // A bag holding only SkinPath leaves every other value at its default.
    button.ReadProperties(tavro::PropertyBag{{"SkinPath", skin.path()}});
    EXPECT_EQ(button.Caption(), "Caption");
    EXPECT_EQ(button.ForeColor(), tavro::kWhite);
    EXPECT_TRUE(button.Enabled());

    tavro::PropertyBag written;
    button.WriteProperties(written);
    EXPECT_EQ(written.size(), 1);  // only the folder differs from its default
    EXPECT_TRUE(written.contains("SkinPath"));

    button.setCaption("Copy");
    button.setForeColor(0x0000FF);
    tavro::PropertyBag roundTrip;
    button.WriteProperties(roundTrip);
    tavro::ctrl_SkinableButton copy;
    copy.resize(89, 24);
    // A fresh button reading the written bag gets the caption, colour and folder back.
    copy.ReadProperties(roundTrip);
    EXPECT_EQ(copy.Caption(), "Copy");
    EXPECT_EQ(copy.ForeColor(), 0x0000FFu);
    EXPECT_EQ(copy.SkinPath(), skin.path());
}

TEST(StoredDesignTest, AButtonStoredDisabledIsGreyAndCannotBeClicked) {
    const TestSkin skin;
    tavro::ctrl_SkinableButton button;
    button.resize(89, 24);
    button.show();
    // Enabled false in the design stops both clicks and the mouse-over face.
    button.ReadProperties(tavro::PropertyBag{{"SkinPath", skin.path()}, {"Enabled", false}});
    int clicks = 0;
    QObject::connect(&button, &tavro::ctrl_SkinableButton::Click, [&] { ++clicks; });
    QTest::mouseMove(&button, QPoint(40, 1));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.grab().toImage().pixel(0, 22), TestSkin::buttonPiece(0));

    // Enabled set later brings the mouse-over face back; the caption stays disabled.
    button.setEnabledProperty(true);
    QTest::mouseMove(&button, QPoint(41, 2));
    EXPECT_EQ(button.grab().toImage().pixel(0, 22), TestSkin::buttonPiece(72));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(clicks, 0);
}

TEST(StoredDesignTest, ANewCaptionIsKeptForTheDesignAndShownWhenItIsRead) {
    const TestSkin skin;
    tavro::ctrl_SkinableButton button;
    button.resize(89, 24);
    button.show();
    button.ReadProperties(tavro::PropertyBag{{"SkinPath", skin.path()}, {"Caption", "Copy"}});
    // setCaption changes the stored value only; the face keeps the old text until the design is
    // written and read again.
    button.setCaption("Reset");
    EXPECT_EQ(button.Caption(), "Reset");
    EXPECT_EQ(button.text(), "Copy");  // what the face shows

    tavro::PropertyBag written;
    button.WriteProperties(written);
    button.ReadProperties(written);
    EXPECT_EQ(button.text(), "Reset");
}

TEST(StoredDesignTest, APanelTakesItsBackgroundFromTheStoredDesignOnly) {
    RedPanelFixture fixture;
    EXPECT_EQ(fixture.at(50, 50), qRgb(255, 0, 0));
    fixture.panel.setBackColor(0x00FF00);
    // setBackColor and DrawPanel leave the red from the design; only reading a design changes the
    // background.
    fixture.panel.DrawPanel();
    EXPECT_EQ(fixture.at(50, 50), qRgb(255, 0, 0));
}

}  // namespace
