#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include "controls/shape/outline_file.h"

namespace tavro {

// What ShapeForm gives the window.
enum class FormShape {
    WholeRectangle,  // the window's whole rectangle, without outline
    SkinPolygon,     // the polygon of the skin folder's "Transparency.ini", outlined
};

// The window-shaping control: cuts a window to a polygon read from a folder's
// "Transparency.ini", so that the window shows and takes the mouse only inside it, and has the
// window paint the polygon's outline; or gives the window back its whole rectangle. It keeps
// nothing between calls and draws nothing of its own. Despite its name it makes nothing
// transparent: what lies outside the polygon is cut away.
class ctrl_TransparetForm : public QObject {
    Q_OBJECT

  public:
    explicit ctrl_TransparetForm(QObject* parent = nullptr);

    // With FormShape::SkinPolygon: reads the polygon from `skinPath` followed by
    // "/Transparency.ini" (readOutline), sets it with the non-zero winding rule as the region
    // of `window`, in pixels from its top-left corner, and has `window` paint the polygon's
    // outline, black and 2 pixels wide, over its contents until the next call. The region is
    // the whole polygon: when the window grows, the parts of the polygon it then covers show
    // too. A polygon that encloses none of the window cuts the whole window away. Throws
    // ShapeError, and then leaves the window as it was.
    // With FormShape::WholeRectangle: reads no file and ignores `skinPath`; the window shows and
    // takes the mouse over its whole rectangle again, without outline.
    void ShapeForm(QWidget& window, const QString& skinPath, FormShape shape);
};

}  // namespace tavro
