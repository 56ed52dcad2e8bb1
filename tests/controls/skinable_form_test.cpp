/*
 * GoogleTest checks of a skinned window frame laid over a host widget. FrameFixture writes a skin
 * folder into a temporary directory, parents the frame to a host, reads a stored design into it
 * and points it at that folder. load() then lays out and paints the pieces, and nearly every test
 * calls it before looking at anything. The checks compare piece rectangles and sampled pixels with
 * the skin's known colours, then cover design defaults and round trips, errors from a damaged
 * skin, dragging the host by its caption, the caption buttons' effect on the host, and which
 * surfaces raise mouse events. Tests that read visibility or click show the host first.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "controls/frame/skinable_form.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"
#include "tests/controls/frame_skin.h"

namespace {

using namespace tavro::test;
using tavro::ctrl_SkinableForm;
using tavro::PropertyBag;

// A host window with its frame, as a window's load makes them.
struct FrameFixture {
    // The skin files exist before the frame is pointed at them, and setSkinPath runs after
    // ReadProperties, so the temporary folder wins whatever SkinPath the design holds.
    explicit FrameFixture(PropertyBag design = {}, QSize size = {500, 400}) {
        writeFrameSkin(skin.path());
        host.resize(size);
        // The host becomes the frame's Qt parent and deletes it; the raw pointer does not own the
        // frame.
        frame = new ctrl_SkinableForm(&host);
        design_ = std::move(design);
        frame->ReadProperties(design_);
        frame->setSkinPath(skin.path());
    }
    // Each call lays the frame out for the host's current size and reads the pictures from the
    // skin folder again; a plain resize of the host does not re-lay it on its own.
    void load() { frame->LoadSkin(host); }
    // Renders the whole host on every call, so tests that sample many points grab one image
    // instead.
    [[nodiscard]] QRgb pixel(int x, int y) { return host.grab().toImage().pixel(x, y); }
    // Maps the element's top-left corner through any intermediate parents, so pieces nested inside
    // the caption compare against rectangles given in host coordinates.
    [[nodiscard]] QRect inHost(const QWidget& element) const {
        return QRect(element.mapTo(&host, QPoint(0, 0)), element.size());
    }

    // Declared first, so it is destroyed last, after the host has deleted the frame.
    QTemporaryDir skin;
    QWidget host;
    ctrl_SkinableForm* frame;
    PropertyBag design_;
};

struct GeometryCase {
    // Filled with __LINE__ so a failing row's SCOPED_TRACE points at that row in the source.
    int line;
    const char* element;
    QRect geometry;  // in the host window
};

// A 500 x 400 window, caption ends 80 and 96 pixels wide.
const GeometryCase kGeometryCases[] = {
    {__LINE__, "pic_LeftCaption", {0, 0, 80, 48}},
    {__LINE__, "pic_CenterCaption", {80, 0, 324, 48}},
    {__LINE__, "pic_RightCaption", {404, 0, 96, 48}},
    {__LINE__, "pic_LeftBorder", {0, 48, 10, 352}},
    {__LINE__, "pic_RightBorder", {490, 48, 10, 352}},
    {__LINE__, "pic_DownBorder", {0, 390, 500, 10}},
    {__LINE__, "img_CloseBtn", {404 + 72, 3, 19, 19}},
    {__LINE__, "img_MaximizeBtn", {404 + 53, 3, 19, 19}},
    {__LINE__, "img_RestoreBtn", {404 + 53, 3, 19, 19}},
    {__LINE__, "img_MinimizeBtn", {404 + 34, 3, 19, 19}},
};

// The expected rectangles follow from the host size: the centre is 500 − 80 − 96 = 324 wide from x
// 80, the side borders run from the caption's bottom at 48 for 400 − 48 = 352 rows, and the bottom
// border starts at 400 − 10 = 390. Buttons sit 19 pixels apart from the right caption at 404:
// minimise +34, maximise and restore sharing +53, close +72.
TEST(SkinnedFrameTest, LaysOutEveryPieceForTheHostsSize) {
    FrameFixture f;
    f.load();
    EXPECT_EQ(f.frame->geometry(), QRect(0, 0, 500, 400));
    for (const GeometryCase& c : kGeometryCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " " << c.element);
        // Pieces are found by object name; ASSERT_NE leaves the whole test on the first absent one
        // instead of dereferencing null.
        const auto* element = f.frame->findChild<QWidget*>(c.element);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(f.inHost(*element), c.geometry);
    }
}

struct PixelCase {
    int line;
    QPoint at;  // in the host window
    QRgb colour;
};

TEST(SkinnedFrameTest, CutsEachPieceFromItsRectangleAndPlacesItWhereTheLayoutSays) {
    FrameFixture f;
    f.load();
    // The default BackColor of 0 leaves the area inside the borders black.
    const QRgb background = qRgb(0, 0, 0);
    // Samples probe each piece near its edges: 80 + 117 lands 17 pixels into the third 50-pixel
    // repeat, hence column 17, and 323 mod 50 = 23. The maximise sample at row 21 is the button's
    // last pixel (3 + 18), while 404 + 33 and 404 + 91 fall just left of minimise and just past
    // close (476 + 19 = 495), showing the right caption.
    const PixelCase cases[] = {
        {__LINE__, {0, 30}, kLeftCaptionColour},
        {__LINE__, {79, 47}, kLeftCaptionColour},
        // the middle repeats the picture's first 50 columns every 50 pixels, clipped at 324
        {__LINE__, {80 + 0, 30}, centerColumn(0)},
        {__LINE__, {80 + 49, 30}, centerColumn(49)},
        {__LINE__, {80 + 50, 30}, centerColumn(0)},
        {__LINE__, {80 + 99, 30}, centerColumn(49)},
        {__LINE__, {80 + 117, 30}, centerColumn(17)},
        {__LINE__, {80 + 323, 30}, centerColumn(23)},
        {__LINE__, {404, 30}, kRightCaptionColour},
        {__LINE__, {404 + 72, 3}, kCloseColour},
        {__LINE__, {404 + 53 + 18, 21}, kMaximizeColour},
        {__LINE__, {404 + 34, 3}, kMinimizeColour},
        {__LINE__, {404 + 33, 3}, kRightCaptionColour},
        {__LINE__, {404 + 91, 3}, kRightCaptionColour},
        // 35 side tiles reach row 350 of the 352-row borders; the bottom border covers the rest
        {__LINE__, {0, 48}, borderColumn(0)},
        {__LINE__, {9, 389}, borderColumn(9)},
        {__LINE__, {490, 48}, borderColumn(30)},
        {__LINE__, {499, 389}, borderColumn(39)},
        {__LINE__, {10, 200}, background},
        {__LINE__, {489, 200}, background},
        // the bottom: corners at 0 and 490, nine-pixel tiles between, column 29 never read
        {__LINE__, {0, 390}, borderColumn(10)},
        {__LINE__, {9, 399}, borderColumn(19)},
        {__LINE__, {10, 395}, borderColumn(21)},
        {__LINE__, {17, 395}, borderColumn(28)},
        {__LINE__, {18, 395}, borderColumn(20)},
        {__LINE__, {489, 395}, borderColumn(24)},
        {__LINE__, {490, 395}, borderColumn(40)},
        {__LINE__, {499, 399}, borderColumn(49)},
    };
    const QImage drawn = f.host.grab().toImage();
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(QColor(drawn.pixel(c.at)), QColor(c.colour));
    }
    // Sweeps the whole row 395 inside the bottom border; ASSERT stops at the first x showing
    // column 29 rather than reporting up to 500 failures.
    for (int x = 0; x < 500; ++x) {
        ASSERT_NE(drawn.pixel(x, 395), borderColumn(29)) << "x " << x;
    }
}

TEST(SkinnedFrameTest, ACenterWiderThanTheBlocksIsStillCoveredByThePattern) {
    // 1125 pixels of middle: 22 blocks (22.5 to the even neighbour), reaching 1200
    FrameFixture f({}, {80 + 1125 + 96, 300});
    f.load();
    const QImage drawn = f.host.grab().toImage();
    // 1100 and 1124 lie past 22 whole blocks of 50 pixels, so they check that the pattern still
    // reaches the centre's last column; each expects column x mod 50.
    for (const int x : {0, 50, 1074, 1100, 1124}) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        EXPECT_EQ(QColor(drawn.pixel(80 + x, 10)), QColor(centerColumn(x % 50)));
    }
}

TEST(SkinnedFrameTest, RedrawsForANewSizeOnlyWhenLoadedAgain) {
    FrameFixture f;
    f.load();
    // Resizing the host alone moves nothing; the frame keeps its 500 x 400 layout until the next
    // load.
    f.host.resize(640, 450);
    EXPECT_EQ(f.frame->geometry(), QRect(0, 0, 500, 400));
    EXPECT_EQ(f.inHost(f.frame->downBorder()), QRect(0, 390, 500, 10));
    f.load();
    // After reloading, the bottom border sits at 450 − 10 = 440 and the right caption at 640 − 96
    // = 544; the bottom-right pixel is the corner's column 49 and centre pixel 463 gives 463 mod
    // 50 = 13.
    EXPECT_EQ(f.frame->geometry(), QRect(0, 0, 640, 450));
    EXPECT_EQ(f.inHost(f.frame->downBorder()), QRect(0, 440, 640, 10));
    EXPECT_EQ(f.inHost(f.frame->rightCaption()), QRect(544, 0, 96, 48));
    EXPECT_EQ(QColor(f.pixel(639, 449)), QColor(borderColumn(49)));
    EXPECT_EQ(QColor(f.pixel(80 + 463, 30)), QColor(centerColumn(13)));
}

struct ButtonsCase {
    int line;
    PropertyBag design;
    bool maximize, minimize;
    // x() is relative to the button's parent; minimise moves into maximise's slot at 53 when
    // maximise is hidden.
    int minimizeLeft;  // inside the caption's right end
};

TEST(SkinnedFrameTest, TheStoredDesignDecidesWhichCaptionButtonsShow) {
    const ButtonsCase cases[] = {
        {__LINE__, {}, true, true, 34},
        {__LINE__, {{"MaximizeBtn", false}}, false, true, 53},
        {__LINE__, {{"MaximizeBtn", false}, {"MinimizeBtn", false}}, false, false, 53},
    };
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        FrameFixture f(c.design);
        f.load();
        // Shown first because isVisible() is false for any widget whose window has not been shown.
        f.host.show();
        EXPECT_TRUE(f.frame->closeButton().isVisible());
        EXPECT_EQ(f.frame->maximizeButton().isVisible(), c.maximize);
        // Restore stays hidden while the host is not maximised.
        EXPECT_FALSE(f.frame->restoreButton().isVisible());
        EXPECT_EQ(f.frame->minimizeButton().isVisible(), c.minimize);
        EXPECT_EQ(f.frame->minimizeButton().x(), c.minimizeLeft);
    }
}

TEST(SkinnedFrameTest, ADesignWithoutValuesTakesTheDefaults) {
    QWidget host;
    host.resize(300, 200);
    ctrl_SkinableForm frame(&host);
    frame.ReadProperties(PropertyBag{});
    EXPECT_TRUE(frame.MaximizeBtn());
    EXPECT_TRUE(frame.MinimizeBtn());
    EXPECT_EQ(frame.captionLabel().text(), "Caption");
    // Even without a load, the label already sits at y 13 with black text.
    EXPECT_EQ(frame.captionLabel().y(), 13);
    EXPECT_EQ(frame.captionLabel().palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(frame.SkinPath(), tavro::defaultSkinPath());
    EXPECT_EQ(frame.BackColor(), 0u);

    PropertyBag written;
    // Every value equals its default, so nothing is written; each of the four setters below then
    // adds one entry.
    frame.WriteProperties(written);
    EXPECT_EQ(written.size(), 0);
    frame.setMaximizeBtn(false);
    frame.setCaption("Help");
    frame.setBackColor(0x4B4A4A);
    frame.setCaptionTop(200);
    frame.WriteProperties(written);
    EXPECT_EQ(written.size(), 4);
    // A second frame reading the written bag shows that the values survive the round trip.
    ctrl_SkinableForm reread(&host);
    reread.ReadProperties(written);
    EXPECT_FALSE(reread.MaximizeBtn());
    EXPECT_EQ(reread.Caption(), "Help");
    EXPECT_EQ(reread.BackColor(), 0x4B4A4Au);
    EXPECT_EQ(reread.CaptionTop(), 200);
}

// Colours keep red in the lowest byte: 0x4B4A4A is red 0x4A, green 0x4A, blue 0x4B, and 0x0000FF
// is pure red. CaptionTop is in twips at 15 per pixel, so 240 puts the label at y 16, and the
// label spans the 324-pixel centre.
TEST(SkinnedFrameTest, LoadingGivesTheHostItsColourTitleAndCaptionPlace) {
    FrameFixture f({{"Caption", "Help window"},
                    {"BackColor", 0x4B4A4Au},
                    {"CaptionTop", 240},
                    {"CaptionColor", 0x0000FFu}});
    f.load();
    EXPECT_EQ(f.host.windowTitle(), "Help window");
    EXPECT_EQ(f.host.palette().color(QPalette::Window), QColor(0x4A, 0x4A, 0x4B));
    EXPECT_EQ(QColor(f.pixel(250, 200)), QColor(0x4A, 0x4A, 0x4B));
    EXPECT_EQ(f.frame->captionLabel().y(), 16);
    EXPECT_EQ(f.frame->captionLabel().width(), 324);
    EXPECT_EQ(f.frame->captionLabel().palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(SkinnedFrameTest, ColoursAndCaptionSetAtRunTimeShowOnlyAfterTheNextLoad) {
    FrameFixture f;
    f.load();
    f.frame->setCaptionColor(0x00FF00);
    f.frame->setForeColor(0xFF0000);
    f.frame->setCaption("Renamed");
    // The setters stored the new values without repainting; load applies the colour and title.
    EXPECT_EQ(f.frame->captionLabel().palette().color(QPalette::WindowText), QColor(Qt::black));
    f.load();
    EXPECT_EQ(f.frame->captionLabel().palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(f.host.windowTitle(), "Renamed");
    EXPECT_EQ(f.frame->captionLabel().text(), "Caption");  // the text follows the stored design
}

TEST(SkinnedFrameTest, AMissingPictureStopsTheLoadBeforeAnythingIsDrawn) {
    FrameFixture f({{"Caption", "Host"}});
    // Removing the picture after construction makes load fail on it, so pictures are read at load
    // time.
    QFile::remove(f.skin.path() + "/img_Borders.bmp");
    try {
        f.load();
        FAIL() << "no error";
    } catch (const tavro::SkinError& error) {
        EXPECT_EQ(error.path(), f.skin.path() + "/img_Borders.bmp");
    }
    EXPECT_EQ(f.frame->geometry(), QRect(0, 0, 500, 400));
    EXPECT_EQ(f.host.windowTitle(), "Host");
    // Null images on the checked pieces show the failure came before any picture was assigned to
    // them.
    EXPECT_TRUE(f.frame->leftCaption().image().isNull());
    EXPECT_TRUE(f.frame->centerCaption().image().isNull());
    EXPECT_TRUE(f.frame->downBorder().image().isNull());
}

TEST(SkinnedFrameTest, ABorderPictureTooSmallForItsPiecesIsRefused) {
    FrameFixture f;
    // At 40 columns the picture is narrower than the 50 the bottom border reads (up to column 49
    // above), so load refuses it.
    QImage narrow(40, 10, QImage::Format_RGB32);
    narrow.fill(Qt::gray);
    narrow.save(f.skin.path() + "/img_Borders.bmp");
    EXPECT_THROW(f.load(), tavro::SkinError);
}

// Mouse events as the window system delivers them: positions on the element, the same on screen.
void sendMouse(QWidget& element, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    // Built by hand so the local position and the global one from mapToGlobal agree; sendEvent
    // delivers it at once, bypassing the event queue.
    QMouseEvent event(type, at, element.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&element, &event);
}

void drag(QWidget& element, QPoint from, QPoint to, Qt::MouseButton button) {
    // A press with the button held, a move carrying only the held mask, then a release with
    // nothing held.
    sendMouse(element, QEvent::MouseButtonPress, from, button, button);
    sendMouse(element, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(element, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

TEST(SkinnedFrameDragTest, TheCaptionDragsTheWindowByThePointersMovement) {
    FrameFixture f;
    f.load();
    f.host.move(100, 100);
    f.host.show();
    // 300 twips to 450 twips on the caption text: 150 twips, ten pixels
    drag(f.frame->captionLabel(), {20, 5}, {30, 5}, Qt::LeftButton);
    EXPECT_EQ(f.host.pos(), QPoint(110, 100));
    // The drag on the centre caption by (−10, +12) takes the host from (110, 100) to (100, 112);
    // the right-button drag that follows leaves it there.
    drag(f.frame->centerCaption(), {200, 30}, {190, 42}, Qt::LeftButton);
    EXPECT_EQ(f.host.pos(), QPoint(100, 112));
    drag(f.frame->captionLabel(), {20, 5}, {60, 5}, Qt::RightButton);
    EXPECT_EQ(f.host.pos(), QPoint(100, 112));
}

TEST(SkinnedFrameDragTest, MovesBeforeTheFirstLoadAreIgnored) {
    FrameFixture f;
    f.host.move(50, 50);
    f.host.show();
    drag(f.frame->captionLabel(), {20, 5}, {30, 5}, Qt::LeftButton);
    EXPECT_EQ(f.host.pos(), QPoint(50, 50));
}

// The window system gives a maximised window its new size a moment later; here the test plays
// the window system's part.
TEST(SkinnedFrameButtonsTest, MaximiseAndRestoreSwapTheirButtonsAndRedrawTheFrame) {
    FrameFixture f;
    f.load();
    f.host.show();
    QTest::mouseClick(&f.frame->maximizeButton(), Qt::LeftButton);
    EXPECT_TRUE(f.host.isMaximized());
    EXPECT_FALSE(f.frame->maximizeButton().isVisible());
    EXPECT_TRUE(f.frame->restoreButton().isVisible());
    const QPoint before = f.host.pos();
    // While the host is maximised, a caption drag does not move it.
    drag(f.frame->captionLabel(), {20, 5}, {60, 5}, Qt::LeftButton);
    EXPECT_EQ(f.host.pos(), before);
    // Plays the window system's delivery of the maximised size; the frame follows without a load,
    // putting the bottom border at 520 − 10 = 510 and restore at 700 − 96 + 53.
    f.host.resize(700, 520);
    EXPECT_EQ(f.frame->size(), QSize(700, 520));
    EXPECT_EQ(f.inHost(f.frame->downBorder()), QRect(0, 510, 700, 10));
    EXPECT_EQ(f.inHost(f.frame->restoreButton()), QRect(604 + 53, 3, 19, 19));

    QTest::mouseClick(&f.frame->restoreButton(), Qt::LeftButton);
    EXPECT_FALSE(f.host.isMaximized());
    EXPECT_TRUE(f.frame->maximizeButton().isVisible());
    EXPECT_FALSE(f.frame->restoreButton().isVisible());
    // The resize following a restore is laid out too.
    f.host.resize(500, 400);
    EXPECT_EQ(f.frame->size(), QSize(500, 400));
    // Only the resize a maximise or restore brings redraws the frame.
    f.host.resize(520, 410);
    EXPECT_EQ(f.frame->size(), QSize(500, 400));
}

TEST(SkinnedFrameButtonsTest, AMaximisedWindowMinimisedComesBackMaximised) {
    FrameFixture f;
    f.load();
    f.host.show();
    QTest::mouseClick(&f.frame->maximizeButton(), Qt::LeftButton);
    QTest::mouseClick(&f.frame->minimizeButton(), Qt::LeftButton);
    EXPECT_TRUE(f.host.isMinimized());
    // Clearing only the minimised flag keeps the maximised one, so the host returns maximised with
    // restore still offered.
    f.host.setWindowState(f.host.windowState() & ~Qt::WindowMinimized);  // brought back
    EXPECT_TRUE(f.host.isMaximized());
    EXPECT_TRUE(f.frame->restoreButton().isVisible());
}

TEST(SkinnedFrameButtonsTest, ASkinFileLostBeforeMaximiseIsReportedAndTheFrameStays) {
    FrameFixture f;
    f.load();
    f.host.show();
    QStringList failed;
    // A load failure during the redraw after maximise is reported through SkinFailed; the lambda
    // records each failing path.
    QObject::connect(f.frame, &tavro::ctrl_SkinableForm::SkinFailed,
                     [&failed](const tavro::SkinError& error) { failed.append(error.path()); });
    QFile::remove(f.skin.path() + "/img_Borders.bmp");
    QTest::mouseClick(&f.frame->maximizeButton(), Qt::LeftButton);
    f.host.resize(700, 520);  // the window system's new size arrives
    EXPECT_EQ(failed, QStringList{f.skin.path() + "/img_Borders.bmp"});
    // The frame keeps its earlier 500 x 400 layout after the failed redraw.
    EXPECT_EQ(f.inHost(f.frame->downBorder()), QRect(0, 390, 500, 10));
}

TEST(SkinnedFrameButtonsTest, CloseAndMinimiseActOnTheHost) {
    FrameFixture f;
    f.load();
    f.host.show();
    QTest::mouseClick(&f.frame->minimizeButton(), Qt::LeftButton);
    EXPECT_TRUE(f.host.isMinimized());
    // Brings the host back from minimised before close is tried; close leaves it hidden.
    f.host.showNormal();
    QTest::mouseClick(&f.frame->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(f.host.isVisible());
}

TEST(SkinnedFrameButtonsTest, CaptionButtonsAreAnnouncedByTheirAction) {
    FrameFixture f;
    f.load();
    f.host.show();
    // Each caption button, restore included while hidden, must expose the button role and a name
    // for its action.
    const std::pair<QWidget*, const char*> buttons[] = {
        {&f.frame->closeButton(), "Close"},
        {&f.frame->minimizeButton(), "Minimize"},
        {&f.frame->maximizeButton(), "Maximize"},
        {&f.frame->restoreButton(), "Restore"},
    };
    for (const auto& [button, name] : buttons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), name);
    }
}

TEST(SkinnedFrameEventsTest, OnlyTheFramesOwnSurfaceRaisesMouseEvents) {
    FrameFixture f;
    f.load();
    f.host.show();
    QSignalSpy down(f.frame, &ctrl_SkinableForm::MouseDown);
    QSignalSpy up(f.frame, &ctrl_SkinableForm::MouseUp);
    QSignalSpy clicks(f.frame, &ctrl_SkinableForm::Click);
    // With Shift held at (200, 100), MouseDown carries 1 for the left button, 1 for Shift and the
    // place in twips: 200 × 15 = 3000 and 100 × 15 = 1500.
    QTest::mouseClick(f.frame, Qt::LeftButton, Qt::ShiftModifier, {200, 100});
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0][0].toInt(), 1);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 3000.0);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 1500.0);
    EXPECT_EQ(up.size(), 1);
    EXPECT_EQ(clicks.size(), 1);

    // Clicks on a border piece and on the caption label are not passed on as frame events, so each
    // count stays at one.
    QTest::mouseClick(&f.frame->leftBorder(), Qt::LeftButton, Qt::NoModifier, {5, 100});
    QTest::mouseClick(&f.frame->captionLabel(), Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(down.size(), 1);
    EXPECT_EQ(clicks.size(), 1);
}

}  // namespace
