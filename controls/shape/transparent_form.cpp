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

void ctrl_TransparetForm::ShapeForm(QWidget& m_Form, const QString& m_SkinPath, bool m_Active) {
    if (!m_Active) {
        removeOutline(m_Form);
        m_Form.clearMask();
        return;
    }
    const QString path = m_SkinPath + QString::fromLatin1(kOutlineFileName);
    std::vector<OutlinePoint> points = readOutline(QFile::encodeName(path).toStdString());
    removeOutline(m_Form);
    new OutlineOverlay(m_Form, std::move(points));  // cuts the window to the polygon
}

}  // namespace tavro
