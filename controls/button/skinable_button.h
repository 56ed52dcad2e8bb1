#pragma once

#include <QString>
#include <QWidget>

#include "controls/skin/colour.h"

namespace tavro {

// A push button with a normal, a mouse-over and a pressed face and a centred caption. It
// clicks on a left-button release after a left press on it; it has no keyboard handling.
// The faces are plain drawings until the skin painter draws them from the skin's bitmap.
class ctrl_SkinableButton : public QWidget {
    Q_OBJECT

  public:
    explicit ctrl_SkinableButton(QWidget* parent = nullptr);

    // Draws the normal face.
    void LoadSkin();
    // Returns to the normal face; the host calls it when the pointer has left the button.
    void Refresh();

    [[nodiscard]] QString SkinPath() const { return m_SkinPath; }
    void setSkinPath(const QString& path) { m_SkinPath = path; }
    [[nodiscard]] QString Caption() const { return m_Caption; }
    void setCaption(const QString& caption);
    [[nodiscard]] ColourValue ForeColor() const { return m_ForeColor; }
    void setForeColor(ColourValue colour) { m_ForeColor = colour; }

  signals:
    void Click();
    void MouseDown();
    void MouseMove();
    void MouseUp();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    enum class Face { Normal, MouseOver, Pressed };
    void draw(Face face);

    QString m_SkinPath;
    QString m_Caption = QStringLiteral("Caption");
    ColourValue m_ForeColor = kWhite;
    Face face_ = Face::Normal;
};

}  // namespace tavro
