// The geometry of a loaded object.
#include "io/loaded_object.h"

#include <cmath>

#include "geometry/update.h"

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

void LoadPoints(AnnObjectRecord& object, std::vector<AnnPointD> points) {
  object.Handles = {};
  if (kBoxTypes.Has(object.Type)) {
    if (points.size() == object.RectPoints.size()) std::ranges::copy(points, object.RectPoints.begin());
    return;
  }
  if (object.Type == ANNOBJECT_POINTER && points.size() == object.ArrowSegment.size()) {
    std::ranges::copy(points, object.ArrowSegment.begin());
  }
  object.Points = std::move(points);
  if (object.Type == ANNOBJECT_TEXTPOINTER) AnnBoundsFromPoints(object);
}

void AnnNormalizeRotatedBounds(AnnObjectRecord& object) {
  if (kRotateOptionTypes.Has(object.Type)) return;
  const double angle = AnnGetObjectAngle(object);
  if (std::abs(angle) < kUprightTolerance) return;
  const RECT bounds = AnnGetRectDeviceBounds(kIdentityMatrix, object.RectPoints);
  const auto middle = [](int64_t from, int64_t to) { return static_cast<double>((from + to) / 2); };
  const AnnPointD center{middle(bounds.left, bounds.right), middle(bounds.top, bounds.bottom)};
  object.SavedRect = object.RectPoints;
  object.RectPoints = AnnTransformThreePoints(AnnRotateAboutPoint(center, -angle), object.RectPoints);
}

}  // namespace zkann
