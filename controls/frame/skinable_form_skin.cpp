#include <algorithm>

#include "controls/frame/frame_layout.h"
#include "controls/frame/skinable_form.h"
#include "controls/skin/skin_painter.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"

// Loading the skin and drawing every piece of the frame for the host's current size.

namespace tavro {
namespace {

using frame::kButtonMarginTwips;
using frame::kButtonTopTwips;

constexpr int kCaptionHeight = 48;  // pixels: the caption strip's
constexpr int kCenterPatternStep = 50;

// The borders' picture: five pieces of ten by ten pixels side by side, for the left border, the
// bottom-left corner, the bottom border's tile, the right border and the bottom-right corner.
constexpr int kBorder = 10;          // pixels: the side borders' width, the bottom border's height
constexpr int kBottomTileWidth = 9;  // the bottom tile's last source column is not read
constexpr int kLeftBorderX = 0;
constexpr int kBottomLeftCornerX = 10;
constexpr int kBottomTileX = 20;
constexpr int kRightBorderX = 30;
constexpr int kBottomRightCornerX = 40;
constexpr QSize kBordersSize{kBottomRightCornerX + kBorder, kBorder};

enum Picture {
    LeftCaption,
    CenterCaption,
    RightCaption,
    Close,
    Restore,
    Maximize,
    Minimize,
    Borders
};

struct SkinFile {
    const char* name;
    QSize minimum;  // the largest rectangle that is read from it
};

constexpr SkinFile kSkinFiles[] = {
    {"/img_Caption_Left.bmp", {}},
    {"/img_Caption_Center.bmp", {kCenterPatternStep, kCaptionHeight}},
    {"/img_Caption_Right.bmp", {}},
    {"/img_Button_Close.gif", {}},
    {"/img_Button_Restore.gif", {}},
    {"/img_Button_Maximize.gif", {}},
    {"/img_Button_Minimize.gif", {}},
    {"/img_Borders.bmp", kBordersSize},
};

}  // namespace

void ctrl_SkinableForm::LoadSkin(QWidget& host) {
    host_ = &host;
    host.installEventFilter(this);
    setGeometry(0, 0, host.width(), host.height());
    lower();  // the host's own controls lie over the frame's interior

    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, toQColor(backColor_));
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.setWindowTitle(caption_);

    for (SkinSurface* box :
         {leftCaption_, centerCaption_, rightCaption_, leftBorder_, rightBorder_, bottomBorder_}) {
        box->setBackground(toQColor(backColor_));
        box->show();
    }
    logo_->hide();

    // Every picture is loaded before anything is drawn: a frame is drawn whole or not at all.
    skinPictures_ = loadPictures();
    drawCaption(skinPictures_);
    placeCaptionButtons(skinPictures_);
    bordersPicture_ = skinPictures_[Borders];
    drawSideBorders();
    drawBottomBorder();

    QPalette captionPalette = captionLabel_->palette();
    captionPalette.setColor(QPalette::WindowText, toQColor(captionColor_));
    captionLabel_->setPalette(captionPalette);
    captionLabel_->move(captionLabel_->x(), twipsToPixels(captionTop_));
}

ctrl_SkinableForm::SkinPictures ctrl_SkinableForm::loadPictures() const {
    SkinPictures pictures;
    for (int i = 0; i < kPictureCount; ++i) {
        pictures[i] =
            loadSkinPicture(skinPath_, QLatin1String(kSkinFiles[i].name), kSkinFiles[i].minimum);
    }
    return pictures;
}

// The caption strip: the two ends at their own sizes and, between them, the first 50 columns of
// the middle picture repeated every 50 pixels. Each block copied to the right reads what the
// copy before it wrote, which is what repeats the pattern.
void ctrl_SkinableForm::drawCaption(const SkinPictures& pictures) {
    const int width = this->width();
    leftCaption_->Cls();
    leftCaption_->setPicture(pictures[LeftCaption]);
    leftCaption_->move(0, 0);

    rightCaption_->Cls();
    rightCaption_->setPicture(pictures[RightCaption]);
    rightCaption_->move(width - rightCaption_->width(), 0);

    centerCaption_->setPicture(pictures[CenterCaption]);
    centerCaption_->move(leftCaption_->width(), 0);
    const int centerWidth = std::max(0, width - leftCaption_->width() - rightCaption_->width());
    centerCaption_->setSurfaceSize(centerWidth, centerCaption_->height());
    QImage& strip = centerCaption_->image();
    const int blocks = tileCount(centerWidth, kCenterPatternStep);
    for (int i = 1; i <= blocks; ++i) {
        const QImage block = strip.copy(0, 0, 2 * kCenterPatternStep, kCaptionHeight);
        copyPiece(strip, {kCenterPatternStep * i, 0}, block, block.rect());
    }
    centerCaption_->update();
    captionLabel_->resize(centerWidth, captionLabel_->height());
}

// From the right: close, then maximise or restore in one place when they are offered, then
// minimise, with no gaps between them.
void ctrl_SkinableForm::placeCaptionButtons(const SkinPictures& pictures) {
    closeButton_->setPicture(pictures[Close]);
    restoreButton_->setPicture(pictures[Restore]);
    maximizeButton_->setPicture(pictures[Maximize]);
    minimizeButton_->setPicture(pictures[Minimize]);
    const int right = rightCaption_->width() - twipsToPixels(kButtonMarginTwips);
    const int top = twipsToPixels(kButtonTopTwips);
    closeButton_->move(right - closeButton_->width(), top);
    restoreButton_->move(right - restoreButton_->width() - closeButton_->width(), top);
    maximizeButton_->move(right - maximizeButton_->width() - closeButton_->width(), top);
    minimizeButton_->move(minimizeLeft(rightCaption_->width()), top);
}

// One count of ten-pixel tiles, taken from the left border's height, serves both sides.
void ctrl_SkinableForm::drawSideBorders() {
    const int height = this->height();
    leftBorder_->setGeometry(0, leftCaption_->height(), kBorder,
                             std::max(0, height - leftCaption_->height()));
    leftBorder_->Cls();
    rightBorder_->setGeometry(width() - kBorder, rightCaption_->height(), kBorder,
                              std::max(0, height - rightCaption_->height()));
    rightBorder_->Cls();
    const int tiles = tileCount(height - leftCaption_->height(), kBorder);
    for (int i = 0; i < tiles; ++i) {
        const QPoint at(0, kBorder * i);
        copyPiece(leftBorder_->image(), at, bordersPicture_, {kLeftBorderX, 0, kBorder, kBorder});
        copyPiece(rightBorder_->image(), at, bordersPicture_, {kRightBorderX, 0, kBorder, kBorder});
    }
    leftBorder_->update();
    rightBorder_->update();
}

// Tiles nine pixels apart across the whole width, one more than the count, then the corners.
void ctrl_SkinableForm::drawBottomBorder() {
    const int width = this->width();
    bottomBorder_->setGeometry(0, height() - kBorder, width, kBorder);
    bottomBorder_->Cls();
    QImage& border = bottomBorder_->image();
    const int tiles = tileCount(width, kBottomTileWidth);
    for (int i = 0; i <= tiles; ++i) {
        copyPiece(border, {kBottomTileWidth * i, 0}, bordersPicture_,
                  {kBottomTileX, 0, kBottomTileWidth, kBorder});
    }
    copyPiece(border, {0, 0}, bordersPicture_, {kBottomLeftCornerX, 0, kBorder, kBorder});
    copyPiece(border, {roundHalfEven(width - kBorder), 0}, bordersPicture_,
              {kBottomRightCornerX, 0, kBorder, kBorder});
    bottomBorder_->update();
}

}  // namespace tavro
