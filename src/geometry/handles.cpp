// Where handles lie in the window, and the small boxes that they take up there.
#include "geometry/handles.h"

#include <algorithm>
#include <cstring>

#include "geometry/cross_product.h"
#include "geometry/points.h"
#include "geometry/text_pointer.h"

namespace zkann {
namespace {

// Leaves a list that is already right alone, since copies share it.
template <typename PlaceOf>
void SetDevicePoints(AnnObjectRecord& object, size_t count, const PlaceOf& placeOf) {
  // Counts the leading places that are already right. Only what follows them is written, and
  // nothing at all when the whole list matches.
  size_t same = 0;
  while (same < std::min(count, object.Derived().DevicePoints.size()) &&
         object.Derived().DevicePoints[same] == placeOf(same)) {
    ++same;
  }
  if (same == count && count == object.Derived().DevicePoints.size()) return;
  // With an unchanged count the places are overwritten in the list. Otherwise a new list takes
  // over the matching start: going from 4 right places to 5 copies 4 and computes one.
  if (count == object.Derived().DevicePoints.size()) {
    const std::span<POINT> places = object.EditDerived().DevicePoints.Edit();
    for (size_t i = same; i < count; ++i) places[i] = placeOf(i);
    return;
  }
  std::vector<POINT> places(object.Derived().DevicePoints.begin(),
                            object.Derived().DevicePoints.begin() + same);
  places.reserve(count);
  for (size_t i = same; i < count; ++i) places.push_back(placeOf(i));
  object.EditDerived().DevicePoints = SharedVector<POINT>(places);
}

// Gives a handle to each node that `gap` leaves; PointOfNode maps the node back to its index in
// the full list of points.
void PlaceOnPoints(AnnObjectRecord& object, std::span<const AnnPointD> points, uint32_t gap = 0) {
  SetDevicePoints(object, NodeCount(points.size(), gap), [&](size_t node) {
    return ToDevice(object.Derived().ObjectToClient, points[PointOfNode(node, points.size(), gap)]);
  });
}

void PlaceOnBox(AnnObjectRecord& object) {
  const RectHandles box = RectHandlePoints(object.Derived().ObjectToClient, object.RectPoints);
  const size_t onBox = RectHandleCount();
  // The tip of a text pointer becomes one more handle after those of the box, but only once the
  // object has that point.
  const bool hasTip = object.Type == ANNOBJECT_TEXTPOINTER && object.Points.size() > kTextPointerTip;
  SetDevicePoints(object, onBox + hasTip, [&](size_t i) {
    return i < onBox ? AnnRound(box[i])
                     : ToDevice(object.Derived().ObjectToClient, object.Points[kTextPointerTip]);
  });
}

// Lets an object that is still short of points get handles for those it has, as `first` must not
// ask for more than there are.
std::span<const AnnPointD> AtMost(size_t count, std::span<const AnnPointD> points) {
  return points.first(std::min(count, points.size()));
}

}  // namespace

// ObjectToClient must be current before this runs, as both directions go through it.
void AnnSyncUserHandles(const AnnObjectRecord& object, std::span<AnnUserHandle> handles) {
  for (AnnUserHandle& handle : handles) {
    if (handle.Flags & ANN_HANDLE_FLAG_OBJECT_COORDS) {
      handle.WindowPoint = ToDevice(object.Derived().ObjectToClient, handle.ObjectPoint);
    } else {
      // While the object is not yet updated, ClientToObject is the identity, so the window point
      // is taken over as the object point.
      handle.ObjectPoint = Transform(ClientToObject(object), ToPointD(handle.WindowPoint));
    }
    // Replaces all the flags. From here on a zoom or move changes the window point, while the
    // object point stays.
    handle.Flags = ANN_HANDLE_FLAG_OBJECT_COORDS;
  }
}

bool AnnAreUserHandlesSynced(const AnnObjectRecord& object, std::span<const AnnUserHandle> handles) {
  return std::ranges::all_of(handles, [&](const AnnUserHandle& handle) {
    // Syncs a copy and compares. A handle still in window coordinates always counts as not synced,
    // because the sync changes its flags.
    AnnUserHandle synced = handle;
    AnnSyncUserHandles(object, std::span{&synced, 1});
    // Handles hold no padding, so equal bytes are equal handles.
    return std::memcmp(&synced, &handle, sizeof handle) == 0;
  });
}

void AnnSyncUserHandles(const AnnObjectRecord& object, SharedVector<AnnUserHandle>& handles) {
  // A list that copies share stays theirs, and the update needs no memory, unless a handle moves.
  if (handles.IsShared() && AnnAreUserHandlesSynced(object, handles)) return;
  // Edit is called only when there is something to write, so an empty list is left alone.
  if (!handles.empty()) AnnSyncUserHandles(object, handles.Edit());
}

// Window points are stale until the next sync. The change lasts only for handles flagged as object
// coordinates; for others the sync derives the object point anew from the window point.
void AnnTransformUserHandles(const AnnMatrix& matrix, std::span<AnnUserHandle> handles) {
  for (AnnUserHandle& handle : handles) handle.ObjectPoint = Transform(matrix, handle.ObjectPoint);
}

RECT AnnUnionHandleBoxes(RECT bounds, std::span<const AnnUserHandle> handles) {
  for (const AnnUserHandle& handle : handles) {
    // Needs synced window points. A hidden handle does not widen the bounds.
    if (handle.Visible) bounds = Union(bounds, HandleBox(handle.WindowPoint));
  }
  return bounds;
}

void PlaceOwnHandles(AnnObjectRecord& object) {
  if (kNodeTypes.With({ANNOBJECT_LINE}).Has(object.Type)) {
    // Hiding the nodes empties the list instead of leaving old places behind.
    return object.ShowNodes ? PlaceOnPoints(object, object.Points, object.NodeGap)
                            : SetDevicePoints(object, 0, [](size_t) { return POINT{}; });
  }
  switch (object.Type) {
    // Returns without touching DevicePoints, unlike hidden nodes, which clear them.
    case ANNOBJECT_AUTOMATION: return;
    case ANNOBJECT_POINTER: return PlaceOnPoints(object, object.Geometry().ArrowSegment);
    case ANNOBJECT_POINT: return PlaceOnPoints(object, AtMost(1, object.Points));
    // Points beyond those that a CrossProductPoints holds get no handle.
    case ANNOBJECT_CROSSPRODUCT:
      return PlaceOnPoints(object, AtMost(std::tuple_size_v<CrossProductPoints>, object.Points));
    case ANNOBJECT_RULER:
    case ANNOBJECT_PROTRACTOR: return PlaceOnPoints(object, object.Points);
    default: return PlaceOnBox(object);
  }
}

}  // namespace zkann
