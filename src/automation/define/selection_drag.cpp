// Runs one object's drag steps on each object that was selected at the press, inside one pair of events.
#include "automation/define/selection_drag.h"

#include <algorithm>
#include <vector>

#include "automation/define/drag.h"
#include "automation/define/moved_point.h"
#include "geometry/multi_select.h"
#include "geometry/points.h"
#include "geometry/selection.h"
#include "geometry/transform.h"
#include "model/events.h"

namespace zkann {
namespace {

struct SelectionKind {
  int Operation;
  uint32_t EventCode;
  uint32_t BusyBit;
  const DragKind& OfMembers;
  AnnMatrix (*OfFrame)(const AnnMatrix&, const Press&, POINT);
};

constexpr SelectionKind kSelectionKinds[]{
    {ANN_DEFINE_BEGIN_MOVE_SELECTED, ANN_EVENT_MOVE_SELECTED, ANN_BUSY_MOVE_SELECTED, kMoveDrag, PlainMove},
    {ANN_DEFINE_BEGIN_ROTATE_SELECTED, ANN_EVENT_ROTATE_SELECTED, ANN_BUSY_ROTATE_SELECTED, kRotateDrag,
     PlainRotate},
    {ANN_DEFINE_BEGIN_RESIZE_SELECTED, ANN_EVENT_RESIZE_SELECTED, ANN_BUSY_RESIZE_SELECTED, kResizeDrag,
     PlainResize},
};

const SelectionKind& KindOf(int operation) {
  return *std::ranges::find(kSelectionKinds, operation, &SelectionKind::Operation);
}

// Kept by the root. An object selected later has no press to start from, and takes no part.
struct SelectionDrag : Attachment {
  Press Origin;
  std::vector<ObjectRef> Members;
};

SelectionDrag& DragOf(AnnObjectRecord& object) { return AnnGetRoot(object).Attachments.Get<SelectionDrag>(); }

// With rotation handles, an object's own grip turns only that object and what it holds.
AnnObjectRecord& TopOfDrag(AnnObjectRecord& object, int operation) {
  const bool byGrip = operation == ANN_DEFINE_BEGIN_ROTATE_SELECTED && HasOption(ANN_OPTION_ROTATE_HANDLES);
  return byGrip ? object : AnnGetRoot(object);
}

AnnPointD PivotOfSelection(const AnnObjectRecord& top) {
  if (top.Geometry().UserRotateCenter)
    return Transform(top.Derived().ObjectToClient, *top.Geometry().UserRotateCenter);
  const AnnRectD all = ToRectD(AnnUnionSelectedRects(top));
  return CenterOf({all.left, all.top, all.right - 1, all.bottom - 1});
}

Press PressOnSelection(AnnObjectRecord& object, int operation, POINT point) {
  Press press{point};
  if (operation == ANN_DEFINE_BEGIN_ROTATE_SELECTED) {
    press.Pivot = PivotOfSelection(TopOfDrag(object, operation));
  } else if (operation == ANN_DEFINE_BEGIN_RESIZE_SELECTED) {
    press.Frame = HoldFrame(object);
    press.ReferenceBox = AnnGetRectBounds(object.Derived().ObjectToClient,
                                          AnnRectToParallelogram(object.Derived().LogicalBounds));
  }
  return press;
}

// A member that the host has deselected or scrambled meanwhile drops out. The list is a copy, since the host
// may begin another drag.
template <typename Step>
void ForEachMember(std::vector<ObjectRef> members, int operation, const Step& step) {
  for (const ObjectRef& reference : members) {
    AnnObjectRecord* member = reference.get();
    if (!member || member->DefineOperation != operation) continue;
    if (member->IsSelected() && !IsScrambled(*member)) {
      step(*member);
    } else {
      AbandonDrag(*member);
    }
  }
}

// The frame keeps its angle and its handles as long as the whole selection has done what it does.
void CarryFrame(AnnObjectRecord& root, const SelectionKind& kind, const Press& press, POINT point,
                bool allFollowed) {
  if (!AnnIsMultiSelectActive(root)) return;
  const bool turned = kind.Operation == ANN_DEFINE_BEGIN_ROTATE_SELECTED;
  const bool resized = kind.Operation == ANN_DEFINE_BEGIN_RESIZE_SELECTED;
  if (!allFollowed || (resized && !press.Frame) || (turned && !HasOption(ANN_OPTION_ROTATE_HANDLES))) {
    return AnnRebuildMultiSelect(root);
  }
  AnnTransformMultiSelect(kind.OfFrame(AnnMatrixInvert(ChildrenToClient(root)), press, point), root, !turned,
                          Redraw::Object);
}

void EndMembers(AnnObjectRecord& root, const SelectionKind& kind, std::vector<ObjectRef> members,
                POINT& point) {
  const RepaintBatch repaint;
  const Press press = DragOf(root).Origin;
  const POINT release = point;
  size_t followed = 0;
  const bool any = !members.empty();
  ForEachMember(std::move(members), kind.Operation, [&](AnnObjectRecord& member) {
    EndDrag(member, kind.OfMembers, point);
    followed += std::exchange(member.DefineOperation, ANN_DEFINE_IDLE) == ANN_DEFINE_IDLE;
  });
  if (any) CarryFrame(root, kind, press, point, followed == root.SelectedCount() && point == release);
}

}  // namespace

void BeginSelectionDrag(AnnObjectRecord& object, int operation, POINT point) {
  const SelectionKind& kind = KindOf(operation);
  SelectionDrag& drag = DragOf(object);
  drag.Members.clear();
  object.DefineOperation = operation;
  if (AnnFireOperationEvent(object, {kind.EventCode}, ANN_EVENT_BEFORE) == EventResult::Cancelled) return;

  const Press press = drag.Origin = PressOnSelection(object, operation, point);
  for (AnnObjectRecord* member : AnnCollectSelected(TopOfDrag(object, operation))) {
    if (!member->IsAlive() || IsScrambled(*member)) continue;
    drag.Members.emplace_back(member);
    member->MovedPointIndex = kMovingWholeObject;
    BeginDrag(*member, kind.OfMembers, press);
    member->DefineOperation = operation;
  }
}

Status UpdateSelectionDrag(AnnObjectRecord& object, POINT& point) {
  const SelectionKind& kind = KindOf(object.DefineOperation);
  const RepaintBatch repaint;
  ForEachMember(DragOf(object).Members, kind.Operation,
                [&](AnnObjectRecord& member) { UpdateDrag(member, kind.OfMembers, point); });
  // Even if it has just dropped out, it is the one through which the drag will be ended.
  object.DefineOperation = kind.Operation;
  return ANN_SUCCESS;
}

Status EndSelectionDrag(AnnObjectRecord& object, POINT& point) {
  const SelectionKind& kind = KindOf(object.DefineOperation);
  AnnObjectRecord& root = AnnGetRoot(object);
  AnnObjectRecord* automation = AnnGetEventAutomation(object);
  const bool escaped = AnnGetEscapeCancelFlag(object);
  std::vector<ObjectRef> members = std::exchange(DragOf(object).Members, {});
  if (escaped) {
    ForEachMember(std::move(members), kind.Operation, AbandonDrag);
  } else {
    EndMembers(root, kind, std::move(members), point);
  }
  if (kind.Operation == ANN_DEFINE_BEGIN_ROTATE_SELECTED) {
    TopOfDrag(object, kind.Operation).ForgetUserRotateCenter();
  }
  object.DefineOperation = ANN_DEFINE_IDLE;
  if (!escaped) AnnFireOperationEvent(object, {kind.EventCode}, ANN_EVENT_AFTER);
  // The after event does this too, but there is none after Escape or for a destroyed object.
  if (automation) automation->Automation().BusyMask &= ~kind.BusyBit;
  return ANN_SUCCESS;
}

}  // namespace zkann
