// From doubles to pixels, and arithmetic on pixel rectangles that cannot overflow.
#include "geometry/pixels.h"

namespace zkann {
namespace {

// The shift that brings from..to into least..most. In 0..100, 90..120 shifts by -20, -5..10 by 5,
// and 10..20 not at all. The outer max lets the near edge win: 50..180 is too long, and shifts by
// -50 to start at 0.
int64_t ShiftInto(int64_t from, int64_t to, int64_t least, int64_t most) {
  return std::max(least - from, std::min<int64_t>(0, most - to));
}

}  // namespace

RECT BoundsOf(std::span<const POINT> points) {
  if (points.empty()) return {};
  RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const POINT& point : points) {
    bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y), std::max(bounds.right, point.x),
              std::max(bounds.bottom, point.y)};
  }
  return bounds;
}

RECT AnnKeepRectInside(const RECT& rect, const RECT& bounds) {
  return Intersection(Offset(rect, ShiftInto(rect.left, rect.right, bounds.left, bounds.right),
                             ShiftInto(rect.top, rect.bottom, bounds.top, bounds.bottom)),
                      bounds);
}

}  // namespace zkann
