#pragma once

#include <QPolygonF>
#include <QWidget>
#include <vector>

#include "controls/shape/outline_file.h"

namespace tavro {

// Paints a window's outline over everything the window holds: a transparent child that covers
// the window, keeps above the window's other children and lets the mouse through to them. The
// outline is a closed black line 2 pixels wide through the points, centred on the polygon's
// edges; the window's region keeps the inner half. The overlay cuts the window's region to the
// polygon when it is made and again whenever the window changes size, so that the window always
// shows as much of the polygon as it covers.
class OutlineOverlay : public QWidget {
    Q_OBJECT

  public:
    OutlineOverlay(QWidget& window, std::vector<OutlinePoint> points);

    // The outline that `window` paints, if any.
    [[nodiscard]] static OutlineOverlay* of(const QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void cutWindow();

    std::vector<OutlinePoint> points_;
    QPolygonF visible_;  // the outline cut to just beyond the overlay's rectangle
};

}  // namespace tavro
