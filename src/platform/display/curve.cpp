// Smooth curves through points.
#include "platform/display/curve.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zkann {
namespace {

LONG Shifted(LONG origin, LONG from, LONG to, double share) {
  // The difference is taken in double because it can exceed a LONG, and the result is clamped
  // because casting a value out of range is undefined.
  const double value = std::round(origin + (static_cast<double>(to) - from) * share);
  return static_cast<LONG>(std::clamp<double>(value, LONG_MIN, LONG_MAX));
}

// The tangent at a point runs parallel to the line between its two neighbours.
POINT ControlPoint(POINT at, POINT behind, POINT ahead, double tension) {
  return {Shifted(at.x, behind.x, ahead.x, tension / 3), Shifted(at.y, behind.y, ahead.y, tension / 3)};
}

}  // namespace

std::vector<POINT> DisplayCurveToBezier(std::span<const POINT> points, bool closed, double tension) {
  const ptrdiff_t count = std::ssize(points);
  if (count < 2) return {};
  const auto point = [&](ptrdiff_t i) {
    // A closed curve wraps round, so index -1 is the last point; an open one repeats its end
    // points.
    return points[closed ? (i + count) % count : std::clamp<ptrdiff_t>(i, 0, count - 1)];
  };
  const ptrdiff_t segments = closed ? count : count - 1;
  std::vector<POINT> bezier{points.front()};
  bezier.reserve(3 * segments + 1);
  for (ptrdiff_t i = 0; i < segments; ++i) {
    bezier.push_back(ControlPoint(point(i), point(i - 1), point(i + 1), tension));
    // The neighbours are swapped to make this control point lie back towards the segment's start.
    bezier.push_back(ControlPoint(point(i + 1), point(i + 2), point(i), tension));
    // Each segment adds three points to the first: four open points give 3 * 3 + 1 = 10.
    bezier.push_back(point(i + 1));
  }
  return bezier;
}

}  // namespace zkann
