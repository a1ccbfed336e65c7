// The exports for an object's rectangle, points, scale and offset.
#include "zkann/shape.h"

#include "api/property_exports.h"
#include "core/shape.h"
#include "core/styles.h"
#include "geometry/finite.h"
#include "geometry/object_angle.h"
#include "geometry/points.h"

using namespace zkann;

namespace {

// Maps two opposite corners of the name's window rectangle back through ClientToObject. A hidden
// name gives an empty rectangle. The corners are transformed one by one and not put in order
// afterwards.
AnnRectD LogicalNameRect(const AnnObjectRecord& object) {
  if (!object.Name().ShowName) return {};
  const AnnPointD from =
      Transform(ClientToObject(object), ToPointD({object.NameRect.left, object.NameRect.top}));
  const AnnPointD to =
      Transform(ClientToObject(object), ToPointD({object.NameRect.right, object.NameRect.bottom}));
  return {from.x, from.y, to.x, to.y};
}

// Types with a point list report its length, which can change. The rest report a fixed number: 5
// for a text pointer, its four corners and one point more, and 4 for anything else.
uint32_t PointCount(const AnnObjectRecord& object) {
  constexpr uint32_t kCorners = 4;
  if (kPointListTypes.Has(object.Type)) return static_cast<uint32_t>(object.Points.size());
  return object.Type == ANNOBJECT_TEXTPOINTER ? kCorners + 1 : kCorners;
}

}  // namespace

int ZKANN_CALL K_AnnGetRect(AnnHandle handle, AnnRectD* rect, AnnRectD* name) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    StoreIfAsked(rect, object.Derived().LogicalBounds);
    StoreIfAsked(name, LogicalNameRect(object));
  });
}

int ZKANN_CALL K_AnnGetBoundingRect(AnnHandle handle, RECT* bounds, RECT* name) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    StoreIfAsked(bounds, object.DeviceBounds);
    // A hidden name gives an empty rectangle, not whatever NameRect still holds.
    StoreIfAsked(name, object.Name().ShowName ? object.NameRect : RECT{});
  });
}

int ZKANN_CALL K_AnnSetRect(AnnHandle handle, const AnnRectD* rect) {
  // Tested before the handle, so a bad rectangle is reported even when the handle is bad too.
  if (!rect || !IsFinite(*rect)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](auto& object) { return AnnSetRect(object, *rect); });
}

int ZKANN_CALL K_AnnGetPointCount(AnnHandle handle, uint32_t* count) {
  return ReadObjectOf(kAllButContainer.Without(kAutomationOnly), handle, count, PointCount);
}

// The length of the buffer is not passed in, so the caller must bring room for the whole list;
// K_AnnGetPointCount tells how many points that is.
int ZKANN_CALL K_AnnGetPoints(AnnHandle handle, AnnPointD* points) {
  if (!points) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle,
                    [&](const AnnObjectRecord& object) { return AnnGetObjectPoints(object, points); });
}

int ZKANN_CALL K_AnnSetPoints(AnnHandle handle, const AnnPointD* points, uint32_t count) {
  return WithObject(handle, [&](AnnObjectRecord& object) -> Status {
    // The count is judged first, by the object's type. A null list is refused only when the count
    // is above zero.
    if (const Status status = AnnCheckPointCount(object.Type, count); Failed(status)) return status;
    if (count > 0 && !points) return ANN_ERR_INVALID_PARAMETER;
    // Keeps the size in bytes within a signed 32-bit number. A point is two doubles, 16 bytes, so
    // 134,217,727 points pass and one more does not.
    if (count > INT32_MAX / sizeof(AnnPointD)) return ANN_ERR_NO_MEMORY;
    return AnnSetPoints(object, {points, count});
  });
}

int ZKANN_CALL K_AnnGetNodes(AnnHandle handle, uint32_t* show, uint32_t* gap) {
  // Tested before the first read, so that a null gap does not leave show already written.
  if (!gap) return ANN_ERR_INVALID_PARAMETER;
  const Status status = GetProperty(handle, kShowNodes, show);
  return Failed(status) ? status : GetProperty(handle, kNodeGap, gap);
}

int ZKANN_CALL K_AnnSetNodes(AnnHandle handle, uint32_t show, uint32_t gap, uint32_t flags) {
  return WithObject(handle, [&](auto& object) { return AnnSetNodes(object, show, gap, flags); });
}

int ZKANN_CALL K_AnnExtraData(AnnHandle handle, uint32_t operation, uint32_t) {
  AnnObjectRecord* object = FindObject(handle);
  // An unknown operation or handle counts as success and changes nothing.
  if (operation != ANN_EXTRA_RESTORE_ROTATION || !object) return ANN_SUCCESS;
  return EnterLibrary([&] {
    // The exchange takes the saved rectangle and clears it in one step, so a second call finds
    // none and leaves RectPoints alone.
    if (object->Geometry().SavedRect)
      object->RectPoints = *std::exchange(object->EditGeometry().SavedRect, std::nullopt);
  });
}
