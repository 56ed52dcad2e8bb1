/*
 * Lays the captions out from left to right in twips and turns their pointer reports into the bar's
 * own signals. Each caption's moved and clicked signals reach hover and click through lambdas that
 * hold its number, counted from 1. Both put the hover frame around that caption, and paintEvent
 * draws the background, the border or bottom line, and the frame. The design colours and the
 * on-screen colours are kept apart: ReadProperties and Refresh copy one into the other, and the
 * setters do not.
 */
#include "controls/menubar/pull_down_menu.h"

#include <QPainter>

#include "controls/menubar/menubar_accessible.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

// The hidden template caption the first caption is placed after.
constexpr int kTemplateLeft = -260;  // twips
// With these values the first caption starts at -260 + 300 + 75 = 115 twips, and each later
// caption starts 75 twips after the right edge of the one before it.
constexpr int kTemplateWidth = 300;
constexpr int kCaptionGap = 75;
constexpr int kCaptionPadding = 150;  // added to the width of the text

constexpr int kHoverTop = 45;  // twips
constexpr int kHoverHeight = 260;
// A caption at Left 115 with Width 600 gets a frame from 100 to 730 twips across and from 45 to
// 305 twips down.
constexpr int kHoverMargin = 15;  // on either side of the caption
constexpr int kBorderHeight = 360;

// A 1-pixel outline along the inside of `r`.
void drawOutline(QPainter& painter, const QRect& r) {
    if (r.width() > 0 && r.height() > 0) {
        // With a 1-pixel pen, a rectangle drawn w - 1 wide covers w columns, so the outline stays
        // inside r; an empty r draws nothing.
        painter.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    }
}

}  // namespace

ctrl_PullDownMenu::ctrl_PullDownMenu(QWidget* parent)
    : QWidget(parent), outline_(toQColor(foreColor_)), background_(toQColor(backColor_)) {
    installMenuBarAccessibility();
}

void ctrl_PullDownMenu::ReadProperties(const PropertyBag& design) {
    foreColor_ = design.ReadProperty(QStringLiteral("ForeColor"), kBlack).value<ColourValue>();
    outline_ = toQColor(foreColor_);
    backColor_ = design.ReadProperty(QStringLiteral("BackColor"), kBlack).value<ColourValue>();
    background_ = toQColor(backColor_);
    hideBorder_ = design.ReadProperty(QStringLiteral("HideBorder"), false).toBool();
    borderShown_ = !hideBorder_;
    update();
}

void ctrl_PullDownMenu::WriteProperties(PropertyBag& design) const {
    design.WriteProperty(QStringLiteral("ForeColor"), QVariant::fromValue(foreColor_),
                         QVariant::fromValue(kBlack));
    design.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(backColor_),
                         QVariant::fromValue(kBlack));
    design.WriteProperty(QStringLiteral("HideBorder"), hideBorder_, false);
}

void ctrl_PullDownMenu::AddItem(const QString& caption) {
    const int previousLeft = titles_.isEmpty() ? kTemplateLeft : titles_.last()->Left();
    const int previousWidth = titles_.isEmpty() ? kTemplateWidth : titles_.last()->Width();
    auto* title = new MenuTitle(caption, outline_, this);
    title->place(previousLeft + previousWidth + kCaptionGap,
                 fontMetrics().horizontalAdvance(caption) * kTwipsPerPixel + kCaptionPadding);
    titles_.append(title);
    // The index is taken after the append, so the first caption is number 1; the lambdas below
    // keep this number, not a pointer.
    const int index = static_cast<int>(titles_.size());
    connect(title, &MenuTitle::moved, this, [this, index](int button, int shift, float x, float y) {
        hover(index, button, shift, x, y);
    });
    connect(title, &MenuTitle::clicked, this, [this, index] { click(index); });
    title->show();
}

void ctrl_PullDownMenu::Refresh() {
    background_ = toQColor(backColor_);
    outline_ = toQColor(foreColor_);
    for (MenuTitle* title : titles_) {
        title->setColour(outline_);
    }
    update();
}

void ctrl_PullDownMenu::hover(int index, int button, int shift, float x, float y) {
    emit ItemMouseMove(index, button, shift, x, y);
    // Caption numbers start at 1, so caption index is element index - 1; the signal goes out
    // before the frame moves.
    frame(*titles_[index - 1]);
}

// A click that came without a move over the caption first (a touch, or a press from assistive
// technology) still frames it, so that the owner opens its menu under this caption.
void ctrl_PullDownMenu::click(int index) {
    frame(*titles_[index - 1]);
    emit ItemClick(index);
}

void ctrl_PullDownMenu::frame(const MenuTitle& title) {
    hoverFrame_ = QRect(title.Left() - kHoverMargin, kHoverTop, title.Width() + 2 * kHoverMargin,
                        kHoverHeight);
    update();
}

float ctrl_PullDownMenu::pSelectionLeft() const {
    return hoverFrame_ ? static_cast<float>(hoverFrame_->left()) : 0.0f;
}

std::int16_t ctrl_PullDownMenu::pSelectionBottom() const {
    // The bottom is top plus height, 45 + 260 = 305 twips for every caption, because the frame's
    // top and height are fixed.
    return hoverFrame_ ? static_cast<std::int16_t>(hoverFrame_->top() + hoverFrame_->height())
                       : std::int16_t{0};
}

void ctrl_PullDownMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(outline_);
    const int widthTwips = width() * kTwipsPerPixel;
    if (borderShown_) {
        // The border is 360 twips high whatever the control's own height is.
        drawOutline(painter, twipsRect(0, 0, widthTwips, kBorderHeight));
    } else {
        const int y = twipsToPixels(height() * kTwipsPerPixel - kTwipsPerPixel);
        painter.drawLine(0, y, twipsToPixels(widthTwips) - 1, y);
    }
    if (hoverFrame_) {
        drawOutline(painter, twipsRect(hoverFrame_->x(), hoverFrame_->y(), hoverFrame_->width(),
                                       hoverFrame_->height()));
    }
}

}  // namespace tavro
