// How far an object is turned and sheared, and the points that describe it to the host.
#include "geometry/object_angle.h"

#include "geometry/points.h"
#include "geometry/text_pointer.h"

namespace zkann {
namespace {

constexpr double kNegligible = 0.0001;

// The centre of the outward-rounded bounds, in whole units. The sum is 64 bits wide, since two
// large edges would overflow an int.
AnnPointD WholeCenter(const ThreePointRect& rect) {
  const RECT bounds = AnnGetRectDeviceBounds(kIdentityMatrix, rect);
  return ToPointD({Saturate((int64_t{bounds.left} + bounds.right) / 2),
                   Saturate((int64_t{bounds.top} + bounds.bottom) / 2)});
}

}  // namespace

// The turn is read from the bottom edge, and `back` is what levels it. As y grows downwards, an
// edge from (0, 0) to (10, 10) gives a `back` of -45 degrees and an Angle of 45 degrees clockwise.
ObjectAngle AnnGetRectAngle(const ThreePointRect& rect) {
  ObjectAngle result;
  const double back = std::atan2(rect[1].y - rect[2].y, rect[2].x - rect[1].x);
  if (std::abs(back) >= kNegligible) {
    result.Angle = -back;
    result.ToUpright = AnnRotateAboutPoint(back, WholeCenter(rect));
  }
  const ThreePointRect level = Transform(result.ToUpright, rect);
  const AnnPointD leftEdge = level[0] - level[1];
  // Once the bottom edge is level, any sideways run of the left edge is shear. A left edge of (5,
  // -10) gives 0.5, and adding 0.5 * y to x brings its top back to 0. The shear is taken out about
  // the bottom-left corner, which therefore ends up at the origin; a rectangle that is only turned
  // stays about its centre.
  if (std::abs(leftEdge.x) > kNegligible) {
    if (leftEdge.y != 0) result.Shear = -leftEdge.x / leftEdge.y;
    result.ToUpright =
        AnnMatrixMultiply(result.ToUpright, AnnMatrixTranslate(-level[1]), {1, result.Shear, 0, 1, 0, 0});
  }
  return result;
}

ObjectAngle AnnGetObjectAngle(const AnnObjectRecord& object) {
  if (kSegmentTypes.Has(object.Type) && object.Points.size() >= 2) {
    const AnnPointD direction = object.Points[1] - object.Points[0];
    return {.Angle = std::atan2(direction.y, direction.x)};
  }
  if (kPointListTypes.Has(object.Type) || object.IsAutomation()) return {};
  return AnnGetRectAngle(object.IsContainer() ? object.Container().MultiSelectFrame : object.RectPoints);
}

Status AnnGetObjectPoints(const AnnObjectRecord& object, AnnPointD* points) {
  if (object.IsContainer() || object.IsAutomation()) return ANN_ERR_NOT_SUPPORTED;
  if (kPointListTypes.Has(object.Type)) {
    std::ranges::copy(object.Points, points);
    return object.Points.empty() ? ANN_ERR_NO_POINTS : ANN_SUCCESS;
  }
  const bool hasTip = object.Type == ANNOBJECT_TEXTPOINTER;
  // Tested before the first write, so that on failure `points` is left as it was.
  if (hasTip && object.Points.size() <= kTextPointerTip) return ANN_ERR_NO_POINTS;
  points = std::ranges::copy(AnnRectToCorners(kIdentityMatrix, object.RectPoints), points).out;
  if (hasTip) *points = object.Points[kTextPointerTip];
  return ANN_SUCCESS;
}

}  // namespace zkann
