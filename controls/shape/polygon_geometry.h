#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "controls/shape/outline_file.h"

namespace tavro {

struct PixelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The pixels of the area (0, 0, width, height) that the closed polygon through `points` winds
// around (non-zero winding rule), sampled as the toolkit's own polygon regions are: the pixel
// at (x, y) belongs when the point (x, y) does, and a point on an edge belongs when the inside
// lies to its right, or below it on a horizontal edge. The result is banded as region
// constructors take it: sorted by top, then left; the rectangles of one band share top and
// height and neither overlap nor touch; rows with the same spans form one band. Unlike the
// toolkit's region, it holds for any 32-bit coordinates, and the work grows only with height
// times the number of points.
[[nodiscard]] std::vector<PixelRect> windingFill(std::span<const OutlinePoint> points, int width,
                                                 int height);

struct PointF {
    double x = 0;
    double y = 0;
    bool operator==(const PointF&) const = default;
};

// The closed polygon through `points` cut to the rectangle from (left, top) to (right,
// bottom): inside the rectangle its edges stay where they were, outside it they run along the
// rectangle's border. Cutting to a border just beyond the visible area keeps far-off points
// away from painting.
[[nodiscard]] std::vector<PointF> clipPolygon(std::span<const OutlinePoint> points, double left,
                                              double top, double right, double bottom);

}  // namespace tavro
