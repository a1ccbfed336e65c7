// Shortcuts in design mode, Shift and Escape during a drag, and selection by the right button.
#include "automation/input/keyboard.h"

#include "automation/command_ids.h"
#include "automation/commands/context_menu.h"
#include "automation/commands/edit_commands.h"
#include "automation/gesture.h"
#include "automation/input/mouse.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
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

bool IsUndoKey(WPARAM key, const Modifiers& held) { return key == VK_BACK && held.Only(false, false, true); }

bool IsDesignMode(const AnnObjectRecord& automation) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  return !container || container->UserMode == ANN_USER_DESIGN;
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
      if (IsUndoKey(message.WParam, held)) Ignore(AnnAutoUndo(automation), kUnansweredCommand);
      break;
    case 'Z':
      if (held.Only(false, true, false)) Ignore(AnnAutoUndo(automation), kUnansweredCommand);
      break;
    case VK_SHIFT:
      if (!repeated && automation.Automation().Dragging) {
        AnnAutoMoveAtCursor(automation, message.Window, MK_LBUTTON | MK_SHIFT);
      }
      break;
    case VK_ESCAPE: Escape(automation, message.Window); break;
    case VK_DELETE:
      if (held.Only(false, false, false)) AnnAutoDelete(automation, CommandSource::Keyboard);
      if (held.Only(true, false, false)) AnnAutoCut(automation, CommandSource::Keyboard);
      break;
    case VK_INSERT:
      if (held.Only(false, true, false))
        Ignore(AnnAutoCopy(automation, CommandSource::Keyboard), kUnansweredCommand);
      if (held.Only(true, false, false)) AnnAutoPaste(automation, message.Window);
      break;
    case 'C':
      if (held.Only(false, true, false))
        Ignore(AnnAutoCopy(automation, CommandSource::Keyboard), kUnansweredCommand);
      break;
    case 'V':
      if (held.Only(false, true, false)) AnnAutoPaste(automation, message.Window);
      break;
    case 'X':
      if (held.Only(false, true, false)) AnnAutoCut(automation, CommandSource::Keyboard);
      break;
    default: break;
  }
}

// Selects as a left press would, but keeps a selection that the object is part of. Answers whether
// anything was hit.
bool SelectAt(AnnObjectRecord& automation, HWND window, POINT point, bool shift) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container) return false;
  const Hit hit = AnnHitTest(*container, point);
  automation.Automation().CurrentObject = ObjectRef(hit.Object);
  if (!hit.Object) return false;
  const ObjectRef object{*hit.Object};
  const bool onContainer = hit.Object == container;
  const bool wasSelected = hit.Object->IsSelected();
  if (shift) {
    if (!onContainer) Ignore(AnnSetSelected(*hit.Object, !wasSelected, 0), kSelectionRefusedStays);
    if (!onContainer) AnnPostSelectionChanged(automation);
  } else if (!wasSelected && !hit.OnFrame()) {
    AnnDeselectAll(automation);
    if (!onContainer && object) Ignore(AnnSetSelected(*object, true, 0), kSelectionRefusedStays);
    if (!onContainer) AnnPostSelectionChanged(automation);
    if (AnnObjectRecord* still = AnnContainerOf(automation)) AnnNotifyChanged(*still);
  }
  UpdateWindow(window);
  return true;
}

// The old menu goes first; the press then comes back to build one at its own point.
void ReplaceOpenMenu(const WindowMessage& message) {
  PostMessageW(message.Window, WM_COMMAND, ANN_CMD_MENU_DONE, 0);
  PostMessageW(message.Window, WM_RBUTTONDOWN, message.WParam, message.LParam);
}

bool IsRunMode(const AnnObjectRecord& automation) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  return !container || container->UserMode == ANN_USER_RUN;
}

}  // namespace

void AnnAutoKeyDown(AnnObjectRecord& automation, const WindowMessage& message) {
  if (IsDesignMode(automation)) Shortcut(automation, message);
  message.PassOn();
}

// Windows would look for a menu with the letter of Alt+Backspace, and beep when there is none.
void AnnAutoSysChar(AnnObjectRecord& automation, const WindowMessage& message) {
  if (IsDesignMode(automation) && IsUndoKey(message.WParam, Modifiers{})) return;
  message.PassOn();
}

void AnnAutoKeyUp(AnnObjectRecord& automation, const WindowMessage& message) {
  if (message.WParam == VK_SHIFT && automation.Automation().Dragging) {
    AnnAutoMoveAtCursor(automation, message.Window, MK_LBUTTON);
  }
  message.PassOn();
}

void AnnAutoRButtonDown(AnnObjectRecord& automation, const WindowMessage& message) {
  MouseInput mouse = AnnDecodeMouse(message);
  AnnConstrainDragPoint(automation, mouse);
  AnnSendMouseNotification(message.Window, ANN_NOTIFY_MOUSE_UP, mouse);
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || container->UserMode == ANN_USER_RUN) return message.PassOn(), void();
  SetFocus(message.Window);
  if (!automation.IsAlive()) return message.PassOn(), void();
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) {
    gesture->OnRightPress(mouse.Point);
    return message.PassOn(), void();
  }
  if (AnnOpenContextMenu(automation)) return ReplaceOpenMenu(message);
  if (!SelectAt(automation, message.Window, mouse.Point, mouse.Keys & MK_SHIFT) || !automation.IsAlive()) {
    return message.PassOn(), void();
  }
  if (!AnnShowContextMenu(automation, mouse.Point, message)) message.PassOn();
}

void AnnAutoContextMenu(AnnObjectRecord& automation, const WindowMessage& message) {
  const POINT point{LOWORD(message.LParam), HIWORD(message.LParam)};
  if (AnnIsKeyboardMenuPoint(point) && !IsRunMode(automation) && !AnnOpenContextMenu(automation) &&
      AnnShowContextMenu(automation, point, message)) {
    return;
  }
  message.PassOn();
}

}  // namespace zkann
