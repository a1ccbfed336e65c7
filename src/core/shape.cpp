// Stores a rectangle or points, and whatever else the type derives from them.
#include "core/shape.h"

#include <optional>
#include <tuple>

#include "geometry/cross_product.h"
#include "geometry/finite.h"
#include "geometry/multi_select.h"
#include "geometry/points.h"
#include "geometry/rotate_handles.h"
#include "geometry/text_pointer.h"
#include "geometry/update.h"

namespace zkann {
namespace {

constexpr TypeSet kTypesSetByRect = kBoxTypes.With({ANNOBJECT_POINTER, ANNOBJECT_LINE});
constexpr size_t kTextPointerHandles = 9;

std::optional<size_t> RequiredPointCount(AnnObjectType type) {
  if (kSegmentTypes.Has(type)) return 2;
  switch (type) {
    case ANNOBJECT_POINT: return 1;
    case ANNOBJECT_PROTRACTOR:
    case ANNOBJECT_TEXTPOINTER: return 3;
    case ANNOBJECT_CROSSPRODUCT: return 5;
    default: return std::nullopt;
  }
}

// Adds or corrects the points that follow from the others.
std::vector<AnnPointD> CompletePoints(AnnObjectType type, std::span<const AnnPointD> given) {
  std::vector<AnnPointD> points(given.begin(), given.end());
  if (type == ANNOBJECT_TEXTPOINTER) {
    const AnnRectD box = AnnTransformedBounds(kIdentityMatrix, given.first(2));
    points.push_back(AnnTextPointerPoints(box, given[kTextPointerTip])[kTextPointerAttachment]);
  } else if (type == ANNOBJECT_CROSSPRODUCT) {
    AnnUpdateCrossProduct(points);
    points[kCrossingPoint] = RepairCrossingPoint(points)[kCrossingPoint];
  }
  return points;
}

}  // namespace

Status AnnSetRect(AnnObjectRecord& object, const AnnRectD& rect) {
  if (!kTypesSetByRect.Has(object.Type)) return ANN_ERR_INVALID_PARAMETER;
  KeptGeometry kept{object};
  const AnnPointD topLeft{rect.left, rect.top};
  const AnnPointD bottomRight{rect.right, rect.bottom};
  object.Points = std::vector{topLeft, bottomRight};
  object.RectPoints = AnnRectToParallelogram(rect);
  if (object.Type == ANNOBJECT_POINTER) object.EditGeometry().ArrowSegment = {bottomRight, topLeft};
  AnnCreateRotateHandles(object);
  if (!kept.Confirm(object)) return ANN_ERR_INVALID_PARAMETER;
  AnnUpdateAndInvalidate(object, Redraw::Object);
  if (object.IsSelected()) AnnRebuildMultiSelect(object);
  return ANN_SUCCESS;
}

Status AnnCheckPointCount(AnnObjectType type, size_t count) {
  if (kNodeTypes.Has(type)) return ANN_SUCCESS;
  const std::optional<size_t> required = RequiredPointCount(type);
  if (!required) return ANN_ERR_NOT_SUPPORTED;
  return count == *required ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
}

Status AnnSetPoints(AnnObjectRecord& object, std::span<const AnnPointD> points) {
  if (const Status status = AnnCheckPointCount(object.Type, points.size()); Failed(status)) return status;
  if (!IsFinite(points)) return ANN_ERR_INVALID_PARAMETER;
  const bool textPointer = object.Type == ANNOBJECT_TEXTPOINTER;
  // A lack of memory half-way must not leave new points with old handles, or a failure that changed them.
  auto old = std::tuple(object.Points, object.RectPoints, object.Geometry().ArrowSegment, object.Handles);
  KeptRotateHandles oldRotateHandles = object.KeepRotateHandles();
  const auto restore = [&] {
    std::array<AnnPointD, 2> arrow{};
    std::tie(object.Points, object.RectPoints, arrow, object.Handles) = std::move(old);
    object.PutBackRotateHandles(std::move(oldRotateHandles));
    // Only a pointer, which has the part, has a shaft: this makes no part.
    StoreIfChanged<&RareGeometry::ArrowSegment>(object, arrow);
  };
  try {
    object.Points = CompletePoints(object.Type, points);
    if (textPointer) object.RectPoints = AnnBoundsFromPoints(object.Points[0], object.Points[1]);
    if (object.Type == ANNOBJECT_POINTER)
      object.EditGeometry().ArrowSegment = {object.Points[0], object.Points[1]};
    if (!points.empty()) object.Handles.KeepFirst(textPointer ? kTextPointerHandles : object.Points.size());
    AnnCreateRotateHandles(object);
    // What the type derives from points at the edge of the doubles may overflow.
    if (!HasFiniteGeometry(object)) {
      restore();
      return ANN_ERR_INVALID_PARAMETER;
    }
    AnnUpdateAndInvalidate(object, Redraw::Object);
    if (object.IsSelected()) AnnRebuildMultiSelect(object);
  } catch (const std::bad_alloc&) {
    restore();
    AnnUpdateAfterUndo(object);
    throw;
  }
  return ANN_SUCCESS;
}

}  // namespace zkann
