/*
 * Draws a push button by copying one of three faces out of the skin picture into drawnFace_,
 * stretched to the button's width, and writing the caption over it. drawFace picks the face's
 * columns and rebuilds drawnFace_; paintEvent only copies that image and draws the text, so every
 * visible change goes through drawFace or a new caption colour followed by update. The mouse
 * handlers move between the normal, mouse-over and pressed faces, with pressed_ tying a release to
 * the press that began on the caption, and report each step in twips. No face can be drawn before
 * LoadSkin.
 */
#include "controls/button/skinable_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/skin/fonts.h"
#include "controls/skin/mouse_state.h"
#include "controls/skin/skin_painter.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

// The skin's picture holds the three faces side by side, each a left cap, a middle tile and a
// right cap, all 24 pixels high.
constexpr int kFaceHeight = 24;  // pixels
const QString kPictureName = QStringLiteral("/img_Buttons.bmp");
// 218 is where the pressed face's right cap ends: 202 + 16.
constexpr QSize kPictureSize{218, kFaceHeight};
constexpr int kLeftCapWidth = 15;   // pixels
constexpr int kTileWidth = 15;      // the middle tiles, laid 15 pixels apart
constexpr int kRightCapWidth = 16;  // it ends at the face's right edge

// Where a face's pieces start in the picture.
struct FaceColumns {
    int leftCapX;
    int tileX;
    int rightCapX;
};
constexpr FaceColumns kNormalColumns{.leftCapX = 0, .tileX = 15, .rightCapX = 55};
constexpr FaceColumns kMouseOverColumns{.leftCapX = 72, .tileX = 83, .rightCapX = 128};
constexpr FaceColumns kPressedColumns{.leftCapX = 144, .tileX = 159, .rightCapX = 202};

constexpr int kDefaultWidth = 89;  // pixels
// The caption's top sinks a pixel on the mouse-over and pressed faces.
constexpr int kCaptionTopTwips = 60;
constexpr int kSunkCaptionTopTwips = 75;
constexpr int kCaptionHeightTwips = 195;

const QString kDefaultCaption = QStringLiteral("Caption");

// The tiles step by their own width, so they sit edge to edge between the two caps.
StripPieces piecesOf(const FaceColumns& face) {
    return {.sourceY = 0,
            .height = kFaceHeight,
            .firstX = face.leftCapX,
            .firstWidth = kLeftCapWidth,
            .tileX = face.tileX,
            .tileWidth = kTileWidth,
            .lastX = face.rightCapX,
            .lastWidth = kRightCapWidth,
            .step = kTileWidth};
}

}  // namespace

// captionColour_ can be built from foreColor_ because foreColor_ is declared, and so initialised,
// before it. No face is drawn until LoadSkin, so paintEvent shows only the caption until then.
ctrl_SkinableButton::ctrl_SkinableButton(QWidget* parent)
    : QAbstractButton(parent),
      skinPath_(defaultSkinPath()),
      caption_(kDefaultCaption),
      captionColour_(toQColor(foreColor_)) {
    setText(caption_);
    // The key handlers pass every key on, so the button never needs focus.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves would arrive only with a button held, and the mouse-over face would
    // not show on hover.
    setMouseTracking(true);
    setFont(captionFont());
}

QSize ctrl_SkinableButton::sizeHint() const {
    return {kDefaultWidth, kFaceHeight};
}

void ctrl_SkinableButton::ReadProperties(const PropertyBag& design) {
    // SkinPath is read first because LoadSkin loads from it; if LoadSkin throws, the caption,
    // colour and Enabled keep their previous values.
    skinPath_ = design.ReadProperty(QStringLiteral("SkinPath"), defaultSkinPath()).toString();
    LoadSkin();
    caption_ = design.ReadProperty(QStringLiteral("Caption"), kDefaultCaption).toString();
    setText(caption_);
    foreColor_ = design.ReadProperty(QStringLiteral("ForeColor"), kWhite).value<ColourValue>();
    captionColour_ = toQColor(foreColor_);
    enabled_ = design.ReadProperty(QStringLiteral("Enabled"), true).toBool();
    // captionEnabled_ changes only here, so a later setEnabledProperty affects the mouse-over face
    // and MouseMove, never presses or clicks.
    captionEnabled_ = enabled_;
    if (enabled_) {
        Refresh();
    } else {
        update();  // the caption turns grey
    }
}

void ctrl_SkinableButton::WriteProperties(PropertyBag& design) const {
    design.WriteProperty(QStringLiteral("SkinPath"), skinPath_, defaultSkinPath());
    design.WriteProperty(QStringLiteral("Caption"), caption_, kDefaultCaption);
    design.WriteProperty(QStringLiteral("ForeColor"), QVariant::fromValue(foreColor_),
                         QVariant::fromValue(kWhite));
    design.WriteProperty(QStringLiteral("Enabled"), enabled_, true);
}

void ctrl_SkinableButton::LoadSkin() {
    facesPicture_ = loadSkinPicture(skinPath_, kPictureName, kPictureSize);
    drawFace(Face::Normal);
}

void ctrl_SkinableButton::Refresh() {
    drawFace(Face::Normal);
    captionColour_ = toQColor(foreColor_);
    update();
}

void ctrl_SkinableButton::drawFace(Face face) {
    // face_ is set before the null check, so captionRect follows the state even when no skin is
    // loaded.
    face_ = face;
    if (facesPicture_.isNull()) {
        return;
    }
    drawnFace_ = QImage(width(), kFaceHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; filling it first gives any part the strip leaves
    // uncovered the window colour.
    drawnFace_.fill(palette().color(QPalette::Window));
    // Any face other than mouse-over and pressed uses the normal columns.
    const FaceColumns& columns = face == Face::MouseOver ? kMouseOverColumns
                                 : face == Face::Pressed ? kPressedColumns
                                                         : kNormalColumns;
    drawStrip(drawnFace_, 0, width(), kRightCapWidth, facesPicture_, piecesOf(columns));
    update();
}

QRect ctrl_SkinableButton::captionRect() const {
    // The caption spans the whole width, so only the height decides whether a point lies on it.
    const int top = twipsToPixels(face_ == Face::Normal ? kCaptionTopTwips : kSunkCaptionTopTwips);
    return {0, top, width(), twipsToPixels(kCaptionHeightTwips)};
}

void ctrl_SkinableButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, drawnFace_);
    painter.setPen(captionEnabled_ ? captionColour_
                                   : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignTop, text());
}

QPointF ctrl_SkinableButton::twipsOnCaption(QPointF pixel) const {
    // The caption's x is always 0, so only y shifts: it counts from the caption's top, which
    // depends on the face shown when this is called.
    return (pixel - QPointF(captionRect().topLeft())) * kTwipsPerPixel;
}

void ctrl_SkinableButton::showMouseOver(int button, int shift, QPointF twips) {
    // With the Enabled property off, neither the face nor MouseMove changes; a release still goes
    // on to MouseUp and Click.
    if (!enabled_) {
        return;
    }
    drawFace(Face::MouseOver);
    captionColour_ = toQColor(foreColor_);
    emit MouseMove(button, shift, twips.x(), twips.y());
}

void ctrl_SkinableButton::mouseMoveEvent(QMouseEvent* event) {
    // Moves below the 24-pixel face, over the caption, or while pressed emit no MouseMove. The
    // reported point counts from the control's corner, not from the caption's.
    const bool overFace = event->position().y() < kFaceHeight;
    if (overFace && !pressed_ && !captionRect().contains(event->position().toPoint())) {
        showMouseOver(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                      event->position() * kTwipsPerPixel);
    }
}

void ctrl_SkinableButton::mousePressEvent(QMouseEvent* event) {
    // Ignored presses go on to the parent. The Enabled property does not stop a press here; only a
    // design read with Enabled false does.
    if (event->button() != Qt::LeftButton || !captionEnabled_ ||
        !captionRect().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    // This is taken before drawFace, so the offset uses the caption top of the face shown at the
    // press.
    const QPointF at = twipsOnCaption(event->position());
    pressed_ = true;
    drawFace(Face::Pressed);
    captionColour_ = toQColor(foreColor_);
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void ctrl_SkinableButton::mouseReleaseEvent(QMouseEvent* event) {
    // Only a press on the caption reaches here with the left button: the release belongs to it,
    // wherever the pointer is now.
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    const int button = buttonCode(event->button());
    const int shift = shiftCode(event->modifiers());
    // This is taken while face_ is still pressed, so it uses the sunk caption top.
    const QPointF at = twipsOnCaption(event->position());
    // A release therefore emits MouseMove (when Enabled), then MouseUp, then Click, and leaves the
    // mouse-over face showing.
    showMouseOver(button, shift, at);
    emit MouseUp(button, shift, at.x(), at.y());
    emit Click();
}

void ctrl_SkinableButton::keyPressEvent(QKeyEvent* event) {
    // Ignored keys go to the parent widget.
    event->ignore();
}

void ctrl_SkinableButton::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
}

void ctrl_SkinableButton::resizeEvent(QResizeEvent*) {
    // drawnFace_ is as wide as the button was when it was drawn, so a resize redraws it at the new
    // width.
    Refresh();
}

}  // namespace tavro
