#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace tavro {

// A picture box that keeps what is drawn on it: pieces are copied onto its backing image,
// and it repaints from that image. Given a picture, it takes the picture's size.
class SkinSurface : public QWidget {
  public:
    explicit SkinSurface(QWidget* parent);

    // Fills the backing image with the surface's background, at the surface's current size.
    void Cls();
    // Shows `picture` at the top-left corner and takes its size.
    void setPicture(const QImage& picture);
    // Resizes, keeping what is drawn where it stays inside.
    void setSurfaceSize(int width, int height);

    void setBackground(const QColor& colour) { background_ = colour; }

    // The backing image that pieces are copied onto; call update() after drawing.
    [[nodiscard]] QImage& image() { return image_; }
    [[nodiscard]] const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    QColor background_ = Qt::black;
};

}  // namespace tavro
