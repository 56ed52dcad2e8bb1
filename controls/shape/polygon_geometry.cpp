#include "controls/shape/polygon_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavro {
namespace {

struct Crossing {
    double x;
    int direction;  // +1 where the edge runs down, -1 where it runs up
};

struct Span {
    std::int32_t left;
    std::int32_t right;  // exclusive
    bool operator==(const Span&) const = default;
};

// The edges that cross the horizontal line at `y`, sorted from left to right. An edge counts
// from its upper end on and up to its lower end, not including it, so that a vertex on the line
// is met once and a horizontal edge not at all.
void crossingsAt(std::int32_t y, std::span<const OutlinePoint> points,
                 std::vector<Crossing>& result) {
    result.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const OutlinePoint& a = points[i];
        const OutlinePoint& b = points[(i + 1) % points.size()];
        if ((a.y <= y) == (b.y <= y)) {
            continue;
        }
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        result.push_back({a.x + (static_cast<double>(y) - a.y) * dx / dy, b.y > a.y ? 1 : -1});
    }
    std::sort(result.begin(), result.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
}

// The first pixel at or right of `x`, within [0, width].
std::int32_t firstPixelFrom(double x, int width) {
    return static_cast<std::int32_t>(std::clamp(std::ceil(x), 0.0, double(width)));
}

// The pixel spans of a row where the winding number is not zero. It is zero left of all
// crossings and changes at each by the crossing's direction.
void spansOf(const std::vector<Crossing>& crossings, int width, std::vector<Span>& result) {
    result.clear();
    int winding = 0;
    double start = 0;
    for (const Crossing& crossing : crossings) {
        const int before = winding;
        winding += crossing.direction;
        if (before == 0) {
            start = crossing.x;
        } else if (winding == 0) {
            const Span span{firstPixelFrom(start, width), firstPixelFrom(crossing.x, width)};
            if (span.left >= span.right) {
                continue;
            }
            if (!result.empty() && result.back().right == span.left) {
                result.back().right = span.right;
            } else {
                result.push_back(span);
            }
        }
    }
}

// One step of Sutherland and Hodgman's clipping: keeps the part of the polygon on the inner
// side of one border line.
std::vector<PointF> clipAgainst(const std::vector<PointF>& polygon,
                                const std::function<bool(const PointF&)>& inside,
                                const std::function<PointF(const PointF&, const PointF&)>& cut) {
    std::vector<PointF> result;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PointF& from = polygon[i];
        const PointF& to = polygon[(i + 1) % polygon.size()];
        if (inside(from) != inside(to)) {
            result.push_back(cut(from, to));
        }
        if (inside(to)) {
            result.push_back(to);
        }
    }
    return result;
}

PointF atX(const PointF& a, const PointF& b, double x) {
    return {x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x)};
}

PointF atY(const PointF& a, const PointF& b, double y) {
    return {a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), y};
}

}  // namespace

std::vector<PixelRect> windingFill(std::span<const OutlinePoint> points, int width, int height) {
    std::vector<PixelRect> rects;
    std::vector<Crossing> crossings;
    std::vector<Span> row;
    std::vector<Span> band;  // the spans of the row above
    std::size_t bandStart = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        crossingsAt(y, points, crossings);
        spansOf(crossings, width, row);
        if (!row.empty() && row == band) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) {
                ++rects[i].height;
            }
            continue;
        }
        bandStart = rects.size();
        for (const Span& span : row) {
            rects.push_back({span.left, y, span.right - span.left, 1});
        }
        band.swap(row);
    }
    return rects;
}

std::vector<PointF> clipPolygon(std::span<const OutlinePoint> points, double left, double top,
                                double right, double bottom) {
    std::vector<PointF> polygon;
    polygon.reserve(points.size());
    for (const OutlinePoint& point : points) {
        polygon.push_back({double(point.x), double(point.y)});
    }
    polygon = clipAgainst(
        polygon, [&](const PointF& p) { return p.x >= left; },
        [&](const PointF& a, const PointF& b) { return atX(a, b, left); });
    polygon = clipAgainst(
        polygon, [&](const PointF& p) { return p.x <= right; },
        [&](const PointF& a, const PointF& b) { return atX(a, b, right); });
    polygon = clipAgainst(
        polygon, [&](const PointF& p) { return p.y >= top; },
        [&](const PointF& a, const PointF& b) { return atY(a, b, top); });
    polygon = clipAgainst(
        polygon, [&](const PointF& p) { return p.y <= bottom; },
        [&](const PointF& a, const PointF& b) { return atY(a, b, bottom); });
    return polygon;
}

}  // namespace tavro
