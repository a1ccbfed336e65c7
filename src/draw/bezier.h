// The arithmetic of cubic Bezier curves that dashing them needs.
#pragma once

#include <array>
#include <utility>

#include "zkann/types.h"

namespace zkann {

using Cubic = std::array<AnnPointD, 4>;

// Four arcs, clockwise from the middle of the left edge. The right and bottom edges are excluded.
std::array<POINT, 13> AnnEllipseToBezier(const RECT& rect);

// The parts before and after the parameter `t`.
std::pair<Cubic, Cubic> AnnSplitBezierAt(const Cubic& cubic, double t);

// The curve is never longer than this.
double ControlPolygonLength(const Cubic& cubic);

struct ArcProgress {
  double T = 0;
  double Length = 0;
  bool Reached = false;  // If not, the whole curve was too short.
};

// Follows the curve until it has run `target` pixels, give or take half a pixel. T is always above 0.
ArcProgress AnnBezierArcLength(const Cubic& cubic, double target);

}  // namespace zkann
