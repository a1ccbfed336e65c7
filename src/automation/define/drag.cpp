// The steps that all drags of one object share: track the pointer, ask the host, show, and apply.
#include "automation/define/drag.h"

#include <array>
#include <optional>
#include <utility>

#include "automation/define/moved_point.h"
#include "automation/define/xor_picture.h"
#include "geometry/bounds.h"
#include "geometry/points.h"
#include "geometry/rotate_handles.h"
#include "geometry/transform.h"
#include "geometry/update.h"
#include "model/events.h"

namespace zkann {
namespace {

struct DragState : Attachment {
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { Outline.Abandon(); }

  Press Origin;
  std::optional<POINT> LastInside;
  AnnMatrix Pending = kIdentityMatrix;
  std::optional<AnnMatrix> Combined;
  XorPicture Outline;
};

DragState& DragOf(AnnObjectRecord& object) { return object.Attachments.Get<DragState>(); }

void ApplyPlainly(AnnObjectRecord& object, const Press&, POINT, const AnnMatrix& pending) {
  AnnApplyMatrixToObject(pending, object, {});
}

void ApplyResize(AnnObjectRecord& object, const Press&, POINT, const AnnMatrix& pending) {
  AnnApplyMatrixToObject(pending, object, {.KeepShape = true});
  if (!kSegmentTypes.Has(object.Type)) return;
  AnnCreateRotateHandles(object);
  AnnUpdateAndInvalidate(object, Redraw::Object);
}

void ApplyToPoint(AnnObjectRecord& object, const Press& press, POINT point, const AnnMatrix& pending) {
  if (!HasMovedPoint(object)) return;
  ApplyPointMove(object, pending, Transform(ClientToObject(object), ToPointD(press.Point)),
                 Transform(ClientToObject(object), ToPointD(point)));
  object.DefineOperation = ANN_DEFINE_IDLE;
  AnnUpdateAndInvalidate(object, Redraw::Object);
}

// The update, finding the drag still under way, corrects the offset of a label that it has to push back in.
void ApplyToName(AnnObjectRecord& object, const Press&, POINT, const AnnMatrix& pending) {
  StoreIfChanged<&NameValues::NameOffset>(object, Transform(pending, object.Name().NameOffset));
  AnnUpdateAndInvalidate(object, Redraw::Object);
}

// A point drag answers for the point alone: the rest of the object may lie outside already, and must not
// free the point from its container.
AnnRectD BoundsAfter(const AnnObjectRecord& object, const DragKind& kind, const AnnMatrix& pending) {
  const AnnMatrix toContainer = ObjectToContainer(object);
  if (&kind == &kPointDrag && HasMovedPoint(object)) {
    return AnnTransformedBounds(toContainer, std::array{Transform(pending, MovedPoint(object))});
  }
  const AnnMatrix matrix = AnnMatrixMultiply(pending, toContainer);
  return kPointListTypes.Has(object.Type) ? AnnTransformedBounds(matrix, object.Points)
                                          : AnnGetLogicalBounds(object, matrix);
}

bool AnnCheckRestrictToContainer(const AnnObjectRecord& object, const DragKind& kind,
                                 const AnnMatrix& pending) {
  if (!object.RestrictToContainer || !object.Parent) return true;
  // The edges count as inside, also after the way through a zoom and back.
  constexpr double kRounding = 1e-6;
  const AnnRectD room = AnnInflateRectD(object.Parent->Derived().LogicalBounds, kRounding, kRounding);
  const AnnRectD bounds = BoundsAfter(object, kind, pending);
  return bounds.left >= room.left && bounds.top >= room.top && bounds.right <= room.right &&
         bounds.bottom <= room.bottom;
}

void PutCursorAt(HWND window, POINT point) {
  if (window && ClientToScreen(window, &point)) SetCursorPos(point.x, point.y);
}

Motion Track(AnnObjectRecord& object, const DragKind& kind, POINT& point) {
  DragState& drag = DragOf(object);
  Motion motion = kind.Calculate(object, drag.Origin, point);
  if (AnnCheckRestrictToContainer(object, kind, motion.Matrix)) {
    drag.LastInside = point;
  } else if (drag.LastInside) {
    point = *drag.LastInside;
    PutCursorAt(object.Window, point);
    motion = kind.Calculate(object, drag.Origin, point);
  }
  drag.Pending = motion.Matrix;
  return motion;
}

// Answers whether the combined matrix has taken the step, which is then done.
bool Combine(DragState& drag, const DragKind& kind) {
  if (!drag.Combined || &kind == &kNameDrag) return false;
  drag.Combined = AnnMatrixMultiply(*drag.Combined, drag.Pending);
  return true;
}

Event DragEvent(AnnObjectRecord& object, const DragKind& kind, uint32_t phase, const Motion& motion) {
  const int dx = Truncate(motion.Matrix.dx);
  const int dy = Truncate(motion.Matrix.dy);
  Event event{kind.EventCode, kind.ValueKind};
  if (kind.ValueKind == ANN_VALUE_MOVE) {
    event.Value.Move = {sizeof(AnnMoveValue), phase, dx, dy};
  } else if (kind.ValueKind == ANN_VALUE_MOVE_POINT) {
    const auto [x, y] = HasMovedPoint(object) ? MovedPoint(object) : AnnPointD{};
    event.Value.MovePoint = {sizeof(AnnMovePointValue), phase, dx, dy, object.MovedPointIndex, x, y};
  } else {
    event.Value.Transform = {sizeof(AnnTransformValue), phase, &DragOf(object).Pending, motion.Degrees};
  }
  return event;
}

// A host that ends the drag itself while it is asked has cancelled the step too.
bool HostAllows(const AnnObjectRecord& object, const Event& event) {
  const int operation = object.DefineOperation;
  return AnnFireEvent(object, event, ANN_EVENT_BEFORE) != EventResult::Cancelled &&
         object.DefineOperation == operation;
}

// Hosts know both events of a name's drag as "before".
void TellHost(const AnnObjectRecord& object, const DragKind& kind, const Event& event) {
  AnnFireEvent(object, event, &kind == &kNameDrag ? ANN_EVENT_BEFORE : ANN_EVENT_AFTER);
}

void ShowOutline(AnnObjectRecord& object, Figure figure, const AnnMatrix& matrix) {
  DragOf(object).Outline.Show(object, [figure, matrix](AnnObjectRecord& shown, bool erase) {
    AnnDrawDefineFeedback(shown, figure, matrix, erase);
  });
}

bool Turns(const DragKind& kind) { return &kind == &kRotateDrag || &kind == &kRectPointDrag; }

void Conclude(AnnObjectRecord& object, const DragKind& kind) {
  if (Turns(kind)) object.ForgetUserRotateCenter();
  object.DefineOperation = ANN_DEFINE_IDLE;
}

}  // namespace

// clang-format off
const DragKind kMoveDrag{ANN_DEFINE_BEGIN_MOVE, ANN_EVENT_MOVE, ANN_VALUE_MOVE,
                         Figure::Outline, CalcMove, ApplyPlainly};
const DragKind kRotateDrag{ANN_DEFINE_BEGIN_ROTATE, ANN_EVENT_ROTATE, ANN_VALUE_TRANSFORM,
                           Figure::Outline, CalcRotate, ApplyPlainly};
const DragKind kResizeDrag{ANN_DEFINE_BEGIN_RESIZE, ANN_EVENT_RESIZE, ANN_VALUE_TRANSFORM,
                           Figure::ResizedOutline, CalcResize, ApplyResize};
const DragKind kPointDrag{ANN_DEFINE_BEGIN_MOVE_POINT, ANN_EVENT_MOVE_POINT, ANN_VALUE_MOVE_POINT,
                          Figure::MovedPoint, CalcPointMove, ApplyToPoint};
const DragKind kRectPointDrag{ANN_DEFINE_BEGIN_MOVE_POINT, ANN_EVENT_MOVE_RECT_POINT, ANN_VALUE_TRANSFORM,
                              Figure::ResizedOutline, CalcRectPointMove, ApplyResize};
const DragKind kNameDrag{ANN_DEFINE_BEGIN_MOVE_NAME, ANN_EVENT_NAME_OFFSET, ANN_VALUE_MOVE,
                         Figure::NameLabel, CalcNameMove, ApplyToName};
// clang-format on

void BeginDrag(AnnObjectRecord& object, const DragKind& kind, const Press& press) {
  DragState& drag = DragOf(object);
  drag.Origin = press;
  drag.LastInside.reset();
  // It is a combination of its own, and so takes the place of the host's.
  if (&kind == &kRectPointDrag) drag.Combined.reset();
  POINT point = press.Point;
  const Event event = DragEvent(object, kind, ANN_PHASE_BEGIN, Track(object, kind, point));
  if (Combine(drag, kind)) return;

  // Only a rotation is called off for good by a cancelled Begin.
  if (&kind != &kRotateDrag) object.DefineOperation = kind.Operation;
  if (!HostAllows(object, event)) return;
  object.DefineOperation = kind.Operation;
  const bool tellFirst = &kind == &kPointDrag;
  if (tellFirst) TellHost(object, kind, event);
  ShowOutline(object, kind.Feedback, drag.Pending);
  if (!tellFirst) TellHost(object, kind, event);
}

void UpdateDrag(AnnObjectRecord& object, const DragKind& kind, POINT& point) {
  DragState& drag = DragOf(object);
  const Event event = DragEvent(object, kind, ANN_PHASE_UPDATE, Track(object, kind, point));
  if (Combine(drag, kind) || !HostAllows(object, event)) return;
  ShowOutline(object, kind.Feedback, drag.Pending);
  TellHost(object, kind, event);
}

void EndDrag(AnnObjectRecord& object, const DragKind& kind, POINT& point) {
  DragState& drag = DragOf(object);
  const Event event = DragEvent(object, kind, ANN_PHASE_END, Track(object, kind, point));
  if (Combine(drag, kind)) return Conclude(object, kind);
  const bool allowed = HostAllows(object, event);
  drag.Outline.Erase(object);
  if (!allowed || !object.IsAlive()) {
    if (&kind == &kRectPointDrag) Conclude(object, kind);
    return;
  }
  if (!AnnGetEscapeCancelFlag(object)) {
    kind.Apply(object, drag.Origin, point, drag.Pending);
  } else if (&kind == &kPointDrag) {
    return;
  }
  Conclude(object, kind);
  TellHost(object, kind, event);
}

void AbandonDrag(AnnObjectRecord& object) {
  DragOf(object).Outline.Erase(object);
  object.DefineOperation = ANN_DEFINE_IDLE;
}

void BeginCombinedMatrix(AnnObjectRecord& object) { DragOf(object).Combined = kIdentityMatrix; }

void ShowCombinedMatrix(AnnObjectRecord& object) {
  ShowOutline(object, Figure::ResizedOutline, DragOf(object).Combined.value_or(kIdentityMatrix));
}

void UpdateCombinedMatrix(AnnObjectRecord& object) {
  ShowCombinedMatrix(object);
  if (DragOf(object).Combined) BeginCombinedMatrix(object);
}

void EndCombinedMatrix(AnnObjectRecord& object) {
  DragState& drag = DragOf(object);
  const AnnMatrix combined = std::exchange(drag.Combined, std::nullopt).value_or(kIdentityMatrix);
  drag.Outline.Erase(object);
  if (object.IsAlive()) AnnApplyMatrixToObject(combined, object, {.KeepShape = true});
}

}  // namespace zkann
