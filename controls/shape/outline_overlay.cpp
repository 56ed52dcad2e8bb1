#include "controls/shape/outline_overlay.h"

#include <QChildEvent>
#include <QPainter>
#include <QTimer>

#include "controls/shape/polygon_geometry.h"
#include "controls/shape/window_region.h"

namespace tavro {
namespace {

const QString kOverlayName = QStringLiteral("shp_Outline");
constexpr int kPenWidth = 2;
// Parts of the outline beyond this distance from the window cannot show; they are cut off so
// that far-off points never reach the painter.
constexpr double kMargin = 2 * kPenWidth;

}  // namespace

OutlineOverlay::OutlineOverlay(QWidget& window, std::vector<OutlinePoint> points)
    : QWidget(&window), points_(std::move(points)) {
    setObjectName(kOverlayName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    cutWindow();
    setGeometry(window.rect());
    window.installEventFilter(this);
    raise();
    show();
}

void OutlineOverlay::cutWindow() {
    parentWidget()->setMask(polygonRegion(points_, parentWidget()->size()));
}

OutlineOverlay* OutlineOverlay::of(const QWidget& window) {
    return window.findChild<OutlineOverlay*>(kOverlayName, Qt::FindDirectChildrenOnly);
}

bool OutlineOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Resize) {
            cutWindow();
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded &&
                   static_cast<QChildEvent*>(event)->child() != this) {
            // The new child is not a widget yet; it takes its place among its siblings later.
            QTimer::singleShot(0, this, &QWidget::raise);
        }
    }
    return false;
}

void OutlineOverlay::resizeEvent(QResizeEvent*) {
    const std::vector<PointF> cut =
        clipPolygon(points_, -kMargin, -kMargin, width() + kMargin, height() + kMargin);
    visible_.clear();
    visible_.reserve(static_cast<qsizetype>(cut.size()));
    for (const PointF& point : cut) {
        visible_.append(QPointF(point.x, point.y));
    }
}

void OutlineOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(visible_);
}

}  // namespace tavro
