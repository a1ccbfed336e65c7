// The arc between a protractor's arms, in device coordinates.
#include "geometry/protractor_arc.h"

#include "geometry/points.h"

namespace zkann {
namespace {

constexpr double kWholeTurn = 2 * kPi;

// Directions grow clockwise on the screen, so an anticlockwise turn counts down from `from`. From
// 1 to 0.5 it is 0.5; from 0.5 to 1 it wraps to about 5.78. Equal directions give 0, not a whole
// turn.
double AnticlockwiseTurn(double from, double to) { return from >= to ? from - to : from - to + kWholeTurn; }

}  // namespace

AnnPointD ProtractorArc::PointAt(double direction) const {
  return Center + AnnPointD{std::cos(direction), std::sin(direction)} * Radius;
}

bool ProtractorArc::Covers(double direction) const { return AnticlockwiseTurn(Start, direction) <= Sweep; }

RECT ProtractorArc::Bounds() const {
  // The two ends bound the arc, except where it passes a point furthest left, up, right or down;
  // there the circle's own edge takes over. With y downwards, up is -kPi / 2. An arc from 0 with a
  // sweep of kPi / 2 covers right and up only.
  AnnRectD bounds = AnnTransformedBounds(kIdentityMatrix, std::array{PointAt(Start), PointAt(Start - Sweep)});
  if (Covers(kPi)) bounds.left = Center.x - Radius;
  if (Covers(-kPi / 2)) bounds.top = Center.y - Radius;
  if (Covers(0)) bounds.right = Center.x + Radius;
  if (Covers(kPi / 2)) bounds.bottom = Center.y + Radius;
  return {Truncate(bounds.left), Truncate(bounds.top), Truncate(bounds.right + kNearDistance),
          Truncate(bounds.bottom + kNearDistance)};
}

std::optional<ProtractorArc> FindProtractorArc(const ProtractorPoints& points, double radius, bool acute) {
  // Written as a negation so that a radius that is not a number is turned away as well.
  if (!(radius >= 1)) return std::nullopt;
  const auto& [firstEnd, vertex, secondEnd] = points;
  const double first = AnnAngleOf(vertex, firstEnd);
  const double second = AnnAngleOf(vertex, secondEnd);
  const ArcStart start = AnnArcDirection(firstEnd, vertex, secondEnd, acute);
  if (start == ArcStart::FirstArm)
    return ProtractorArc{vertex, radius, first, AnticlockwiseTurn(first, second)};
  if (start == ArcStart::SecondArm)
    return ProtractorArc{vertex, radius, second, AnticlockwiseTurn(second, first)};
  // With neither arm to start from, the outer angle is drawn as a full circle.
  if (acute) return std::nullopt;
  return ProtractorArc{vertex, radius, first, kWholeTurn};
}

}  // namespace zkann
