#pragma once

#include <QAbstractButton>
#include <QImage>

namespace tavro {

// One of the frame's caption buttons: a skin picture shown at its own size that clicks like a
// button and tells assistive technology which action it takes.
class CaptionButton : public QAbstractButton {
  public:
    CaptionButton(const QString& action, QWidget* parent);

    void setPicture(const QImage& picture);
    [[nodiscard]] const QImage& picture() const { return picture_; }

    QSize sizeHint() const override { return picture_.size(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace tavro
