#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "controls/skin/colour.h"
#include "controls/skin/property_bag.h"

namespace tavro {

// A frame ten pixels thick drawn from the skin's "img_Panel.bmp" around a plain background;
// windows place it behind controls to group them.
class ctrl_Panel : public QWidget {
    Q_OBJECT

  public:
    explicit ctrl_Panel(QWidget* parent = nullptr);

    // Takes the stored design, as the host window's load does: SkinPath, then the frame is
    // drawn, then BackColor becomes the background. Throws SkinError.
    void ReadProperties(const PropertyBag& design);
    // Stores the design, leaving out values equal to their defaults.
    void WriteProperties(PropertyBag& design) const;

    // Loads the frame from SkinPath and draws it afresh with the wide pieces. Throws SkinError.
    void DrawPanel();
    // Draws the frame again from the picture already loaded, with the narrow pieces.
    void Refresh();

    [[nodiscard]] QString SkinPath() const { return skinPath_; }
    void setSkinPath(const QString& path) { skinPath_ = path; }
    [[nodiscard]] ColourValue BackColor() const { return backColor_; }
    void setBackColor(ColourValue colour) { backColor_ = colour; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    enum class Pieces { Wide, Narrow };  // DrawPanel's 20-pixel pieces, Refresh's 10-pixel ones
    void drawFrame(Pieces pieces);

    QString skinPath_;
    ColourValue backColor_ = kBlack;
    QColor background_;  // taken when the panel is made; BackColor alone does not repaint it
    QImage skinPicture_;
    QImage surface_;  // the four edges as drawn, over the background
};

}  // namespace tavro
