// The geometry of a loaded object.
#include "io/loaded_object.h"

#include <cmath>

#include "geometry/object_angle.h"
#include "geometry/points.h"

namespace zkann {
namespace {

constexpr double kUprightTolerance = 0.0001;

constexpr size_t kBoxHandles = 8;
constexpr size_t kTextPointerHandles = kBoxHandles + 1;

}  // namespace

size_t AnnDefaultHandleCount(const AnnObjectRecord& object) {
  if (object.IsContainer()) return 0;
  if (kBoxTypes.Has(object.Type)) return kBoxHandles;
  return object.Type == ANNOBJECT_TEXTPOINTER ? kTextPointerHandles : object.Points.size();
}

void LoadPoints(AnnObjectRecord& object, std::span<const AnnPointD> points) {
  // The own handles belong to the points they were made for, so new points drop them.
  object.Handles = {};
  if (kBoxTypes.Has(object.Type)) {
    // A box takes exactly as many points as it has corners. Any other number leaves the box as it
    // is, without an error.
    if (points.size() == object.RectPoints.size()) std::ranges::copy(points, object.RectPoints.begin());
    return;
  }
  if (object.Type == ANNOBJECT_POINTER && points.size() == object.Geometry().ArrowSegment.size()) {
    std::ranges::copy(points, object.EditGeometry().ArrowSegment.begin());
  }
  // The first two points span the text's box. All the points are still stored below, as they are
  // for the pointer.
  if (object.Type == ANNOBJECT_TEXTPOINTER && points.size() >= 2) {
    object.RectPoints = AnnBoundsFromPoints(points[0], points[1]);
  }
  object.Points = SharedVector<AnnPointD>(points);
}

void AnnNormalizeRotatedBounds(AnnObjectRecord& object) {
  if (kRotateOptionTypes.Has(object.Type)) return;
  const double angle = AnnGetObjectAngle(object).Angle;
  if (std::abs(angle) < kUprightTolerance) return;
  const RECT bounds = AnnGetRectDeviceBounds(kIdentityMatrix, object.RectPoints);
  // The sum is taken in 64 bits, as two large edges would overflow a LONG. The division is a whole
  // one: edges 3 and 6 give 4.
  const auto middle = [](int64_t from, int64_t to) { return static_cast<double>((from + to) / 2); };
  const AnnPointD center{middle(bounds.left, bounds.right), middle(bounds.top, bounds.bottom)};
  // Saved before the loop below overwrites the corners with the upright ones.
  object.EditGeometry().SavedRect = object.RectPoints;
  const AnnMatrix turnBack = AnnRotateAboutPoint(-angle, center);
  for (AnnPointD& corner : object.RectPoints) corner = Transform(turnBack, corner);
}

}  // namespace zkann
