// The two handles by which an object is turned: the centre and the grip.
#include "geometry/rotate_handles.h"

#include <algorithm>
#include <array>
#include <optional>

#include "geometry/bounds.h"
#include "geometry/cross_product.h"
#include "geometry/handles.h"

namespace zkann {
namespace {

constexpr double kGripDistance = 30;
constexpr double kGripDistanceFromVertex = 60;
constexpr double kShortestArm = 0.01;

// Where the centre and the grip lie, in object coordinates.
using PairPoints = std::array<AnnPointD, 2>;

AnnPointD Above(AnnPointD point) { return {point.x, point.y - kGripDistance}; }

// A shape that gives its grip no direction has it above the centre.
PairPoints Pair(AnnPointD center, std::optional<AnnPointD> grip) {
  return {center, grip.value_or(Above(center))};
}

PairPoints ForSegment(AnnPointD a, AnnPointD b) {
  return Pair(AnnMidPoint(a, b), AnnPerpendicularPoint(a, b, b.x > a.x ? -kGripDistance : kGripDistance));
}

PairPoints ForCrossProduct(const CrossProductPoints& points) {
  const auto [a, b, crossing, c, d] = points;
  if (VecLength(a - b) < kShortestArm || VecLength(c - d) < kShortestArm) return Pair(crossing, std::nullopt);
  return Pair(crossing,
              AnnBisectorPoint(a.y < b.y ? a : b, crossing, c.y < d.y ? c : d, kGripDistanceFromVertex));
}

PairPoints ForNodes(const AnnRectD& bounds) {
  const AnnPointD center = CenterOf(bounds);
  return Pair(center, Above({center.x, bounds.top}));
}

PairPoints ForRect(const ThreePointRect& rect) {
  const Corners corners = AnnRectToCorners(kIdentityMatrix, rect);
  const bool mirrored = AnnCross3(rect[0], rect[1], rect[2]) < 0;
  return Pair(
      CenterOf(AnnGetRectBounds(kIdentityMatrix, rect)),
      AnnPerpendicularPoint(corners.front(), corners.back(), mirrored ? kGripDistance : -kGripDistance));
}

// None for a type that cannot be turned.
std::optional<PairPoints> ForObject(const AnnObjectRecord& object) {
  if (kFillBoxTypes.Has(object.Type)) return ForRect(object.RectPoints);
  if (kNodeTypes.Has(object.Type)) return ForNodes(AnnGetLogicalBounds(object));

  // A new object has no points yet; they count as the origin.
  CrossProductPoints points{};
  std::copy_n(object.Points.begin(), std::min(points.size(), object.Points.size()), points.begin());
  if (kSegmentTypes.Has(object.Type)) return ForSegment(points[0], points[1]);
  if (object.Type == ANNOBJECT_CROSSPRODUCT) return ForCrossProduct(points);
  if (object.Type != ANNOBJECT_PROTRACTOR) return std::nullopt;
  return Pair(points[1], AnnBisectorPoint(points[0], points[1], points[2], -kGripDistanceFromVertex));
}

std::array<AnnUserHandle, 2> StandardPairAt(const PairPoints& points) {
  std::array<AnnUserHandle, 2> pair = kStandardRotateHandles;
  for (size_t i = 0; i < pair.size(); ++i) pair[i].ObjectPoint = points[i];
  return pair;
}

}  // namespace

AnnUserHandleList AnnRectRotateHandles(const ThreePointRect& rect) {
  const std::array<AnnUserHandle, 2> pair = StandardPairAt(ForRect(rect));
  return {pair.begin(), pair.end()};
}

// On the stack, since every object that is made or loaded comes here.
void AnnCreateRotateHandles(AnnObjectRecord& object) {
  const std::optional<PairPoints> points = ForObject(object);
  if (!points) return object.SetRotateHandles({});
  std::array<AnnUserHandle, 2> pair = StandardPairAt(*points);
  AnnSyncUserHandles(object, pair);
  object.SetRotateHandles(pair);
}

void AnnSyncRotateHandles(AnnObjectRecord& object) {
  if (AnnAreUserHandlesSynced(object, object.RotateHandles())) return;
  object.EditRotateHandles([&](std::span<AnnUserHandle> handles) { AnnSyncUserHandles(object, handles); });
}

}  // namespace zkann
