// What lies under a window point.
#include "draw/hit_test.h"

#include <algorithm>

#include "draw/body_hits.h"
#include "geometry/handles.h"
#include "geometry/points.h"
#include "model/hit_index.h"

namespace zkann {
namespace {

// Finds what lies under one point, with the point and the number of selected objects fixed for the
// whole search. The frame around several objects is asked first, then the tree from front to back,
// where a selected object in design mode offers its handles before its name and body. Each step
// hands back a Hit, and the first that counts as true ends the search; a miss still carries the
// point.
class Search {
 public:
  Search(POINT point, size_t selectedCount) : point_(point), selectedCount_(selectedCount) {}

  Hit InFrame(AnnObjectRecord& container) const {
    AnnObjectRecord& root = AnnGetRoot(container);
    ContainerArea& frame = root.Container();
    // A selection made while the option was off has no frame yet.
    if (selectedCount_ < 2 || !HasOption(ANN_OPTION_MULTISELECT_FRAME) ||
        container.UserMode != ANN_USER_DESIGN || frame.MultiSelectHandles.size() < RectHandleCount()) {
      return Miss();
    }
    // Taking the first handles needs a list at least that long, which the size check above
    // ensures.
    Hit hit = InList(container, ANN_HIT_MULTISELECT_HANDLE,
                     std::span{frame.MultiSelectHandles}.first(RectHandleCount()));
    if (!hit && frame.MultiSelectRotateHandles && HasOption(ANN_OPTION_ROTATE_HANDLES)) {
      hit = InList(container, ANN_HIT_MULTISELECT_ROTATE_HANDLE, frame.MultiSelectRotateList);
    }
    if (hit) {
      // Kept on the root even when the hit names another container. A hit on the outline or a miss
      // leaves the earlier id in place.
      frame.MultiSelectLastHitId = hit.HandleId;
      return hit;
    }
    const AnnMatrix toClient = ChildrenToClient(root);
    const int width = AnnRound(AnnScaleLineWidth(root, 1, toClient));
    return AnnHitTestRectOutline(toClient, frame.MultiSelectFrame, width, point_)
               ? Hit{ANN_HIT_MULTISELECT_FRAME, &container, point_}
               : Miss();
  }

  Hit InTree(AnnObjectRecord& root) const {
    // The children lie in front of the root, so it comes last. Its own bounds, visibility and lock
    // do not keep the children from being asked, unlike those of a group in OnChild.
    const Hit hit = InChildren(root);
    return hit || !IsCandidate(root) ? hit : OnObject(root);
  }

 private:
  Hit Miss() const { return {.Point = point_}; }

  // A name may lie outside the bounds, so either rectangle will do. Handles are asked only after
  // this test, so the two rectangles must take them in as well.
  bool IsCandidate(const AnnObjectRecord& object) const {
    return (Contains(object.DeviceBounds, point_) || Contains(object.NameRect, point_)) && object.Visible &&
           !object.IsLocked();
  }

  Hit InChildren(AnnObjectRecord& container) const {
    // Both ways must ask the children in the same order, the last child first, or the answer would
    // depend on whether the index is fresh.
    if (const HitIndex* index = AnnFreshHitIndex(container)) return InIndex(*index);
    for (AnnObjectRecord* child = container.LastChild; child; child = child->PrevSibling) {
      if (const Hit hit = OnChild(*child)) return hit;
    }
    return Miss();
  }

  Hit InIndex(const HitIndex& index) const {
    // Needs an index of at least one level, or the subtraction wraps around.
    const size_t top = index.Levels() - 1;
    return InLevel(index, top, 0, index.Count(top));
  }

  // Front to back through the boxes of the level from `first` up to `end`, into those that hold the point.
  Hit InLevel(const HitIndex& index, size_t level, size_t first, size_t end) const {
    for (size_t at = end; at-- > first;) {
      if (!Contains(index.Box(level, at), point_)) continue;
      // A box above level 0 stands for a run of kRun boxes one level down, and the last run may be
      // short. With runs of 8, box 2 covers 16 to 23, or 16 to 19 when that level holds only 20. A
      // box that holds the point may still give a miss, and then the loop goes on to the boxes
      // behind it.
      const Hit hit = level == 0 ? OnChild(index.Record(at))
                                 : InLevel(index, level - 1, at * HitIndex::kRun,
                                           std::min(index.Count(level - 1), (at + 1) * HitIndex::kRun));
      if (hit) return hit;
    }
    return Miss();
  }

  Hit OnChild(AnnObjectRecord& child) const {
    if (!IsCandidate(child)) return Miss();
    // A group is never the answer itself: where no child is hit, the search goes on behind it.
    return child.FirstChild ? InChildren(child) : OnObject(child);
  }

  Hit OnObject(AnnObjectRecord& object) const {
    if (object.IsSelected() && object.UserMode == ANN_USER_DESIGN) {
      if (const Hit hit = OnHandles(object)) return hit;
    }
    if (Contains(object.NameRect, point_)) return {ANN_HIT_NAME, &object, point_};
    return AnnHitTestBody(object, point_) ? Hit{ANN_HIT_OBJECT, &object, point_} : Miss();
  }

  Hit OnHandles(AnnObjectRecord& object) const {
    const bool alone = selectedCount_ == 1;
    if (alone && object.ShowRotateHandles && HasOption(ANN_OPTION_ROTATE_HANDLES)) {
      if (const Hit hit = InList(object, ANN_HIT_ROTATE_HANDLE, object.RotateHandles())) return hit;
    }
    if (!alone && HasOption(ANN_OPTION_MULTISELECT_FRAME)) return Miss();
    for (size_t i = 0; i < object.Derived().DevicePoints.size(); ++i) {
      const Hit hit =
          OnHandle(object, ANN_HIT_HANDLE, i, object.Handles[i], object.Derived().DevicePoints[i]);
      if (hit) return hit;
    }
    return InList(object, ANN_HIT_USER_HANDLE, object.UserHandles);
  }

  Hit InList(AnnObjectRecord& owner, uint32_t code, std::span<const AnnUserHandle> handles) const {
    // Forwards, so the first of two overlapping handles wins.
    for (size_t i = 0; i < handles.size(); ++i) {
      if (const Hit hit = OnHandle(owner, code, i, handles[i], handles[i].WindowPoint)) return hit;
    }
    return Miss();
  }

  Hit OnHandle(AnnObjectRecord& owner, uint32_t code, size_t index, const AnnUserHandle& handle,
               POINT at) const {
    if (!handle.Visible || !Contains(HandleBox(at), point_)) return Miss();
    // Carries the handle's own position, not the point asked about as name and body hits do: a
    // click at (11, 9) on a handle at (10, 10) gives (10, 10).
    return {code, &owner, at, static_cast<int>(index), handle.Id};
  }

  POINT point_;
  size_t selectedCount_;
};

}  // namespace

Hit AnnHitTest(AnnObjectRecord& container, POINT point) {
  const Search search{point, container.SelectedCount()};
  const Hit onFrame = search.InFrame(container);
  return onFrame ? onFrame : search.InTree(AnnGetRoot(container));
}

}  // namespace zkann
