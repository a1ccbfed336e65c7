// A curve object as the Bezier points that GDI draws.
#include "geometry/curves.h"

#include "geometry/points.h"
#include "platform/display/curve.h"

namespace zkann {
namespace {

constexpr size_t kPointsPerSegment = 3;

// The Bezier points depend on nothing but the pixels that they pass through.
bool CacheFits(const AnnObjectRecord& curve, const AnnMatrix& toDevice, bool closed) {
  const size_t segments = closed ? curve.Points.size() : curve.Points.size() - 1;
  if (curve.Derived().BezierPoints.size() != segments * kPointsPerSegment + 1) return false;
  for (size_t i = 0; i < curve.Points.size(); ++i) {
    if (curve.Derived().BezierPoints[i * kPointsPerSegment] != ToDevice(toDevice, curve.Points[i]))
      return false;
  }
  return true;
}

}  // namespace

SharedVector<POINT> CurveBezierPoints(const AnnObjectRecord& curve, const AnnMatrix& toDevice) {
  if (curve.Points.size() < 2) return {};
  const bool closed = curve.Type == ANNOBJECT_CURVECLOSED;
  if (CacheFits(curve, toDevice, closed)) return curve.Derived().BezierPoints;
  return DisplayCurveToBezier(AnnPointsToDevice(toDevice, curve.Points), closed);
}

}  // namespace zkann
