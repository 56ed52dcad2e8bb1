#include "controls/menubar/pull_down_menu.h"

#include <QPainter>

#include "controls/menubar/menubar_accessible.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

// The hidden template caption the first caption is placed after.
constexpr int kTemplateLeft = -260;  // twips
constexpr int kTemplateWidth = 300;
constexpr int kCaptionGap = 75;
constexpr int kCaptionPadding = 150;  // added to the width of the text

constexpr int kHoverTop = 45;  // twips
constexpr int kHoverHeight = 260;
constexpr int kHoverMargin = 15;  // on either side of the caption
constexpr int kBorderHeight = 360;

// A 1-pixel outline along the inside of `r`.
void drawOutline(QPainter& painter, const QRect& r) {
    if (r.width() > 0 && r.height() > 0) {
        painter.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    }
}

}  // namespace

ctrl_PullDownMenu::ctrl_PullDownMenu(QWidget* parent)
    : QWidget(parent), outline_(toQColor(m_ForeColor)), background_(toQColor(m_BackColor)) {
    installMenuBarAccessibility();
}

void ctrl_PullDownMenu::ReadProperties(const PropertyBag& design) {
    m_ForeColor = design.ReadProperty(QStringLiteral("ForeColor"), kBlack).value<ColourValue>();
    outline_ = toQColor(m_ForeColor);
    m_BackColor = design.ReadProperty(QStringLiteral("BackColor"), kBlack).value<ColourValue>();
    background_ = toQColor(m_BackColor);
    m_HideBorder = design.ReadProperty(QStringLiteral("HideBorder"), false).toBool();
    borderShown_ = !m_HideBorder;
    update();
}

void ctrl_PullDownMenu::WriteProperties(PropertyBag& design) const {
    design.WriteProperty(QStringLiteral("ForeColor"), QVariant::fromValue(m_ForeColor),
                         QVariant::fromValue(kBlack));
    design.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(m_BackColor),
                         QVariant::fromValue(kBlack));
    design.WriteProperty(QStringLiteral("HideBorder"), m_HideBorder, false);
}

void ctrl_PullDownMenu::AddItem(const QString& caption) {
    const int previousLeft = lbl_Item_.isEmpty() ? kTemplateLeft : lbl_Item_.last()->Left();
    const int previousWidth = lbl_Item_.isEmpty() ? kTemplateWidth : lbl_Item_.last()->Width();
    auto* title = new MenuTitle(caption, outline_, this);
    title->place(previousLeft + previousWidth + kCaptionGap,
                 fontMetrics().horizontalAdvance(caption) * kTwipsPerPixel + kCaptionPadding);
    lbl_Item_.append(title);
    const int index = static_cast<int>(lbl_Item_.size());
    connect(title, &MenuTitle::moved, this, [this, index](int button, int shift, float x, float y) {
        hover(index, button, shift, x, y);
    });
    connect(title, &MenuTitle::clicked, this, [this, index] { click(index); });
    title->show();
}

void ctrl_PullDownMenu::Refresh() {
    background_ = toQColor(m_BackColor);
    outline_ = toQColor(m_ForeColor);
    for (MenuTitle* title : lbl_Item_) {
        title->setColour(outline_);
    }
    update();
}

void ctrl_PullDownMenu::hover(int index, int button, int shift, float x, float y) {
    emit ItemMouseMove(index, button, shift, x, y);
    frame(*lbl_Item_[index - 1]);
}

// A click that came without a move over the caption first (a touch, or a press from assistive
// technology) still frames it, so that the owner opens its menu under this caption.
void ctrl_PullDownMenu::click(int index) {
    frame(*lbl_Item_[index - 1]);
    emit ItemClick(index);
}

void ctrl_PullDownMenu::frame(const MenuTitle& title) {
    shp_MouseMove_ = QRect(title.Left() - kHoverMargin, kHoverTop, title.Width() + 2 * kHoverMargin,
                           kHoverHeight);
    pSelectionLeft = static_cast<float>(shp_MouseMove_->left());
    pSelectionBottom = static_cast<std::int16_t>(kHoverTop + kHoverHeight);
    update();
}

void ctrl_PullDownMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(outline_);
    const int widthTwips = width() * kTwipsPerPixel;
    if (borderShown_) {
        drawOutline(painter, twipsRect(0, 0, widthTwips, kBorderHeight));
    } else {
        const int y = twipsToPixels(height() * kTwipsPerPixel - kTwipsPerPixel);
        painter.drawLine(0, y, twipsToPixels(widthTwips) - 1, y);
    }
    if (shp_MouseMove_) {
        drawOutline(painter, twipsRect(shp_MouseMove_->x(), shp_MouseMove_->y(),
                                       shp_MouseMove_->width(), shp_MouseMove_->height()));
    }
}

}  // namespace tavro
