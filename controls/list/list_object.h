#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "controls/skin/colour.h"
#include "controls/skin/property_bag.h"

namespace tavro {

// A vertical list of one-line text items on a background drawn from the skin's
// "img_ListObject.bmp": a top band with the up arrow, a body in which the items lie 24 pixels
// apart, and a bottom band with the down arrow. A bar drawn from the skin follows the pointer
// over the items and takes a pressed look when a button goes down on it. The list reports
// the item pointed at and the item clicked by index; it keeps no selection. Each click on an
// arrow moves every item by one slot, without bounds.
class ctrl_ListObject : public QWidget {
    Q_OBJECT

  public:
    explicit ctrl_ListObject(QWidget* parent = nullptr);

    // Takes the stored design, as the host window's load does: SkinPath, then the list is
    // drawn, then ForeColor, MouseMoveColor and MouseDownColor. Throws SkinError.
    void ReadProperties(const PropertyBag& design);
    // Stores the design, leaving out values equal to their defaults.
    void WriteProperties(PropertyBag& design) const;

    // Loads the picture from SkinPath and draws bands and body afresh; the name is older than
    // the list and draws no menu. When the picture cannot be used it throws SkinError and
    // nothing is drawn.
    void DrawMenu();
    // Draws bands and body again at the current size from the picture already loaded, with
    // middle tiles cut three columns further left. Runs on every resize.
    void Refresh();
    // Appends an item at slot index x 24 pixels of the body, whatever the list has been
    // scrolled by; there is no limit on the number of items.
    void AddItem(const QString& text);

    // Setting the folder redraws nothing; DrawMenu reads from it.
    [[nodiscard]] QString SkinPath() const { return skinPath_; }
    void setSkinPath(const QString& path) { skinPath_ = path; }
    // The text colour of the items; setting it recolours them at once.
    [[nodiscard]] ColourValue ForeColor() const { return foreColor_; }
    void setForeColor(ColourValue colour);
    // The text colour on the bar; a new value shows from the next time the bar moves.
    [[nodiscard]] ColourValue MouseMoveColor() const { return mouseMoveColor_; }
    void setMouseMoveColor(ColourValue colour) { mouseMoveColor_ = colour; }
    // The text colour on the pressed bar; a new value shows from the next press.
    [[nodiscard]] ColourValue MouseDownColor() const { return mouseDownColor_; }
    void setMouseDownColor(ColourValue colour) { mouseDownColor_ = colour; }

    [[nodiscard]] int ItemCount() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] QString ItemText(int index) const;
    // The top of the item's text, in twips from the top of the body; scrolling changes it.
    [[nodiscard]] std::int64_t ItemTop(int index) const;
    // Where the item's text lies, in the list's pixels; may lie outside the body, which clips.
    [[nodiscard]] QRect itemRect(int index) const;
    // The body, in the list's pixels: items show only inside it.
    [[nodiscard]] QRect viewportRect() const;

  signals:
    // The item under the bar was clicked with the left button.
    void ItemClick(int index);
    // The pointer moved onto the item's text. x and y are the pointer's position in it, in
    // twips; button and shift are the buttons held and the keyboard modifiers.
    void ItemMouseMove(int index, Qt::MouseButtons button, Qt::KeyboardModifiers shift, double x,
                       double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    enum class Tiles { Fresh, Refreshed };  // DrawMenu's tile column, Refresh's
    enum class Spot { None, MoveUp, MoveDown, Item, Bar, BarLabel };
    struct Hit {
        Spot spot = Spot::None;
        int index = -1;  // of the item, for Spot::Item
        bool operator==(const Hit&) const = default;
    };
    struct Item {
        QString text;
        std::int64_t top;  // twips from the top of the body
    };

    void drawBands(Tiles tiles);
    void highlight(int index, const QMouseEvent& event);
    void press();
    void scroll(int places);
    void notifyAccessibility();
    void paintItems(QPainter& painter) const;
    void paintBar(QPainter& painter) const;
    [[nodiscard]] Hit hitAt(QPointF point) const;
    [[nodiscard]] QRect barRect() const;
    [[nodiscard]] QRect barLabelRect() const;

    QString skinPath_;
    ColourValue foreColor_ = kBlack;
    ColourValue itemColour_ = kBlack;  // the first item label's colour, which new labels take
    ColourValue mouseMoveColor_ = kBlack;
    ColourValue mouseDownColor_ = kBlack;
    std::vector<Item> items_;
    int hovered_ = 0;  // the item last pointed at; the one a click on the bar reports

    QImage skinPicture_;  // the skin's bands
    QImage topBand_;      // the top band as drawn
    QImage body_;         // the body as drawn
    QImage bottomBand_;   // the bottom band as drawn
    QImage bar_;          // the bar as drawn
    bool barShown_ = false;
    std::int64_t barTop_ = 0;  // twips from the top of the body
    QColor barTextColour_;
    Hit captured_;  // where the buttons went down; it takes the moves and releases until all are up
    bool secondClick_ = false;  // the button went down for the second time of a double click
};

}  // namespace tavro
