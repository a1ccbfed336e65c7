// The arc between a protractor's arms, in device coordinates.
#pragma once

#include <array>
#include <optional>

#include "model/object.h"

namespace zkann {

// An arm's end, the vertex, and the other arm's end.
using ProtractorPoints = std::array<AnnPointD, 3>;

struct ProtractorArc {
  AnnPointD PointAt(double direction) const;
  bool Covers(double direction) const;
  RECT Bounds() const;

  AnnPointD Center;
  double Radius;
  double Start;  // A direction, from which the arc runs anticlockwise on the screen.
  double Sweep;  // Up to a whole turn.
};

// Nothing without a radius, or for the inner angle of arms that coincide.
std::optional<ProtractorArc> FindProtractorArc(const ProtractorPoints& points, double radius, bool acute);

}  // namespace zkann
