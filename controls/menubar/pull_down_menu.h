#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "controls/menubar/menu_title.h"
#include "controls/skin/colour.h"
#include "controls/skin/property_bag.h"

namespace tavro {

// A one-line menu bar: text captions on a plain background, a frame around the caption the
// pointer last passed over, and a frame around the bar or, with HideBorder, a line along its
// bottom. It opens no menus itself: it reports the caption clicked (numbered from 1) and
// publishes the bottom-left corner of the hover frame, so that its owner can open a menu right
// under the caption. Captions are drawn in the toolkit's default user-interface font.
class ctrl_PullDownMenu : public QWidget {
    Q_OBJECT

  public:
    explicit ctrl_PullDownMenu(QWidget* parent = nullptr);

    // Takes the stored design, as the host window's load does: ForeColor colours the outlines,
    // BackColor the background, and HideBorder chooses the frame or the bottom line.
    void ReadProperties(const PropertyBag& design);
    // Stores the design, leaving out values equal to their defaults.
    void WriteProperties(PropertyBag& design) const;

    // Appends a caption right of the last one, 150 twips wider than its text and 75 twips
    // after it, in the colour the outlines have now.
    void AddItem(const QString& caption);
    // Shows BackColor and ForeColor on the background, the captions and the outlines.
    void Refresh();

    // Setting a property changes nothing on screen: Refresh shows the colours, and HideBorder
    // counts only when the control is next loaded from a stored design.
    [[nodiscard]] ColourValue ForeColor() const { return foreColor_; }
    void setForeColor(ColourValue colour) { foreColor_ = colour; }
    [[nodiscard]] ColourValue BackColor() const { return backColor_; }
    void setBackColor(ColourValue colour) { backColor_ = colour; }
    [[nodiscard]] bool HideBorder() const { return hideBorder_; }
    void setHideBorder(bool hide) { hideBorder_ = hide; }

    // Left edge of the hover frame, twips from the control's left edge; 0 until the first hover.
    [[nodiscard]] float pSelectionLeft() const;
    // Bottom edge of the hover frame, twips from the control's top edge; 0 until the first hover.
    [[nodiscard]] std::int16_t pSelectionBottom() const;

  signals:
    // A caption was clicked; `index` counts from 1 in the order the captions were added.
    void ItemClick(int index);
    // The pointer moved over caption `index`: the buttons held (1 left, 2 right, 4 middle), the
    // shift keys down (1 Shift, 2 Ctrl, 4 Alt) and the position in twips from its label's corner.
    void ItemMouseMove(int index, int button, int shift, float x, float y);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void hover(int index, int button, int shift, float x, float y);
    void click(int index);
    void frame(const MenuTitle& title);  // puts the hover frame around it

    ColourValue foreColor_ = kBlack;
    ColourValue backColor_ = kBlack;
    bool hideBorder_ = false;
    QList<MenuTitle*> titles_;  // caption i is element i - 1

    // What is on screen, which changes only on loading and Refresh.
    QColor outline_;
    QColor background_;
    bool borderShown_ = true;          // false: the bottom line instead
    std::optional<QRect> hoverFrame_;  // twips; none until the first hover
};

}  // namespace tavro
