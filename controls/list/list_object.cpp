/*
 * Draws the list from three cached images: the top band, the body and the bottom band. DrawMenu
 * loads the skin picture and makes fresh cleared surfaces. Refresh resizes those surfaces, keeping
 * what is already drawn, and draws the bands again with the other tile column. Items keep their
 * text top in 64-bit twips, which scroll shifts; pixel rectangles are derived through toPixels on
 * demand. paintEvent lays the body, the item texts and the bar inside a clip to the body, then
 * draws both bands over everything. Adding an item and scrolling tell accessibility clients that
 * the children changed.
 */
#include "controls/list/list_object.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "controls/list/list_accessible.h"
#include "controls/list/list_bands.h"
#include "controls/list/list_layout.h"
#include "controls/skin/fonts.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

using list::Band;
using list::kBandHeight;
using list::kSlotTwips;
using list::kTextFlags;
using list::kTextHeightTwips;
using list::kTextOffsetTwips;
using list::toPixels;

const QString kPictureName = QStringLiteral("/img_ListObject.bmp");

}  // namespace

ctrl_ListObject::ctrl_ListObject(QWidget* parent)
    : QWidget(parent), skinPath_(defaultSkinPath()), barTextColour_(toQColor(mouseMoveColor_)) {
    setFont(captionFont());
    // With tracking on, mouse moves arrive even with no button held, which the bar needs to follow
    // the pointer.
    setMouseTracking(true);
    list::installAccessibility();
}

void ctrl_ListObject::ReadProperties(const PropertyBag& design) {
    skinPath_ = design.ReadProperty(QStringLiteral("SkinPath"), defaultSkinPath()).toString();
    // Drawing comes between SkinPath and the colours. If DrawMenu throws SkinError, the three
    // colour properties that follow are not read.
    DrawMenu();
    foreColor_ = design.ReadProperty(QStringLiteral("ForeColor"), kBlack).value<ColourValue>();
    // Set directly rather than through setForeColor, so after a load the items take ForeColor even
    // when the list has none yet.
    itemColour_ = foreColor_;
    update();
    mouseMoveColor_ =
        design.ReadProperty(QStringLiteral("MouseMoveColor"), kBlack).value<ColourValue>();
    barTextColour_ = toQColor(mouseMoveColor_);
    mouseDownColor_ =
        design.ReadProperty(QStringLiteral("MouseDownColor"), kBlack).value<ColourValue>();
}

void ctrl_ListObject::WriteProperties(PropertyBag& design) const {
    const QVariant black = QVariant::fromValue(kBlack);
    // Each default passed here is what the writer compares against, matching the defaults
    // ReadProperty uses in ReadProperties.
    design.WriteProperty(QStringLiteral("SkinPath"), skinPath_, defaultSkinPath());
    design.WriteProperty(QStringLiteral("ForeColor"), QVariant::fromValue(foreColor_), black);
    design.WriteProperty(QStringLiteral("MouseMoveColor"), QVariant::fromValue(mouseMoveColor_),
                         black);
    design.WriteProperty(QStringLiteral("MouseDownColor"), QVariant::fromValue(mouseDownColor_),
                         black);
}

void ctrl_ListObject::DrawMenu() {
    skinPicture_ = loadSkinPicture(skinPath_, kPictureName, list::kPictureSize);
    const QColor clear = palette().color(QPalette::Window);
    topBand_ = list::clearedSurface({width(), kBandHeight}, clear);
    bottomBand_ = list::clearedSurface({width(), kBandHeight}, clear);
    // The body is the list's height less both bands; for example, a 100-pixel list gets a body 52
    // pixels high.
    body_ = list::clearedSurface(viewportRect().size(), clear);
    drawBands(Tiles::Fresh);
}

void ctrl_ListObject::Refresh() {
    if (skinPicture_.isNull()) {
        return;  // nothing to draw from before the first DrawMenu
    }
    const QColor clear = palette().color(QPalette::Window);
    // resizedSurface keeps the old drawing wherever it still fits, and drawBands then paints over
    // every band.
    topBand_ = list::resizedSurface(topBand_, {width(), kBandHeight}, clear);
    bottomBand_ = list::resizedSurface(bottomBand_, {width(), kBandHeight}, clear);
    body_ = list::resizedSurface(body_, viewportRect().size(), clear);
    drawBands(Tiles::Refreshed);
}

void ctrl_ListObject::drawBands(Tiles tiles) {
    // Fresh tiles come from column 23, refreshed ones from column 20.
    const int tileX = tiles == Tiles::Refreshed ? list::kRefreshedTileX : list::kFreshTileX;
    list::drawBand(topBand_, 0, Band::Top, tileX, skinPicture_);
    list::drawBand(bottomBand_, 0, Band::Bottom, tileX, skinPicture_);
    // The last band may reach below the body; the body clips it.
    for (int y = 0; y < body_.height(); y += kBandHeight) {
        list::drawBand(body_, y, Band::Body, tileX, skinPicture_);
    }
    update();
}

void ctrl_ListObject::AddItem(const QString& text) {
    const auto index = static_cast<std::int64_t>(items_.size());
    // The top depends only on the index. The third item (index 2) starts at 2 x 360 + 75 = 795
    // twips, even if the other items have since scrolled away from their slots.
    items_.push_back({text, index * kSlotTwips + kTextOffsetTwips});
    update();
    notifyAccessibility();
}

// The items share the colour of the first item label, which also serves as the template of
// every label added later; a new colour recolours the labels that exist, so with none it is
// kept only as the property's value.
void ctrl_ListObject::setForeColor(ColourValue colour) {
    foreColor_ = colour;
    if (!items_.empty()) {
        itemColour_ = colour;
    }
    update();
}

QString ctrl_ListObject::ItemText(int index) const {
    // at() throws std::out_of_range for an index outside the items.
    return items_.at(static_cast<std::size_t>(index)).text;
}

std::int64_t ctrl_ListObject::ItemTop(int index) const {
    return items_.at(static_cast<std::size_t>(index)).top;
}

QRect ctrl_ListObject::viewportRect() const {
    // Clamped at zero so that a list shorter than its two bands gets an empty body rather than a
    // negative height.
    return {0, kBandHeight, width(), std::max(0, height() - 2 * kBandHeight)};
}

QRect ctrl_ListObject::itemRect(int index) const {
    // toPixels clamps, so an item scrolled very far away cannot overflow int. With 360 twips to a
    // 24-pixel band, 795 twips is 53 pixels, so the rectangle's top is 77.
    const int top = kBandHeight + toPixels(ItemTop(index));
    return {0, top, width(), twipsToPixels(kTextHeightTwips)};
}

QRect ctrl_ListObject::barRect() const {
    const int top = kBandHeight + toPixels(barTop_);
    // The width is the drawn bar's own width, not the list's.
    return {0, top, bar_.width(), kBandHeight};
}

QRect ctrl_ListObject::barLabelRect() const {
    // The bar's label sits at the same offset inside the bar as an item's text sits inside its
    // slot.
    const QRect bar = barRect();
    return {0, bar.top() + twipsToPixels(kTextOffsetTwips), bar.width(),
            twipsToPixels(kTextHeightTwips)};
}

void ctrl_ListObject::scroll(int places) {
    for (Item& item : items_) {
        // The multiplication is done in 64 bits, so repeated scrolling cannot overflow. Each place
        // is one 360-twip slot, and a negative count moves the items up.
        item.top += static_cast<std::int64_t>(places) * kSlotTwips;
    }
    // The bar is hidden because, after the items move, it no longer lies over the item it was
    // drawn for.
    barShown_ = false;
    update();
    notifyAccessibility();
}

void ctrl_ListObject::notifyAccessibility() {
    // The event is built only while an accessibility client is active. ObjectReorder tells the
    // client to read the children again.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void ctrl_ListObject::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    // The clip keeps the body, the item texts and the bar from drawing over the bands. The bands
    // are drawn last, without the clip, so they always cover those three.
    painter.setClipRect(viewportRect());
    painter.drawImage(viewportRect().topLeft(), body_);
    paintItems(painter);
    if (barShown_) {
        paintBar(painter);
    }
    painter.setClipping(false);
    painter.drawImage(0, 0, topBand_);
    painter.drawImage(0, height() - kBandHeight, bottomBand_);
}

void ctrl_ListObject::paintItems(QPainter& painter) const {
    // One pen serves every item, since all items share a single colour.
    painter.setPen(toQColor(itemColour_));
    const QRect body = viewportRect();
    for (int i = 0; i < ItemCount(); ++i) {
        const QRect label = itemRect(i);
        // Items whose text lies wholly outside the body are skipped; the clip trims those that lie
        // partly inside.
        if (label.intersects(body)) {
            painter.drawText(label, kTextFlags, items_[static_cast<std::size_t>(i)].text);
        }
    }
}

void ctrl_ListObject::paintBar(QPainter& painter) const {
    painter.drawImage(barRect().topLeft(), bar_);
    painter.setPen(barTextColour_);
    // The bar always shows the text of hovered_, the item last pointed at.
    painter.drawText(barLabelRect(), kTextFlags, ItemText(hovered_));
}

// A list sized while hidden hears of its size only when first shown, after the bands for that
// size were drawn: that notice changes nothing.
void ctrl_ListObject::resizeEvent(QResizeEvent*) {
    // Refresh runs only when the cached top band's width or the body's size differs from what the
    // current size needs.
    const bool drawnAtThisSize =
        topBand_.width() == width() && body_.size() == viewportRect().size();
    if (!drawnAtThisSize) {
        Refresh();
    }
}

}  // namespace tavro
