#pragma once

#include <QString>
#include <QWidget>

namespace tavro {

// A framed panel drawn behind other controls. Until the skin painter draws it from the skin's
// bitmap, the frame is a plain bevel.
class ctrl_Panel : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    void DrawPanel() { update(); }

    [[nodiscard]] QString SkinPath() const { return m_SkinPath; }
    void setSkinPath(const QString& path) { m_SkinPath = path; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_SkinPath;
};

}  // namespace tavro
