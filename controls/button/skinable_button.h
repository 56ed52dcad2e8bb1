#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include "controls/skin/colour.h"
#include "controls/skin/property_bag.h"

namespace tavro {

// A push button drawn from the skin's "img_Buttons.bmp": a normal, a mouse-over and a pressed
// face, each a left piece, repeated middle tiles and a right piece, 24 pixels high, with a
// centred caption across it. It clicks when the left button, pressed on the caption, is
// released; it has no keyboard handling. The host calls Refresh when the pointer has left it,
// which the button cannot tell by itself.
class ctrl_SkinableButton : public QAbstractButton {
    Q_OBJECT

  public:
    explicit ctrl_SkinableButton(QWidget* parent = nullptr);

    // Takes the stored design, as the host window's load does: SkinPath, then the faces, then
    // Caption, ForeColor and Enabled. A stored Enabled of false greys the caption and takes
    // away presses and clicks for good; the Enabled property then rules the mouse-over face
    // only, as always. Throws SkinError.
    void ReadProperties(const PropertyBag& design);
    // Stores the design, leaving out values equal to their defaults.
    void WriteProperties(PropertyBag& design) const;

    // Loads the faces from SkinPath and draws the normal one. Throws SkinError.
    void LoadSkin();
    // Draws the normal face again and takes the caption colour from ForeColor.
    void Refresh();

    [[nodiscard]] QString SkinPath() const { return skinPath_; }
    void setSkinPath(const QString& path) { skinPath_ = path; }
    // A new caption is kept for the stored design; the face shows it once the design is read.
    [[nodiscard]] QString Caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    [[nodiscard]] ColourValue ForeColor() const { return foreColor_; }
    void setForeColor(ColourValue colour) { foreColor_ = colour; }
    // Whether the mouse-over face shows.
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void setEnabledProperty(bool enabled) { enabled_ = enabled; }

    QSize sizeHint() const override;

  signals:
    // The mouse events carry the buttons and shift keys (see mouse_state.h) and the pointer's
    // place in twips: on the caption for presses and releases, on the face for moves.
    void Click();
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    enum class Face { Normal, MouseOver, Pressed };

    void drawFace(Face face);
    void showMouseOver(int button, int shift, QPointF twips);
    // Where the caption lies: it takes the presses, and moves over it show no mouse-over face.
    [[nodiscard]] QRect captionRect() const;
    // Where `pixel`, a point on the control, lies on the caption, in twips.
    [[nodiscard]] QPointF twipsOnCaption(QPointF pixel) const;

    QString skinPath_;
    QString caption_;
    ColourValue foreColor_ = kWhite;
    bool enabled_ = true;
    bool captionEnabled_ = true;  // false when the stored design disabled the button
    QImage facesPicture_;         // the skin's faces
    QImage drawnFace_;            // the face as drawn
    Face face_ = Face::Normal;
    bool pressed_ = false;  // the left button went down on the caption
    QColor captionColour_;
};

}  // namespace tavro
