// Shortcuts in design mode, Shift and Escape during a drag, and selection by the right button.
#include "automation/input/keyboard.h"

#include <windowsx.h>

#include "automation/gesture.h"
#include "automation/input/mouse.h"
#include "automation/target.h"
#include "automation/undo.h"
#include "core/destroy.h"
#include "core/selection.h"
#include "draw/hit_test.h"
#include "model/events.h"

namespace zkann {
namespace {

bool IsHeld(int key) { return GetKeyState(key) < 0; }

struct Modifiers {
  bool Shift = IsHeld(VK_SHIFT);
  bool Ctrl = IsHeld(VK_CONTROL);
  bool Alt = IsHeld(VK_MENU);

  bool Only(bool shift, bool ctrl, bool alt) const { return Shift == shift && Ctrl == ctrl && Alt == alt; }
};

constexpr WORD kRepeatFlag = KF_REPEAT;

void DeleteSelection(AnnObjectRecord& automation) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || container->SelectedCount() == 0) return;
  AnnEndGesture(automation);
  AnnPushUndo(automation);
  container = AnnContainerOf(automation);
  if (!container) return;
  AnnDestroyObjects(*container, kPermittedSelectionFlags);
  AnnNotifyContainerChanged(automation);
  if (AnnObjectRecord* still = AnnContainerOf(automation)) AnnNotifyChanged(*still);
}

// During a drag Escape always marks the drag; only the library option lets it end the drag.
void Escape(AnnObjectRecord& automation, HWND window) {
  if (!automation.Automation().Dragging) return;
  automation.Automation().EscapePressed = true;
  if (HasOption(ANN_OPTION_ESCAPE_CANCELS)) AnnAutoReleaseAtCursor(automation, window, MK_LBUTTON);
}

void Shortcut(AnnObjectRecord& automation, const WindowMessage& message) {
  const Modifiers held;
  const bool repeated = HIWORD(message.LParam) & kRepeatFlag;
  switch (message.WParam) {
    case VK_BACK:
      if (held.Only(false, false, true)) AnnAutoUndo(automation);
      break;
    case 'Z':
      if (held.Only(false, true, false)) AnnAutoUndo(automation);
      break;
    case VK_SHIFT:
      if (!repeated && automation.Automation().Dragging) {
        AnnAutoMoveAtCursor(automation, message.Window, MK_LBUTTON | MK_SHIFT);
      }
      break;
    case VK_ESCAPE: Escape(automation, message.Window); break;
    case VK_DELETE:
      if (held.Only(false, false, false)) DeleteSelection(automation);
      break;
    default: break;
  }
}

// Selects as a left press would, but keeps a selection that the object is part of.
void SelectAt(AnnObjectRecord& automation, HWND window, POINT point, bool shift) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return;
  const Hit hit = AnnHitTest(*container, point);
  automation.Automation().CurrentObject = ObjectRef(hit.Object);
  if (!hit.Object) return;
  const ObjectRef object{*hit.Object};
  const bool onContainer = hit.Object == container;
  const bool wasSelected = hit.Object->IsSelected();
  const bool onFrame = hit.Code >= ANN_HIT_MULTISELECT_HANDLE && hit.Code <= ANN_HIT_MULTISELECT_FRAME;
  if (shift) {
    if (!onContainer) AnnSetSelected(*hit.Object, !wasSelected, 0);
    if (!onContainer) AnnPostSelectionChanged(automation);
  } else if (!wasSelected && !onFrame) {
    AnnDeselectAll(automation);
    if (!onContainer && object) AnnSetSelected(*object, true, 0);
    if (!onContainer) AnnPostSelectionChanged(automation);
    if (AnnObjectRecord* still = AnnContainerOf(automation)) AnnNotifyChanged(*still);
  }
  UpdateWindow(window);
}

}  // namespace

void AnnAutoKeyDown(AnnObjectRecord& automation, const WindowMessage& message) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || container->UserMode == ANN_USER_DESIGN) Shortcut(automation, message);
  message.PassOn();
}

void AnnAutoKeyUp(AnnObjectRecord& automation, const WindowMessage& message) {
  if (message.WParam == VK_SHIFT && automation.Automation().Dragging) {
    AnnAutoMoveAtCursor(automation, message.Window, MK_LBUTTON);
  }
  message.PassOn();
}

void AnnAutoRButtonDown(AnnObjectRecord& automation, const WindowMessage& message) {
  AnnMouseRecord mouse{0,
                       {GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)},
                       static_cast<uint32_t>(message.WParam),
                       0};
  AnnConstrainDragPoint(automation, mouse);
  AnnSendMouseEvent(message.Window, ANN_NOTIFY_MOUSE_UP, mouse);
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || container->UserMode == ANN_USER_RUN) return message.PassOn(), void();
  SetFocus(message.Window);
  if (!automation.IsAlive()) return message.PassOn(), void();
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) {
    gesture->OnRightPress(mouse.Point);
  } else {
    SelectAt(automation, message.Window, mouse.Point, mouse.Keys & MK_SHIFT);
  }
  message.PassOn();
}

}  // namespace zkann
