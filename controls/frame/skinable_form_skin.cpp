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
    m_Form = &host;
    host.installEventFilter(this);
    setGeometry(0, 0, host.width(), host.height());
    lower();  // the host's own controls lie over the frame's interior

    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, toQColor(m_BackColor));
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.setWindowTitle(m_Caption);

    for (SkinSurface* box : {pic_LeftCaption, pic_CenterCaption, pic_RightCaption, pic_LeftBorder,
                             pic_RightBorder, pic_DownBorder}) {
        box->setBackground(toQColor(m_BackColor));
        box->show();
    }
    img_Logo->hide();

    // Every picture is loaded before anything is drawn: a frame is drawn whole or not at all.
    iml_Skin = loadPictures();
    drawCaption(iml_Skin);
    placeCaptionButtons(iml_Skin);
    pic_Borders = iml_Skin[Borders];
    drawSideBorders();
    drawBottomBorder();

    QPalette captionPalette = lbl_Caption->palette();
    captionPalette.setColor(QPalette::WindowText, toQColor(m_CaptionColor));
    lbl_Caption->setPalette(captionPalette);
    lbl_Caption->move(lbl_Caption->x(), twipsToPixels(m_CaptionTop));
}

ctrl_SkinableForm::SkinPictures ctrl_SkinableForm::loadPictures() const {
    SkinPictures pictures;
    for (int i = 0; i < kPictureCount; ++i) {
        pictures[i] =
            loadSkinPicture(m_SkinPath, QLatin1String(kSkinFiles[i].name), kSkinFiles[i].minimum);
    }
    return pictures;
}

// The caption strip: the two ends at their own sizes and, between them, the first 50 columns of
// the middle picture repeated every 50 pixels. Each block copied to the right reads what the
// copy before it wrote, which is what repeats the pattern.
void ctrl_SkinableForm::drawCaption(const SkinPictures& pictures) {
    const int width = this->width();
    pic_LeftCaption->Cls();
    pic_LeftCaption->setPicture(pictures[LeftCaption]);
    pic_LeftCaption->move(0, 0);

    pic_RightCaption->Cls();
    pic_RightCaption->setPicture(pictures[RightCaption]);
    pic_RightCaption->move(width - pic_RightCaption->width(), 0);

    pic_CenterCaption->setPicture(pictures[CenterCaption]);
    pic_CenterCaption->move(pic_LeftCaption->width(), 0);
    const int centerWidth =
        std::max(0, width - pic_LeftCaption->width() - pic_RightCaption->width());
    pic_CenterCaption->setSurfaceSize(centerWidth, pic_CenterCaption->height());
    QImage& strip = pic_CenterCaption->image();
    const int blocks = tileCount(centerWidth, kCenterPatternStep);
    for (int i = 1; i <= blocks; ++i) {
        const QImage block = strip.copy(0, 0, 2 * kCenterPatternStep, kCaptionHeight);
        copyPiece(strip, {kCenterPatternStep * i, 0}, block, block.rect());
    }
    pic_CenterCaption->update();
    lbl_Caption->resize(centerWidth, lbl_Caption->height());
}

// From the right: close, then maximise or restore in one place when they are offered, then
// minimise, with no gaps between them.
void ctrl_SkinableForm::placeCaptionButtons(const SkinPictures& pictures) {
    img_CloseBtn->setPicture(pictures[Close]);
    img_RestoreBtn->setPicture(pictures[Restore]);
    img_MaximizeBtn->setPicture(pictures[Maximize]);
    img_MinimizeBtn->setPicture(pictures[Minimize]);
    const int right = pic_RightCaption->width() - twipsToPixels(kButtonMarginTwips);
    const int top = twipsToPixels(kButtonTopTwips);
    img_CloseBtn->move(right - img_CloseBtn->width(), top);
    img_RestoreBtn->move(right - img_RestoreBtn->width() - img_CloseBtn->width(), top);
    img_MaximizeBtn->move(right - img_MaximizeBtn->width() - img_CloseBtn->width(), top);
    img_MinimizeBtn->move(minimizeLeft(pic_RightCaption->width()), top);
}

// One count of ten-pixel tiles, taken from the left border's height, serves both sides.
void ctrl_SkinableForm::drawSideBorders() {
    const int height = this->height();
    pic_LeftBorder->setGeometry(0, pic_LeftCaption->height(), kBorder,
                                std::max(0, height - pic_LeftCaption->height()));
    pic_LeftBorder->Cls();
    pic_RightBorder->setGeometry(width() - kBorder, pic_RightCaption->height(), kBorder,
                                 std::max(0, height - pic_RightCaption->height()));
    pic_RightBorder->Cls();
    const int tiles = tileCount(height - pic_LeftCaption->height(), kBorder);
    for (int i = 0; i < tiles; ++i) {
        const QPoint at(0, kBorder * i);
        copyPiece(pic_LeftBorder->image(), at, pic_Borders, {kLeftBorderX, 0, kBorder, kBorder});
        copyPiece(pic_RightBorder->image(), at, pic_Borders, {kRightBorderX, 0, kBorder, kBorder});
    }
    pic_LeftBorder->update();
    pic_RightBorder->update();
}

// Tiles nine pixels apart across the whole width, one more than the count, then the corners.
void ctrl_SkinableForm::drawBottomBorder() {
    const int width = this->width();
    pic_DownBorder->setGeometry(0, height() - kBorder, width, kBorder);
    pic_DownBorder->Cls();
    QImage& border = pic_DownBorder->image();
    const int tiles = tileCount(width, kBottomTileWidth);
    for (int i = 0; i <= tiles; ++i) {
        copyPiece(border, {kBottomTileWidth * i, 0}, pic_Borders,
                  {kBottomTileX, 0, kBottomTileWidth, kBorder});
    }
    copyPiece(border, {0, 0}, pic_Borders, {kBottomLeftCornerX, 0, kBorder, kBorder});
    copyPiece(border, {roundHalfEven(width - kBorder), 0}, pic_Borders,
              {kBottomRightCornerX, 0, kBorder, kBorder});
    pic_DownBorder->update();
}

}  // namespace tavro
