// Picks the dragged point, and stores its new place with whatever has to follow it.
#include "automation/define/moved_point.h"

#include <algorithm>

#include "draw/measure_hit_test.h"
#include "geometry/bounds.h"
#include "geometry/cross_product.h"
#include "geometry/handles.h"
#include "geometry/measurement.h"
#include "geometry/object_angle.h"
#include "geometry/points.h"
#include "geometry/text_pointer.h"

namespace zkann {
namespace {

// Finds which stored point a window position takes hold of, and later writes the finished drag
// back into the object. The moved index links the two halves: the hit tests supply values for it,
// and the other functions read it to find the point and build the new list. A pointer's handles
// are read from its arrow segment and not from its points, so whatever changes one must keep the
// other in step. Only the last step, ApplyPointMove, alters the object.
std::span<const AnnPointD> HandlePointSpan(const AnnObjectRecord& object) {
  if (object.Type == ANNOBJECT_POINTER) return object.Geometry().ArrowSegment;
  return object.Points;
}

// Stretches and turns a segment about its fixed end, so that its rotation handles keep their places on it.
AnnMatrix AnnCalcMovePoint(const AnnObjectRecord& segment, AnnPointD from, AnnPointD to) {
  constexpr double kNoLength = 0.0001;
  const AnnPointD fixed = HandlePointSpan(segment)[segment.MovedPointIndex == 0 ? 1 : 0];
  const double length = VecLength(from - fixed);
  // Too short an arm gives no meaningful ratio, so the rotation handles stay where they are.
  if (length < kNoLength) return kIdentityMatrix;
  // The factor across the segment is 1, so only its length changes before it turns. With the fixed
  // end at (0, 0), a drag from (10, 0) to (0, 20) takes a handle at (5, 0) to (10, 0) and then to
  // (0, 10), still halfway along.
  return AnnMatrixMultiply(
      ScaleAlongAxes(AnnGetObjectAngle(segment).Angle, {VecLength(to - fixed) / length, 1}, fixed),
      AnnRotateAboutPoint(AnnAngleOf(fixed, to) - AnnAngleOf(fixed, from), fixed));
}

AnnMatrix RotateHandleMotion(const AnnObjectRecord& object, const AnnMatrix& pending, AnnPointD from,
                             AnnPointD to) {
  if (kSegmentTypes.Has(object.Type) && object.Points.size() >= 2) return AnnCalcMovePoint(object, from, to);
  // Moving the vertex takes the rotation handles along; moving an arm's end leaves them.
  const bool vertex = object.Type == ANNOBJECT_PROTRACTOR && object.MovedPointIndex == kProtractorVertex;
  return vertex ? pending : kIdentityMatrix;
}

}  // namespace

std::optional<uint32_t> PointUnderHandle(const AnnObjectRecord& object, POINT at) {
  // Where handle boxes overlap, the first in the list wins.
  const auto hit = std::ranges::find_if(object.Derived().DevicePoints,
                                        [&](POINT handle) { return Contains(HandleBox(handle), at); });
  if (hit == object.Derived().DevicePoints.end()) return std::nullopt;
  const auto handle = static_cast<size_t>(hit - object.Derived().DevicePoints.begin());
  // Types with nodes do not show a handle for each stored point, so the handle's position in the
  // list has to be converted.
  return static_cast<uint32_t>(
      kNodeTypes.Has(object.Type) ? PointOfNode(handle, object.Points.size(), object.NodeGap) : handle);
}

uint32_t CrossProductPartAt(const AnnObjectRecord& crossProduct, POINT at) {
  // Handles are tried first, because they sit on the arms and would otherwise be hidden by them.
  if (const std::optional<uint32_t> point = PointUnderHandle(crossProduct, at)) return *point;
  if (HitsCrossProductArm(crossProduct, 0, at)) return kMovingFirstArm;
  return HitsCrossProductArm(crossProduct, 1, at) ? kMovingSecondArm : kMovingWholeObject;
}

std::vector<AnnPointD> HandlePoints(const AnnObjectRecord& object) {
  const std::span<const AnnPointD> points = HandlePointSpan(object);
  return {points.begin(), points.end()};
}

bool HasMovedPoint(const AnnObjectRecord& object) {
  // The moved index of a text pointer counts handles, so it cannot be compared with the number of
  // points.
  if (object.Type == ANNOBJECT_TEXTPOINTER) return object.Points.size() > kTextPointerTip;
  return object.MovedPointIndex < HandlePointSpan(object).size();
}

AnnPointD MovedPoint(const AnnObjectRecord& object) {
  if (object.Type != ANNOBJECT_TEXTPOINTER) return HandlePointSpan(object)[object.MovedPointIndex];
  if (object.MovedPointIndex >= RectHandleCount()) return object.Points[kTextPointerTip];
  // The box handles are not stored, so they are worked out from the box.
  return RectHandlePoints(kIdentityMatrix, object.RectPoints)[object.MovedPointIndex];
}

std::vector<AnnPointD> PointsAfterPointMove(const AnnObjectRecord& object, const AnnMatrix& pending) {
  if (object.Type == ANNOBJECT_TEXTPOINTER) {
    // The whole list is computed anew, not just one entry.
    const TextPointerPoints points = AnnTextPointerDragPoints(object, pending);
    return {points.begin(), points.end()};
  }
  std::vector<AnnPointD> points = HandlePoints(object);
  points[object.MovedPointIndex] = Transform(pending, MovedPoint(object));
  return points;
}

void ApplyPointMove(AnnObjectRecord& object, const AnnMatrix& pending, AnnPointD from, AnnPointD to) {
  // This must come before the points are stored, since it needs the old fixed end and the old
  // angle.
  const AnnMatrix handleMotion = RotateHandleMotion(object, pending, from, to);
  std::vector<AnnPointD> points = PointsAfterPointMove(object, pending);
  if (object.Type == ANNOBJECT_CROSSPRODUCT && HasEnoughPoints(object)) {
    // The repair changes only the copy, so the object receives the new end and the matching
    // crossing point together.
    std::ranges::copy(RepairCrossingPoint(points), points.begin());
  }
  object.Points = std::move(points);
  if (object.Type == ANNOBJECT_POINTER)
    object.EditGeometry().ArrowSegment = {object.Points[0], object.Points[1]};
  if (object.Type == ANNOBJECT_TEXTPOINTER) {
    object.RectPoints = AnnBoundsFromPoints(object.Points[0], object.Points[1]);
  }
  object.EditRotateHandles(
      [&](std::span<AnnUserHandle> handles) { AnnTransformUserHandles(handleMotion, handles); });
}

}  // namespace zkann
