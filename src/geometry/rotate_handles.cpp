// The two handles by which an object is turned: the centre and the grip.
#include "geometry/rotate_handles.h"

#include "geometry/bounds.h"
#include "geometry/cross_product.h"
#include "geometry/handles.h"

namespace zkann {
namespace {

constexpr double kGripDistance = 30;
constexpr double kGripDistanceFromVertex = 60;
constexpr double kShortestArm = 0.01;
constexpr COLORREF kRotateHandleColor = RGB(0, 255, 0);

AnnUserHandle RotateHandle(uint32_t id, uint32_t shape, AnnPointD at) {
  AnnUserHandle handle = kDefaultHandle;
  handle.Id = id;
  handle.ObjectPoint = at;
  handle.FillColor = kRotateHandleColor;
  handle.Shape = shape;
  handle.Flags = ANN_HANDLE_FLAG_OBJECT_COORDS;
  return handle;
}

AnnPointD Above(AnnPointD point) { return {point.x, point.y - kGripDistance}; }

// A shape that gives its grip no direction has it above the centre.
AnnUserHandleList Pair(AnnPointD center, std::optional<AnnPointD> grip) {
  return {RotateHandle(ANN_HANDLE_ID_ROTATE_CENTER, ANN_HANDLE_CIRCLE | ANN_HANDLE_CROSS, center),
          RotateHandle(ANN_HANDLE_ID_ROTATE_GRIP, ANN_HANDLE_CIRCLE, grip.value_or(Above(center)))};
}

AnnUserHandleList ForSegment(AnnPointD a, AnnPointD b) {
  return Pair(AnnMidPoint(a, b), AnnPerpendicularPoint(a, b, b.x > a.x ? -kGripDistance : kGripDistance));
}

AnnUserHandleList ForCrossProduct(const CrossProductPoints& points) {
  const auto [a, b, crossing, c, d] = points;
  if (VecLength(a - b) < kShortestArm || VecLength(c - d) < kShortestArm) return Pair(crossing, std::nullopt);
  return Pair(crossing,
              AnnBisectorPoint(a.y < b.y ? a : b, crossing, c.y < d.y ? c : d, kGripDistanceFromVertex));
}

AnnUserHandleList ForNodes(const AnnRectD& bounds) {
  const AnnPointD center = CenterOf(bounds);
  return Pair(center, Above({center.x, bounds.top}));
}

AnnUserHandleList ForObject(const AnnObjectRecord& object) {
  if (kFillBoxTypes.Has(object.Type)) return AnnRectRotateHandles(object.RectPoints);
  if (kNodeTypes.Has(object.Type)) return ForNodes(AnnGetLogicalBounds(object));

  // A new object has no points yet; they count as the origin.
  CrossProductPoints points{};
  std::copy_n(object.Points.begin(), std::min(points.size(), object.Points.size()), points.begin());
  if (kSegmentTypes.Has(object.Type)) return ForSegment(points[0], points[1]);
  if (object.Type == ANNOBJECT_CROSSPRODUCT) return ForCrossProduct(points);
  if (object.Type != ANNOBJECT_PROTRACTOR) return {};
  return Pair(points[1], AnnBisectorPoint(points[0], points[1], points[2], -kGripDistanceFromVertex));
}

}  // namespace

AnnUserHandleList AnnRectRotateHandles(const ThreePointRect& rect) {
  const Corners corners = AnnRectToCorners(kIdentityMatrix, rect);
  const bool mirrored = AnnCross3(rect[0], rect[1], rect[2]) < 0;
  return Pair(
      CenterOf(AnnGetRectBounds(kIdentityMatrix, rect)),
      AnnPerpendicularPoint(corners.front(), corners.back(), mirrored ? kGripDistance : -kGripDistance));
}

void AnnCreateRotateHandles(AnnObjectRecord& object) {
  AnnSyncUserHandles(object, object.RotateHandles, ForObject(object));
}

}  // namespace zkann
