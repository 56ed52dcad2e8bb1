#include "controls/panel/panel.h"

#include <QPainter>
#include <QResizeEvent>

#include "controls/skin/skin_painter.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

constexpr int kEdge = 10;  // pixels, 150 twips

StripPieces edgePieces(int sourceY, int piece, int tileX, int lastX) {
    return StripPieces{sourceY, kEdge, 0, piece, tileX, piece, lastX, piece, piece};
}

}  // namespace

ctrl_Panel::ctrl_Panel(QWidget* parent)
    : QWidget(parent), m_SkinPath(defaultSkinPath()), background_(toQColor(m_BackColor)) {}

void ctrl_Panel::ReadProperties(const PropertyBag& design) {
    m_SkinPath = design.ReadProperty(QStringLiteral("SkinPath"), defaultSkinPath()).toString();
    DrawPanel();
    m_BackColor = design.ReadProperty(QStringLiteral("BackColor"), kBlack).value<ColourValue>();
    background_ = toQColor(m_BackColor);
    surface_.fill(background_);
    drawFrame(Pieces::Wide);
}

void ctrl_Panel::WriteProperties(PropertyBag& design) const {
    design.WriteProperty(QStringLiteral("SkinPath"), m_SkinPath, defaultSkinPath());
    design.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(m_BackColor),
                         QVariant::fromValue(kBlack));
}

void ctrl_Panel::DrawPanel() {
    pic_Source_ = loadSkinPicture(m_SkinPath, QStringLiteral("/img_Panel.bmp"), QSize(73, 75));
    surface_ = QImage();  // a fresh surface, whatever was drawn before
    drawFrame(Pieces::Wide);
}

void ctrl_Panel::Refresh() {
    if (!pic_Source_.isNull()) {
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
    const int piece = wide ? 20 : 10;
    const double widthPx = static_cast<double>(width());
    drawStrip(surface_, 0, widthPx, piece, pic_Source_,
              edgePieces(0, piece, piece, wide ? 53 : 63));
    QImage sides(kEdge, height() - 2 * kEdge > 0 ? height() - 2 * kEdge : 0, QImage::Format_RGB32);
    const int rows = tileCount(height(), kEdge);
    for (const auto& [x, sourceX] : {std::pair{0, 0}, std::pair{width() - kEdge, 63}}) {
        if (sides.isNull()) {
            break;
        }
        for (int i = 0; i <= rows; ++i) {
            copyPiece(sides, 0, kEdge * i, piece, kEdge, pic_Source_, sourceX, kEdge);
        }
        copyPiece(surface_, x, kEdge, sides.width(), sides.height(), sides, 0, 0);
    }
    QImage bottom(width(), kEdge, QImage::Format_RGB32);
    drawStrip(bottom, 0, widthPx, piece, pic_Source_, edgePieces(65, piece, piece, wide ? 53 : 63));
    copyPiece(surface_, 0, height() - kEdge, width(), kEdge, bottom, 0, 0);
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
