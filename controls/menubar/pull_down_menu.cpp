#include "controls/menubar/pull_down_menu.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/skin/units.h"

namespace tavro {
namespace {

constexpr int kCaptionWidth = 40;  // pixels
constexpr int kCaptionGap = 5;
constexpr int kFirstLeft = 8;
constexpr int kFrameTop = 3;
constexpr int kFrameHeight = 17;

}  // namespace

ctrl_PullDownMenu::ctrl_PullDownMenu(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void ctrl_PullDownMenu::AddItem(const QString& caption) {
    captions_.append(caption);
    update();
}

QRect ctrl_PullDownMenu::captionRect(int index) const {
    return {kFirstLeft + (index - 1) * (kCaptionWidth + kCaptionGap), kFrameTop, kCaptionWidth,
            kFrameHeight};
}

int ctrl_PullDownMenu::captionAt(QPoint point) const {
    for (int index = 1; index <= captions_.size(); ++index) {
        if (captionRect(index).contains(point)) {
            return index;
        }
    }
    return 0;
}

void ctrl_PullDownMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_BackColor));
    painter.setPen(toQColor(m_ForeColor));
    for (int index = 1; index <= captions_.size(); ++index) {
        painter.drawText(captionRect(index), Qt::AlignCenter, captions_[index - 1]);
    }
    if (hovered_ != 0) {
        painter.drawRect(captionRect(hovered_).adjusted(0, 0, -1, -1));
    }
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void ctrl_PullDownMenu::frame(int index) {
    hovered_ = index;
    const QRect frame = captionRect(index);
    pSelectionLeft = frame.left() * kTwipsPerPixel;
    pSelectionBottom = (frame.bottom() + 1) * kTwipsPerPixel;
    update();
}

void ctrl_PullDownMenu::mouseMoveEvent(QMouseEvent* event) {
    const int index = captionAt(event->position().toPoint());
    if (index != 0 && index != hovered_) {
        frame(index);
    }
}

void ctrl_PullDownMenu::mousePressEvent(QMouseEvent* event) {
    const int index = captionAt(event->position().toPoint());
    if (index != 0) {
        frame(index);
        emit ItemClick(index);
    }
}

void ctrl_PullDownMenu::leaveEvent(QEvent*) {
    hovered_ = 0;
    update();
}

}  // namespace tavro
