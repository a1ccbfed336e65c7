// The outline of an ellipse that is turned or sheared, which GDI cannot draw by itself.
#include "geometry/ellipse.h"

#include "geometry/points.h"

namespace zkann {
namespace {

// Keeps the polygon within a pixel of any ellipse that GDI's coordinates can hold.
constexpr double kMostStepsInQuarter = 16384;

}  // namespace

std::vector<POINT> AnnEllipseOutlinePoints(const AnnMatrix& toDevice, const ThreePointRect& rect) {
  const auto [topLeft, bottomLeft, bottomRight] = Transform(toDevice, rect);
  const AnnPointD across = (bottomRight - bottomLeft) / 2;
  const AnnPointD up = (topLeft - bottomLeft) / 2;
  const AnnPointD center = AnnMidPoint(topLeft, bottomRight);
  const double stepsInQuarter = std::fmin(std::fmax(VecLength(up - across), 1), kMostStepsInQuarter);

  std::vector<POINT> outline;
  for (int step = 0; step < 4 * stepsInQuarter; ++step) {
    const double angle = step * (kPi / 2) / stepsInQuarter;
    const POINT point = AnnRound(center + across * std::cos(angle) + up * std::sin(angle));
    if (outline.empty() || point != outline.back()) outline.push_back(point);
  }
  return outline;
}

}  // namespace zkann
