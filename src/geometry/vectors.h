// Points as vectors, and constructions on lines. Angles are in radians, and positive is clockwise on the
// screen, where y points down.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "zkann/types.h"

// Beside the C record itself, so that they are found from every namespace.
constexpr AnnPointD operator+(AnnPointD a, AnnPointD b) { return {a.x + b.x, a.y + b.y}; }
constexpr AnnPointD operator-(AnnPointD a, AnnPointD b) { return {a.x - b.x, a.y - b.y}; }
constexpr AnnPointD operator-(AnnPointD a) { return {-a.x, -a.y}; }
constexpr AnnPointD operator*(AnnPointD a, double factor) { return {a.x * factor, a.y * factor}; }
constexpr AnnPointD operator/(AnnPointD a, double divisor) { return {a.x / divisor, a.y / divisor}; }

namespace zkann {

inline constexpr double kPi = std::numbers::pi;

// Coordinates that differ by no more than this count as the same pixel.
inline constexpr double kNearDistance = 0.9;

inline bool IsNear(double a, double b) { return std::abs(a - b) <= kNearDistance; }
inline bool IsNear(AnnPointD a, AnnPointD b) { return IsNear(a.x, b.x) && IsNear(a.y, b.y); }

constexpr double VecDot(AnnPointD a, AnnPointD b) { return a.x * b.x + a.y * b.y; }
constexpr double VecCross(AnnPointD a, AnnPointD b) { return a.x * b.y - a.y * b.x; }
// Beyond about 1e154 the square of a length overflows though the length does not.
inline double VecLength(AnnPointD vector) {
  const double squared = VecDot(vector, vector);
  return std::isfinite(squared) ? std::sqrt(squared) : std::hypot(vector.x, vector.y);
}
// Halved first, so that two points near the largest double have a middle too.
constexpr AnnPointD AnnMidPoint(AnnPointD a, AnnPointD b) { return a / 2 + b / 2; }

// Positive when c lies clockwise of a, as seen from b.
constexpr double AnnCross3(AnnPointD a, AnnPointD b, AnnPointD c) { return VecCross(a - b, c - b); }

// The direction from a to b; straight down when they are equal.
double AnnAngleOf(AnnPointD a, AnnPointD b);

// The foot of the perpendicular from c onto the line a-b. A line within a pixel of an axis counts as on it.
AnnPointD AnnSegmentIntersect(AnnPointD a, AnnPointD b, AnnPointD c);

// A second point of the line through `point` that is perpendicular to a-b.
AnnPointD AnnPerpendicularThrough(AnnPointD a, AnnPointD b, AnnPointD point);

// Where the line a-b crosses that level or that column; nothing when it runs along it.
std::optional<AnnPointD> AnnIntersectHorizontal(double y, AnnPointD a, AnnPointD b);
std::optional<AnnPointD> AnnIntersectVertical(double x, AnnPointD a, AnnPointD b);

// The vector of a signed length that is perpendicular to a-b: (0, length) turned by the direction from b to
// a.
AnnPointD AnnPerpendicularOffset(AnnPointD a, AnnPointD b, double length);

// At a distance from the middle of a-b, clockwise of its direction; nothing for a segment without length.
std::optional<AnnPointD> AnnPerpendicularPoint(AnnPointD a, AnnPointD b, double distance);

// At a signed distance from the vertex along the bisector; nothing when the angle has no inside.
std::optional<AnnPointD> AnnBisectorPoint(AnnPointD a, AnnPointD vertex, AnnPointD c, double distance);

enum class ArcStart { FirstArm, ArmsCoincide, SecondArm };

// The arm from which a protractor's arc runs anticlockwise to the other.
ArcStart AnnArcDirection(AnnPointD firstEnd, AnnPointD vertex, AnnPointD secondEnd, bool acute);

}  // namespace zkann
