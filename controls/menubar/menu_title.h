#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tavro {

// One caption of the menu bar: its text, centred at the top of a transparent label, in a colour
// of its own. It places itself from its Left and Width in twips and reports the pointer over it.
class MenuTitle : public QWidget {
    Q_OBJECT

  public:
    MenuTitle(const QString& caption, const QColor& colour, QWidget* bar);

    [[nodiscard]] QString Caption() const { return caption_; }
    [[nodiscard]] int Left() const { return left_; }    // twips
    [[nodiscard]] int Width() const { return width_; }  // twips
    void place(int left, int width);                    // twips

    [[nodiscard]] QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

    // Clicks the caption as a left click on it would.
    void press() { emit clicked(); }

  signals:
    // The pointer moved over the caption: the buttons held and the shift keys down (1 left or
    // Shift, 2 right or Ctrl, 4 middle or Alt) and the position in twips from the label's corner.
    void moved(int button, int shift, float x, float y);
    // The left button went down and came up on the caption.
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString caption_;
    QColor colour_;
    int left_ = 0;
    int width_ = 0;
    bool leftDown_ = false;
};

}  // namespace tavro
