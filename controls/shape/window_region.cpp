/*
 * Turns windingFill's pixel rectangles into a region that can serve as a window mask.
 */
#include "controls/shape/window_region.h"

#include <vector>

#include "controls/shape/polygon_geometry.h"

namespace tavro {

QRegion polygonRegion(std::span<const OutlinePoint> points, QSize size) {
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
    // setRects takes the rectangles as they stand, so they must already be banded and sorted by
    // top, then left, as windingFill returns them.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace tavro
