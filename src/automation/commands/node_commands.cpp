// The new points and handle records are built whole before they replace the old, so a failure changes
// nothing.
#include "automation/commands/node_commands.h"

#include <cmath>

#include "automation/commands/context_menu.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "geometry/bounds.h"
#include "geometry/handles.h"
#include "geometry/line_hits.h"
#include "geometry/matrix.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "geometry/update.h"
#include "model/events.h"

namespace zkann {
namespace {

// The index of the object's own visible handle whose box holds the point.
std::optional<size_t> NodeHandleAt(const AnnObjectRecord& object, POINT point) {
  for (size_t i = 0; i < object.Derived().DevicePoints.size(); ++i) {
    const RECT box = HandleBox(object.Derived().DevicePoints[i]);
    if (object.Handles[i].Visible && PtInRect(&box, point)) return i;
  }
  return std::nullopt;
}

// The segment of the outline, within the pen's width of the point, after which a new point would go.
std::optional<size_t> OutlineSegmentAt(const AnnObjectRecord& object, POINT point) {
  const int width = static_cast<int>(
      std::lround(AnnScaleLineWidth(object, object.LineWidth, object.Derived().ObjectToClient)));
  if (object.Type == ANNOBJECT_CURVE || object.Type == ANNOBJECT_CURVECLOSED) {
    return AnnHitTestCurveSegment(object.Derived().BezierPoints, width, point);
  }
  const bool closed = object.Type == ANNOBJECT_POLYGON || object.Type == ANNOBJECT_FREEHANDHOTSPOT;
  const std::vector<POINT> points = AnnPointsToDevice(object.Derived().ObjectToClient, object.Points);
  return AnnHitPolyline(points, width, point, closed);
}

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
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  object.Points = std::move(points);
  object.Handles = std::move(handles);
  AnnUpdateAndInvalidate(object, Redraw::Object);
  AnnNotify(object, ANN_NOTIFY_OBJECT_CHANGED);
}

}  // namespace

std::optional<size_t> AnnNodeToAdd(const AnnObjectRecord& object, POINT point) {
  if (!kNodeTypes.Has(object.Type)) return std::nullopt;
  const std::optional<size_t> segment = OutlineSegmentAt(object, point);
  if (!segment || *segment >= object.Points.size()) return std::nullopt;
  return *segment + 1;
}

// One point fewer than the type needs would leave no shape to draw, and no handle to take hold of.
std::optional<size_t> AnnNodeToDelete(const AnnObjectRecord& object, POINT point) {
  if (!kNodeTypes.Has(object.Type) || object.Points.size() <= AnnLeastPointCount(object.Type)) {
    return std::nullopt;
  }
  const std::optional<size_t> handle = NodeHandleAt(object, point);
  if (!handle) return std::nullopt;
  // The last handle stands on the last point, whatever the gap.
  return PointOfNode(*handle, object.Points.size(), object.NodeGap);
}

bool AnnAutoAddNode(AnnObjectRecord& automation, AnnObjectRecord& object) {
  const POINT point = AnnLastMenuPoint(automation);
  const std::optional<size_t> at = AnnNodeToAdd(object, point);
  if (!at) return false;
  std::vector<AnnPointD> points{object.Points.begin(), object.Points.end()};
  points.insert(points.begin() + static_cast<ptrdiff_t>(*at),
                Transform(ClientToObject(object), ToPointD(point)));
  OwnHandles handles = HandlesWithInserted(object.Handles, *at);
  ReplaceNodes(automation, object, std::move(points), std::move(handles));
  return true;
}

bool AnnAutoDeleteNode(AnnObjectRecord& automation, AnnObjectRecord& object) {
  const std::optional<size_t> at = AnnNodeToDelete(object, AnnLastMenuPoint(automation));
  if (!at) return false;
  std::vector<AnnPointD> points{object.Points.begin(), object.Points.end()};
  points.erase(points.begin() + static_cast<ptrdiff_t>(*at));
  OwnHandles handles = HandlesWithRemoved(object.Handles, *at);
  ReplaceNodes(automation, object, std::move(points), std::move(handles));
  return true;
}

}  // namespace zkann
