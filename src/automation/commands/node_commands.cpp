// The new points and handle records are built whole before they replace the old, so a failure changes
// nothing.
#include "automation/commands/node_commands.h"

#include "automation/commands/context_menu.h"
#include "automation/undo.h"
#include "geometry/matrix.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "geometry/update.h"
#include "model/events.h"

namespace zkann {
namespace {

// Fewer would leave no line to draw, and no handle to take hold of.
constexpr size_t kFewestPoints = 2;

OwnHandles HandlesWithInserted(const OwnHandles& old, size_t at) {
  OwnHandles handles;
  const size_t stored = old.StoredCount();
  if (stored <= at) return old;
  for (size_t i = stored + 1; i-- > 0;) {
    handles.Edit(i) = i < at ? old[i] : i == at ? kDefaultHandle : old[i - 1];
  }
  return handles;
}

OwnHandles HandlesWithRemoved(const OwnHandles& old, size_t at) {
  OwnHandles handles;
  const size_t stored = old.StoredCount();
  if (stored <= at) return old;
  for (size_t i = stored - 1; i-- > 0;) handles.Edit(i) = i < at ? old[i] : old[i + 1];
  return handles;
}

// The undo step keeps the page as it was before the change.
void ReplaceNodes(AnnObjectRecord& automation, AnnObjectRecord& object, std::vector<AnnPointD> points,
                  OwnHandles handles) {
  AnnPushUndo(automation);
  object.Points = std::move(points);
  object.Handles = std::move(handles);
  AnnUpdateAndInvalidate(object, Redraw::Object);
  AnnNotify(object, ANN_NOTIFY_OBJECT_CHANGED);
}

}  // namespace

bool AnnAutoAddNode(AnnObjectRecord& automation, AnnObjectRecord& object) {
  if (!kNodeTypes.Has(object.Type)) return false;
  const POINT point = AnnLastMenuPoint(automation);
  const std::optional<size_t> segment = AnnOutlineSegmentAt(object, point);
  if (!segment || *segment >= object.Points.size()) return false;
  const size_t at = *segment + 1;
  std::vector<AnnPointD> points{object.Points.begin(), object.Points.end()};
  points.insert(points.begin() + static_cast<ptrdiff_t>(at),
                Transform(object.ClientToObject, ToPointD(point)));
  OwnHandles handles = HandlesWithInserted(object.Handles, at);
  ReplaceNodes(automation, object, std::move(points), std::move(handles));
  return true;
}

bool AnnAutoDeleteNode(AnnObjectRecord& automation, AnnObjectRecord& object) {
  if (!kNodeTypes.Has(object.Type) || object.Points.size() <= kFewestPoints) return false;
  const std::optional<size_t> handle = AnnNodeHandleAt(object, AnnLastMenuPoint(automation));
  if (!handle) return false;
  // The last handle stands on the last point, whatever the gap.
  const size_t at = PointOfNode(*handle, object.Points.size(), object.NodeGap);
  std::vector<AnnPointD> points{object.Points.begin(), object.Points.end()};
  points.erase(points.begin() + static_cast<ptrdiff_t>(at));
  OwnHandles handles = HandlesWithRemoved(object.Handles, at);
  ReplaceNodes(automation, object, std::move(points), std::move(handles));
  return true;
}

}  // namespace zkann
