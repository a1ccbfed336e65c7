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

ThreePointRect GrownEllipse(const AnnMatrix& toDevice, const ThreePointRect& rect, int64_t growth) {
  const RECT bounds = AnnGetRectDeviceBounds(toDevice, rect);
  const auto factor = [&](int64_t size) {
    return size > 0 && size + growth > 0 ? static_cast<double>(size + growth) / static_cast<double>(size) : 0;
  };
  const AnnMatrix grow =
      AnnScaleAboutPoint(factor(Width(bounds)), factor(Height(bounds)), CenterOf(ToRectD(bounds)));
  return Transform(AnnMatrixMultiply(toDevice, grow), rect);
}

bool IsInsideEllipse(const ThreePointRect& rect, AnnPointD point) {
  const AnnPointD across = (rect[2] - rect[1]) / 2;
  const AnnPointD up = (rect[0] - rect[1]) / 2;
  const AnnPointD fromCenter = point - AnnMidPoint(rect[0], rect[2]);
  // The point in terms of the two half axes, without dividing by their cross product.
  return VecLength({VecCross(fromCenter, up), VecCross(across, fromCenter)}) < std::abs(VecCross(across, up));
}

}  // namespace zkann
