// Feeds arbitrary bytes to the outline reader as the text of a Transparency.ini and, when they
// give a polygon, fills and cuts it in a small window: nothing may crash or hang, a failure must
// be a ShapeError, and the filled pixels must stay in the window and be banded as region
// constructors take them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "controls/shape/outline_file.h"
#include "controls/shape/polygon_geometry.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

void fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

void checkBands(const std::vector<tavro::PixelRect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const tavro::PixelRect& r = rects[i];
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > kWidth ||
            r.y + r.height > kHeight) {
            fail("a filled rectangle lies outside the window");
        }
        if (i == 0) {
            continue;
        }
        const tavro::PixelRect& p = rects[i - 1];
        const bool sameBand = p.y == r.y;
        if (sameBand ? (p.height != r.height || p.x + p.width >= r.x) : p.y + p.height > r.y) {
            fail("the filled rectangles are not banded");
        }
    }
}

void checkClipped(const std::vector<tavro::PointF>& points) {
    constexpr double kSlack = 1e-6;
    for (const tavro::PointF& p : points) {
        if (!(p.x >= -kSlack && p.x <= kWidth + kSlack && p.y >= -kSlack &&
              p.y <= kHeight + kSlack)) {
            fail("a cut outline point lies outside the rectangle");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<tavro::OutlinePoint> points;
    try {
        points = tavro::readOutline(text, "Transparency.ini");
    } catch (const tavro::ShapeError&) {
        return 0;
    }
    if (points.empty() || points.size() > static_cast<std::size_t>(tavro::kMostOutlinePoints)) {
        fail("the point count is outside 1 to 32767");
    }
    checkBands(tavro::windingFill(points, kWidth, kHeight));
    checkClipped(tavro::clipPolygon(points, 0, 0, kWidth, kHeight));
    return 0;
}
