#include "controls/button/skinable_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavro {
namespace {

constexpr int kFaceHeight = 24;

QColor faceColour(bool hovered, bool pressed) {
    if (pressed) {
        return QColor(0x3A, 0x3A, 0x3C);
    }
    return hovered ? QColor(0x8A, 0x8C, 0x90) : QColor(0x6E, 0x70, 0x74);
}

}  // namespace

ctrl_SkinableButton::ctrl_SkinableButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setAccessibleName(m_Caption);
}

void ctrl_SkinableButton::setCaption(const QString& caption) {
    m_Caption = caption;
    setAccessibleName(caption);
    update();
}

void ctrl_SkinableButton::LoadSkin() {
    draw(Face::Normal);
}

void ctrl_SkinableButton::Refresh() {
    draw(Face::Normal);
}

void ctrl_SkinableButton::draw(Face face) {
    face_ = face;
    repaint();
}

void ctrl_SkinableButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect faceRect(0, 0, width(), kFaceHeight);
    painter.fillRect(faceRect, faceColour(face_ == Face::MouseOver, face_ == Face::Pressed));
    painter.setPen(QColor(0xC8, 0xCA, 0xCE));
    painter.drawRect(faceRect.adjusted(0, 0, -1, -1));
    painter.setPen(isEnabled() ? toQColor(m_ForeColor)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    const int drop = face_ == Face::Normal ? 0 : 1;
    painter.drawText(faceRect.translated(0, drop), Qt::AlignCenter, m_Caption);
}

void ctrl_SkinableButton::mouseMoveEvent(QMouseEvent*) {
    if (face_ != Face::Pressed && isEnabled()) {
        draw(Face::MouseOver);
        emit MouseMove();
    }
}

void ctrl_SkinableButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    draw(Face::Pressed);
    emit MouseDown();
}

void ctrl_SkinableButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    draw(Face::MouseOver);
    emit MouseMove();
    emit MouseUp();
    emit Click();
}

void ctrl_SkinableButton::resizeEvent(QResizeEvent*) {
    Refresh();
}

}  // namespace tavro
