#pragma once

#include <QRegion>
#include <QSize>
#include <span>

#include "controls/shape/outline_file.h"

namespace tavro {

// The part of a window of `size` that the closed polygon through `points` winds around, as the
// window's region. Only the window's rectangle is worked out, so far-off points cost nothing.
// The toolkit takes an empty mask for none, so a polygon that encloses no pixel of the window
// is given as a pixel outside it.
[[nodiscard]] QRegion polygonRegion(std::span<const OutlinePoint> points, QSize size);

}  // namespace tavro
