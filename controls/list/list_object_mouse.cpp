// How the list answers the mouse: the bar follows the pointer over the items, a button pressed
// on the bar's text gives it the pressed look, a click there reports the item, and a click on
// an arrow scrolls by one item.

#include <QMouseEvent>
#include <cmath>

#include "controls/list/list_bands.h"
#include "controls/list/list_layout.h"
#include "controls/list/list_object.h"

namespace tavro {
namespace {

using list::Band;
using list::kBandHeight;
using list::kFreshTileX;

// The arrows' click areas lie over the left pieces of the top and bottom bands.
constexpr int kArrowWidth = list::kLeftPieceWidth;

QPoint pixelAt(QPointF point) {
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

}  // namespace

// The bar lies over the items and the later items over the earlier ones; the body clips them.
ctrl_ListObject::Hit ctrl_ListObject::hitAt(QPointF point) const {
    const QPoint p = pixelAt(point);
    if (QRect(0, height() - kBandHeight, kArrowWidth, kBandHeight).contains(p)) {
        return {Spot::MoveDown};
    }
    if (QRect(0, 0, kArrowWidth, kBandHeight).contains(p)) {
        return {Spot::MoveUp};
    }
    if (!viewportRect().contains(p)) {
        return {};
    }
    if (barShown_ && barRect().contains(p)) {
        return {barLabelRect().contains(p) ? Spot::BarLabel : Spot::Bar};
    }
    for (int i = ItemCount() - 1; i >= 0; --i) {
        if (itemRect(i).contains(p)) {
            return {Spot::Item, i};
        }
    }
    return {};
}

void ctrl_ListObject::highlight(int index, const QMouseEvent& event) {
    const QRect label = itemRect(index);
    const QPointF at = event.position() - QPointF(label.topLeft());
    emit ItemMouseMove(index, event.buttons(), event.modifiers(), at.x() * kTwipsPerPixel,
                       at.y() * kTwipsPerPixel);
    hovered_ = index;
    bar_ = list::clearedSurface({width(), kBandHeight}, palette().color(QPalette::Window));
    list::drawBand(bar_, 0, Band::Highlight, kFreshTileX, skinPicture_);
    barTop_ = ItemTop(index) - list::kTextOffsetTwips;  // the bar covers the item's slot
    barTextColour_ = toQColor(mouseMoveColor_);
    barShown_ = true;
    update();
}

void ctrl_ListObject::press() {
    bar_ = list::clearedSurface({width(), kBandHeight}, palette().color(QPalette::Window));
    barTextColour_ = toQColor(mouseDownColor_);
    list::drawBand(bar_, 0, Band::Pressed, kFreshTileX, skinPicture_);
    update();
}

void ctrl_ListObject::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton && captured_.spot != Spot::None) {
        // While a button is held, only what it went down on hears the moves.
        if (captured_.spot == Spot::Item) {
            highlight(captured_.index, *event);
        }
        return;
    }
    const Hit hit = hitAt(event->position());
    if (hit.spot == Spot::Item) {
        highlight(hit.index, *event);
    }
}

void ctrl_ListObject::mousePressEvent(QMouseEvent* event) {
    secondClick_ = false;
    if (event->buttons() == event->button()) {
        captured_ = hitAt(event->position());
    }
    if (captured_.spot == Spot::BarLabel) {
        press();
    }
}

// A click is the left button going down and coming up on the same spot.
void ctrl_ListObject::mouseReleaseEvent(QMouseEvent* event) {
    const Hit pressedOn = captured_;
    if (event->buttons() == Qt::NoButton) {
        captured_ = {};
    }
    if (event->button() != Qt::LeftButton || hitAt(event->position()) != pressedOn) {
        return;
    }
    switch (pressedOn.spot) {
        case Spot::MoveUp:
            scroll(1);
            break;
        case Spot::MoveDown:
            scroll(-1);
            break;
        case Spot::BarLabel:
            if (!secondClick_) {
                emit ItemClick(hovered_);
            }
            break;
        default:
            break;
    }
}

// The second press of a double click presses and scrolls like any other, but the item on the
// bar was reported by the first click already: the owner acts once on a double click.
void ctrl_ListObject::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    secondClick_ = true;
}

}  // namespace tavro
