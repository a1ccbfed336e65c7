// Smooth curves through points.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

namespace zkann {

inline constexpr double kCurveTension = 0.5;

// The cardinal spline through `points` as PolyBezier takes it: the first point, then three for each segment.
// A closed curve has one more segment, back to the start. Empty for fewer than two points.
std::vector<POINT> DisplayCurveToBezier(std::span<const POINT> points, bool closed,
                                        double tension = kCurveTension);

}  // namespace zkann
