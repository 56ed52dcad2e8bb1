#include "controls/shape/transparent_form.h"

#include <QFile>
#include <QRegion>
#include <vector>

#include "controls/shape/outline_overlay.h"
#include "controls/shape/polygon_geometry.h"

namespace tavro {
namespace {

// The window region of a polygon, within a window of `size`. The toolkit takes an empty mask
// for none, so a polygon that encloses no pixel of the window is given as a pixel outside it.
QRegion polygonRegion(const std::vector<OutlinePoint>& points, QSize size) {
    const std::vector<PixelRect> pixels = windingFill(points, size.width(), size.height());
    if (pixels.empty()) {
        return QRegion(-1, -1, 1, 1);
    }
    std::vector<QRect> rects;
    rects.reserve(pixels.size());
    for (const PixelRect& r : pixels) {
        rects.emplace_back(r.x, r.y, r.width, r.height);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

void removeOutline(const QWidget& window) {
    delete OutlineOverlay::of(window);
}

}  // namespace

ctrl_TransparetForm::ctrl_TransparetForm(QObject* parent) : QObject(parent) {}

void ctrl_TransparetForm::ShapeForm(QWidget& m_Form, const QString& m_SkinPath, bool m_Active) {
    if (!m_Active) {
        removeOutline(m_Form);
        m_Form.clearMask();
        return;
    }
    const QString path = m_SkinPath + QString::fromLatin1(kOutlineFileName);
    std::vector<OutlinePoint> points = readOutline(QFile::encodeName(path).toStdString());
    m_Form.setMask(polygonRegion(points, m_Form.size()));
    removeOutline(m_Form);
    new OutlineOverlay(m_Form, std::move(points));
}

}  // namespace tavro
