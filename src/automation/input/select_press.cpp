// Chooses the define operation from what the press hit, and runs it until the release.
#include "automation/input/select_press.h"

#include "automation/cursor_table.h"
#include "automation/define/define.h"
#include "automation/define/handle_press.h"
#include "automation/define/rotate_handle_drag.h"
#include "automation/define/rubber_band.h"
#include "automation/editors/text_editor.h"
#include "automation/gesture.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/selection.h"
#include "draw/hit_test.h"
#include "model/events.h"

namespace zkann {
namespace {

constexpr TypeSet kPointMoveTypes{ANNOBJECT_POINTER,     ANNOBJECT_FREEHAND,        ANNOBJECT_LINE,
                                  ANNOBJECT_POLYGON,     ANNOBJECT_POLYLINE,        ANNOBJECT_RULER,
                                  ANNOBJECT_PROTRACTOR,  ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_CURVE,
                                  ANNOBJECT_CURVECLOSED, ANNOBJECT_TEXTPOINTER,     ANNOBJECT_POLYRULER};

bool IsSelectOperation(int operation) {
  return operation == ANN_DEFINE_BEGIN_MOVE_SELECTED || operation == ANN_DEFINE_BEGIN_ROTATE_SELECTED ||
         operation == ANN_DEFINE_BEGIN_RESIZE_SELECTED || operation == ANN_DEFINE_BEGIN_MOVE_ROTATE_CENTER;
}

// Drives the define operation that the press began, on the object that it hit.
class SelectDrag final : public Gesture {
 public:
  SelectDrag(AnnObjectRecord& automation, HWND window, POINT point) : Gesture(automation, window, point) {}

  Input OnMove(const MouseInput& mouse) override {
    // The button went up where this window could not see it.
    if (!(mouse.Keys & MK_LBUTTON)) {
      End(mouse.Point);
      return Input::Passed;
    }
    LastPoint = mouse.Point;
    AnnDragRotateHandle(automation_, mouse.Point);
    if (AnnObjectRecord* object = object_.get()) {
      Ignore(AnnDefine(*object, AnnConstrainRotatedResize(automation_, mouse.Point), ANN_DEFINE_APPEND),
             kUnansweredGesture);
    }
    if (automation_.IsAlive()) automation_.Automation().XorFeedbackValid = true;
    return Input::Used;
  }

 private:
  void Finish(POINT point) override {
    AnnObjectRecord* object = object_.get();
    const int operation = object ? object->DefineOperation : ANN_DEFINE_IDLE;
    if (object)
      Ignore(AnnDefine(*object, AnnConstrainRotatedResize(automation_, point), ANN_DEFINE_END),
             kUnansweredGesture);
    // The grip stays where it was when Escape cancelled its drag.
    AnnEndHandleRotate(automation_, point);
    ReleaseMouse();
    if (!automation_.IsAlive()) return;
    const bool onContainer = object_.get() && object_.get() == AnnContainerOf(automation_);
    if (!onContainer) {
      AnnNotifySelectedObjectsChanged(automation_);
      AnnNotifyContainerChanged(automation_);
    }
    if (operation == ANN_DEFINE_BEGIN_SELECT) AnnPostSelectionChanged(automation_);
    if (onContainer && IsSelectOperation(operation)) AnnNotifySelectedObjectsChanged(automation_);
  }
};

void Start(AnnObjectRecord& automation, HWND window, POINT point, uint32_t state) {
  auto drag = std::make_shared<SelectDrag>(automation, window, point);
  AnnObjectRecord* object = AnnCurrentObject(automation);
  if (object && Failed(AnnDefine(*object, point, state))) return;
  Gesture::Begin(std::move(drag));
}

// A zoom or scroll ends the band under the user's hand, and with it the gesture and its cursor.
void EndInterruptedBand(AnnObjectRecord& automation) {
  AnnEndGesture(automation);
  if (automation.IsAlive()) SetCursor(AnnLookUpCursor(&automation, ANN_CURSOR_ARROW));
}

void BeginRubberBand(AnnObjectRecord& automation, HWND window, const MouseInput& mouse, POINT point) {
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  if (!(mouse.Keys & MK_SHIFT)) {
    const AnnObjectRecord* container = AnnContainerOf(automation);
    const bool hadSelection = container && container->SelectedCount() > 0;
    AnnDeselectAll(automation);
    if (hadSelection && container && container->IsAlive()) AnnNotifyChanged(*container);
  }
  if (!automation.IsAlive()) return;
  auto drag = std::make_shared<SelectDrag>(automation, window, point);
  // Outside the container nothing can be banded, but the release still belongs to this press.
  if (AnnObjectRecord* object = AnnCurrentObject(automation)) {
    Ignore(AnnDefine(*object, point, ANN_DEFINE_BEGIN_SELECT), kUnansweredGesture);
    AnnOnRubberBandInterrupted(*object, EndInterruptedBand);
  }
  Gesture::Begin(std::move(drag));
}

// The in-place editor's release is posted, so that the press that opened it ends as a press does; the
// rich-text editor is a window of its own, which takes the press with it.
void EditText(AnnObjectRecord& automation, HWND window, const MouseInput& mouse, AnnObjectRecord& object) {
  automation.Automation().CurrentObject = ObjectRef(object);
  const bool inPlace = AnnEditsTextInPlace(object.Type);
  if (!AnnBeginTextEdit(automation, window) || !inPlace) return;
  PostMessageW(window, WM_LBUTTONUP, mouse.Keys, MAKELPARAM(mouse.Point.x, mouse.Point.y));
}

bool Select(AnnObjectRecord& automation, HWND window, const MouseInput& mouse, AnnObjectRecord& object) {
  const ObjectRef hit{object};
  const bool wasSelected = object.IsSelected();
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  if (mouse.Keys & MK_SHIFT) {
    Ignore(AnnSetSelected(object, !wasSelected, 0), kSelectionRefusedStays);
    AnnPostSelectionChanged(automation);
  } else if (!wasSelected) {
    AnnDeselectAll(automation);
    if (hit) Ignore(AnnSetSelected(*hit, true, 0), kSelectionRefusedStays);
    AnnPostSelectionChanged(automation);
  } else if (mouse.DoubleClick) {
    if (AnnHasTextEditor(object.Type)) EditText(automation, window, mouse, object);
    return false;
  }
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  return automation.IsAlive() && hit;
}

uint32_t HandleState(const AnnObjectRecord& object, const MouseInput& mouse, size_t count) {
  if ((mouse.Keys & MK_SHIFT) && !HasOption(ANN_OPTION_ROTATE_HANDLES)) {
    return count < 2 ? ANN_DEFINE_BEGIN_ROTATE : ANN_DEFINE_BEGIN_ROTATE_SELECTED;
  }
  if (count >= 2) {
    return object.Type == ANNOBJECT_POINT ? ANN_DEFINE_BEGIN_MOVE_SELECTED : ANN_DEFINE_BEGIN_RESIZE_SELECTED;
  }
  return kPointMoveTypes.Has(object.Type) ? ANN_DEFINE_BEGIN_MOVE_POINT : ANN_DEFINE_BEGIN_RESIZE;
}

// The handle's centre is where the drag starts, so the cursor goes there too.
void HoldHandle(AnnObjectRecord& automation, const MouseInput& mouse, const Hit& hit) {
  POINT cursor{};
  GetCursorPos(&cursor);
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  SetCursorPos(cursor.x + hit.Point.x - mouse.Point.x, cursor.y + hit.Point.y - mouse.Point.y);
  AnnRememberHandlePress(automation, hit.HandleIndex, hit.Point);
}

void PressOn(AnnObjectRecord& automation, HWND window, const MouseInput& mouse, const Hit& hit) {
  const ObjectRef object{hit.Object};
  if ((hit.Code == ANN_HIT_OBJECT || hit.Code == ANN_HIT_NAME) &&
      !Select(automation, window, mouse, *hit.Object)) {
    return;
  }
  UpdateWindow(window);
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (!object || !container) return;
  const size_t count = container->SelectedCount();
  switch (hit.Code) {
    case ANN_HIT_USER_HANDLE:
      return Gesture::Begin(std::make_shared<SelectDrag>(automation, window, hit.Point));
    case ANN_HIT_ROTATE_HANDLE:
    case ANN_HIT_MULTISELECT_ROTATE_HANDLE: {
      Ignore(AnnPushUndo(automation), kUndoStepOptional);
      auto drag = std::make_shared<SelectDrag>(automation, window, hit.Point);
      AnnAutoBeginHandleRotate(automation, hit.Point, hit.HandleId);
      return Gesture::Begin(std::move(drag));
    }
    case ANN_HIT_HANDLE:
    case ANN_HIT_MULTISELECT_HANDLE:
      HoldHandle(automation, mouse, hit);
      if (object) Start(automation, window, hit.Point, HandleState(*object, mouse, count));
      return;
    case ANN_HIT_NAME: return Start(automation, window, hit.Point, ANN_DEFINE_BEGIN_MOVE_NAME);
    case ANN_HIT_MULTISELECT_FRAME: Ignore(AnnPushUndo(automation), kUndoStepOptional); [[fallthrough]];
    default:
      return Start(automation, window, hit.Point,
                   count < 2 ? ANN_DEFINE_BEGIN_MOVE : ANN_DEFINE_BEGIN_MOVE_SELECTED);
  }
}

}  // namespace

void AnnSelectPress(AnnObjectRecord& automation, HWND window, const MouseInput& mouse) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return;
  const Hit hit = AnnHitTest(*container, mouse.Point);
  automation.Automation().CurrentObject = ObjectRef(hit.Object);
  if (!hit || (hit.Object == container && !hit.OnFrame())) {
    return BeginRubberBand(automation, window, mouse, hit.Point);
  }
  PressOn(automation, window, mouse, hit);
}

}  // namespace zkann
