#include "controls/panel/panel.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "controls/skin/skin_painter.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

// The skin's picture: a top edge in its first ten rows, the side edges' tiles in the ten rows
// under it, the bottom edge in rows 65 to 74. Each edge starts with its left corner.
const QString kPictureName = QStringLiteral("/img_Panel.bmp");
constexpr QSize kPictureSize{73, 75};
constexpr int kEdge = 10;  // pixels, 150 twips: the frame's thickness
constexpr int kTopEdgeY = 0;
constexpr int kSideEdgeY = kEdge;
constexpr int kBottomEdgeY = 65;
constexpr int kLeftSideX = 0;
constexpr int kRightSideX = 63;

// An edge's pieces are as wide as the step between them: wide when the frame is drawn afresh,
// narrow on a refresh.
constexpr int kWidePiece = 20;         // pixels
constexpr int kNarrowPiece = 10;       // pixels
constexpr int kWideRightCornerX = 53;  // where the last piece starts
constexpr int kNarrowRightCornerX = 63;

StripPieces edgePieces(int sourceY, int piece, int rightCornerX) {
    return {.sourceY = sourceY,
            .height = kEdge,
            .firstX = 0,
            .firstWidth = piece,
            .tileX = piece,
            .tileWidth = piece,
            .lastX = rightCornerX,
            .lastWidth = piece,
            .step = piece};
}

}  // namespace

ctrl_Panel::ctrl_Panel(QWidget* parent)
    : QWidget(parent), skinPath_(defaultSkinPath()), background_(toQColor(backColor_)) {}

void ctrl_Panel::ReadProperties(const PropertyBag& design) {
    skinPath_ = design.ReadProperty(QStringLiteral("SkinPath"), defaultSkinPath()).toString();
    DrawPanel();
    backColor_ = design.ReadProperty(QStringLiteral("BackColor"), kBlack).value<ColourValue>();
    background_ = toQColor(backColor_);
    surface_.fill(background_);
    drawFrame(Pieces::Wide);
}

void ctrl_Panel::WriteProperties(PropertyBag& design) const {
    design.WriteProperty(QStringLiteral("SkinPath"), skinPath_, defaultSkinPath());
    design.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(backColor_),
                         QVariant::fromValue(kBlack));
}

void ctrl_Panel::DrawPanel() {
    skinPicture_ = loadSkinPicture(skinPath_, kPictureName, kPictureSize);
    surface_ = QImage();  // a fresh surface, whatever was drawn before
    drawFrame(Pieces::Wide);
}

void ctrl_Panel::Refresh() {
    if (!skinPicture_.isNull()) {
        drawFrame(Pieces::Narrow);
    }
}

// The top and bottom edges run the full width, corners included; the side edges fill the
// height between them, their pieces below it clipped. After a change of size the edges are
// drawn afresh on the background: the old ones would stand inside the new frame.
void ctrl_Panel::drawFrame(Pieces pieces) {
    if (surface_.size() != size()) {
        surface_ = QImage(size(), QImage::Format_RGB32);
        surface_.fill(background_);
    }
    if (surface_.isNull()) {
        return;  // no room for a frame
    }
    const bool wide = pieces == Pieces::Wide;
    const int piece = wide ? kWidePiece : kNarrowPiece;
    const int rightCornerX = wide ? kWideRightCornerX : kNarrowRightCornerX;
    const double widthPx = static_cast<double>(width());
    drawStrip(surface_, 0, widthPx, piece, skinPicture_,
              edgePieces(kTopEdgeY, piece, rightCornerX));
    QImage sides(kEdge, std::max(0, height() - 2 * kEdge), QImage::Format_RGB32);
    const int rows = tileCount(height(), kEdge);
    for (const auto& [x, sourceX] :
         {std::pair{0, kLeftSideX}, std::pair{width() - kEdge, kRightSideX}}) {
        if (sides.isNull()) {
            break;
        }
        for (int i = 0; i <= rows; ++i) {
            copyPiece(sides, {0, kEdge * i}, skinPicture_, {sourceX, kSideEdgeY, piece, kEdge});
        }
        copyPiece(surface_, {x, kEdge}, sides, sides.rect());
    }
    QImage bottom(width(), kEdge, QImage::Format_RGB32);
    drawStrip(bottom, 0, widthPx, piece, skinPicture_,
              edgePieces(kBottomEdgeY, piece, rightCornerX));
    copyPiece(surface_, {0, height() - kEdge}, bottom, bottom.rect());
    update();
}

void ctrl_Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (surface_.isNull()) {
        painter.fillRect(rect(), background_);
        return;
    }
    painter.drawImage(0, 0, surface_);
}

// A panel sized while hidden hears of its size only when first shown, after the frame for that
// size was drawn: that notice changes nothing.
void ctrl_Panel::resizeEvent(QResizeEvent* event) {
    if (event->size() != surface_.size()) {
        Refresh();
    }
}

}  // namespace tavro
