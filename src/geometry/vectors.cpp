// Points as vectors, and constructions on lines.
#include "geometry/vectors.h"

namespace zkann {

double AnnAngleOf(AnnPointD a, AnnPointD b) {
  if (a.x == b.x) return a.y <= b.y ? kPi / 2 : -kPi / 2;
  return std::atan2(b.y - a.y, b.x - a.x);
}

AnnPointD AnnSegmentIntersect(AnnPointD a, AnnPointD b, AnnPointD c) {
  if (IsNear(a.x, b.x)) return {a.x, c.y};
  if (IsNear(a.y, b.y)) return {c.x, a.y};
  const AnnPointD along = b - a;
  return a + along * VecDot(c - a, along) / VecDot(along, along);
}

AnnPointD AnnPerpendicularThrough(AnnPointD a, AnnPointD b, AnnPointD point) {
  if (IsNear(a.y, b.y)) return {point.x, point.y + 1};
  return {point.x + 1, point.y + (b.x - a.x) / (a.y - b.y)};
}

std::optional<AnnPointD> AnnIntersectHorizontal(double y, AnnPointD a, AnnPointD b) {
  if (IsNear(a.y, b.y)) return std::nullopt;
  return AnnPointD{a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), y};
}

std::optional<AnnPointD> AnnIntersectVertical(double x, AnnPointD a, AnnPointD b) {
  if (IsNear(a.x, b.x)) return std::nullopt;
  return AnnPointD{x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x)};
}

AnnPointD AnnPerpendicularOffset(AnnPointD a, AnnPointD b, double length) {
  constexpr double kShortest = 0.001;
  const double span = VecLength(a - b);
  if (span < kShortest) return {0, length};
  return AnnPointD{b.y - a.y, a.x - b.x} / span * length;
}

std::optional<AnnPointD> AnnPerpendicularPoint(AnnPointD a, AnnPointD b, double distance) {
  constexpr double kShortest = 0.01;
  if (VecLength(b - a) < kShortest) return std::nullopt;
  return AnnMidPoint(a, b) + AnnPerpendicularOffset(b, a, distance);
}

std::optional<AnnPointD> AnnBisectorPoint(AnnPointD a, AnnPointD vertex, AnnPointD c, double distance) {
  const double first = VecLength(vertex - a);
  const double both = first + VecLength(c - vertex);
  if (both == 0) return std::nullopt;
  const AnnPointD inwards = a + (c - a) * (first / both) - vertex;
  const double length = VecLength(inwards);
  if (length == 0) return std::nullopt;
  return vertex + inwards * distance / length;
}

ArcStart AnnArcDirection(AnnPointD firstEnd, AnnPointD vertex, AnnPointD secondEnd, bool acute) {
  constexpr double kSmallestAngle = 0.001;
  double angle = AnnAngleOf(vertex, firstEnd) - AnnAngleOf(vertex, secondEnd);
  if (angle < 0) angle += 2 * kPi;
  if (angle <= kSmallestAngle || angle > 2 * kPi - kSmallestAngle) return ArcStart::ArmsCoincide;
  return (angle <= kPi) == acute ? ArcStart::FirstArm : ArcStart::SecondArm;
}

}  // namespace zkann
