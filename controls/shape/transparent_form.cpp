/*
 * Carries out ShapeForm: it either clears the window's mask and removes its outline child, or
 * reads the outline file and puts a new outline child in place of any earlier one.
 */
#include "controls/shape/transparent_form.h"

#include <QFile>
#include <vector>

#include "controls/shape/outline_overlay.h"

namespace tavro {
namespace {

void removeOutline(const QWidget& window) {
    delete OutlineOverlay::of(window);
}

}  // namespace

ctrl_TransparetForm::ctrl_TransparetForm(QObject* parent) : QObject(parent) {}

void ctrl_TransparetForm::ShapeForm(QWidget& window, const QString& skinPath, FormShape shape) {
    if (shape == FormShape::WholeRectangle) {
        removeOutline(window);
        window.clearMask();
        return;
    }
    const QString path = skinPath + QString::fromLatin1(kOutlineFileName);
    // Read before the old outline is removed, so that a ShapeError leaves the window's outline and
    // mask as they were.
    std::vector<OutlinePoint> points = readOutline(QFile::encodeName(path).toStdString());
    removeOutline(window);
    new OutlineOverlay(window, std::move(points));  // cuts the window to the polygon
}

}  // namespace tavro
