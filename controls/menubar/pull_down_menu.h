#pragma once

#include <QStringList>
#include <QWidget>

#include "controls/skin/colour.h"

namespace tavro {

// A one-line menu bar of captions. It opens no menus itself: it reports the caption clicked
// (numbered from 1) and publishes where the framed caption ends, so that its owner can open
// a menu right under it.
class ctrl_PullDownMenu : public QWidget {
    Q_OBJECT

  public:
    explicit ctrl_PullDownMenu(QWidget* parent = nullptr);

    void AddItem(const QString& caption);
    void Refresh() { update(); }

    void setForeColor(ColourValue colour) { m_ForeColor = colour; }
    void setBackColor(ColourValue colour) { m_BackColor = colour; }

    // Left and bottom edges of the last framed caption, in twips from the control's corner.
    double pSelectionLeft = 0;
    int pSelectionBottom = 0;

  signals:
    void ItemClick(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    [[nodiscard]] QRect captionRect(int index) const;  // index from 1
    [[nodiscard]] int captionAt(QPoint point) const;   // 0: none
    void frame(int index);                             // draws the hover frame around it

    QStringList captions_;
    ColourValue m_ForeColor = kWhite;
    ColourValue m_BackColor = kTitaniumGrey;
    int hovered_ = 0;
};

}  // namespace tavro
