// Tells the host of each press, move and release, and hands them to the gesture under way or begins one.
#include "automation/input/mouse.h"

#include <windowsx.h>

#include "automation/define/handle_press.h"
#include "automation/editors/rich_text_editor.h"
#include "automation/gesture.h"
#include "automation/input/creation.h"
#include "automation/input/cursors.h"
#include "automation/input/run_mode.h"
#include "automation/input/select_press.h"
#include "automation/target.h"
#include "geometry/cursor_clip.h"
#include "model/events.h"

namespace zkann {
namespace {

// The window's own procedure sees the message where the automation acted, which the host may have moved.
void PassOn(const WindowMessage& message, const MouseInput& mouse) {
  WindowMessage acted = message;
  acted.LParam = MAKELPARAM(mouse.Point.x, mouse.Point.y);
  acted.PassOn();
}

void MoveCursorTo(HWND window, POINT point) {
  if (ClientToScreen(window, &point)) SetCursorPos(point.x, point.y);
}

// A press outside what the window shows of the container acts at the nearest point inside.
void SnapToWindow(const AnnObjectRecord& automation, HWND window, MouseInput& mouse) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || !automation.Automation().SnapCursor) return;
  RECT saved{};
  GetClipCursor(&saved);
  AnnConfineCursor(window, *container, nullptr, nullptr, true);
  mouse.Point = AnnCursorIn(window);
  ClipCursor(&saved);
}

bool IsRunMode(const AnnObjectRecord& container) { return container.UserMode == ANN_USER_RUN; }

Input StartGesture(AnnObjectRecord& automation, HWND window, const MouseInput& mouse) {
  const uint32_t tool = automation.Automation().Tool;
  if (tool == ANN_TOOL_SELECT) {
    AnnSelectPress(automation, window, mouse);
    return Input::Passed;
  }
  if (tool >= ANN_TOOL_USER_FIRST) return Input::Passed;
  return AnnCreationPress(automation, window, mouse);
}

Input Press(AnnObjectRecord& automation, const WindowMessage& message, MouseInput& mouse) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (IsRunMode(*container)) {
    AnnRunModePress(automation, message.Window, mouse.Point);
    return Input::Passed;
  }
  SnapToWindow(automation, message.Window, mouse);
  if (automation.Automation().Tool == ANN_TOOL_PROTRACTOR) AnnConstrainDragPoint(automation, mouse);
  AnnSendMouseNotification(message.Window, ANN_NOTIFY_MOUSE_DOWN, mouse);
  if (!automation.IsAlive()) return Input::Passed;
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) {
    gesture->OnPress(mouse);
    return Input::Passed;
  }
  if (!automation.Automation().DrawEnabled) return Input::Passed;
  return StartGesture(automation, message.Window, mouse);
}

Input MoveGesture(const AnnObjectRecord& automation, const MouseInput& mouse) {
  const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation);
  return gesture ? gesture->OnMove(mouse) : Input::Passed;
}

Input Move(AnnObjectRecord& automation, HWND window, MouseInput& mouse) {
  if (IsRunMode(*AnnContainerOf(automation))) return MoveGesture(automation, mouse);
  AnnConstrainDragPoint(automation, mouse);
  AnnSendMouseNotification(window, ANN_NOTIFY_MOUSE_MOVE, mouse);
  return MoveGesture(automation, mouse);
}

void Release(AnnObjectRecord& automation, HWND window, MouseInput& mouse) {
  if (!IsRunMode(*AnnContainerOf(automation))) {
    AnnConstrainDragPoint(automation, mouse);
    AnnSendMouseNotification(window, ANN_NOTIFY_MOUSE_UP, mouse);
  }
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) gesture->OnRelease(mouse.Point);
}

bool ShowsContainer(const AnnObjectRecord& automation) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  return container && container->Visible;
}

void MoveAt(AnnObjectRecord& automation, const WindowMessage& message, MouseInput mouse) {
  if (!ShowsContainer(automation) || Move(automation, message.Window, mouse) == Input::Passed) {
    PassOn(message, mouse);
  }
}

void ReleaseAt(AnnObjectRecord& automation, const WindowMessage& message, MouseInput mouse) {
  if (ShowsContainer(automation)) Release(automation, message.Window, mouse);
  PassOn(message, mouse);
}

// What the keyboard does to a drag goes on as the user's hand would: the window's own procedure sees the
// message too, with the point that PassOn gives it.
WindowMessage AtCursor(HWND window, UINT id, WPARAM keys) { return {window, id, keys, 0}; }

}  // namespace

MouseInput AnnDecodeMouse(const WindowMessage& message, bool doubleClick) {
  return {{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)},
          static_cast<uint32_t>(message.WParam),
          doubleClick};
}

void AnnSendMouseNotification(HWND window, uint32_t code, MouseInput& mouse) {
  AnnMouseRecord record{mouse.DoubleClick ? 1u : 0u, mouse.Point, mouse.Keys, 0};
  AnnNotifyWindow(window, code, &record);
  if (record.MoveCursor && record.Point != mouse.Point) MoveCursorTo(window, record.Point);
  mouse = {record.Point, record.Keys, record.DoubleClick != 0};
}

void AnnConstrainDragPoint(const AnnObjectRecord& automation, MouseInput& mouse) {
  if (!(mouse.Keys & MK_SHIFT)) return;
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) {
    mouse.Point = gesture->Constrain(mouse.Point);
  }
}

void AnnAutoLButtonDown(AnnObjectRecord& automation, const WindowMessage& message, bool doubleClick) {
  if (!AnnContainerOf(automation) || AnnRtfIsEditing(automation)) return;
  automation.Automation().EscapePressed = false;
  AnnForgetHandlePress(automation);
  MouseInput mouse = AnnDecodeMouse(message, doubleClick);
  if (!ShowsContainer(automation) || Press(automation, message, mouse) == Input::Passed)
    PassOn(message, mouse);
}

void AnnAutoMouseMove(AnnObjectRecord& automation, const WindowMessage& message) {
  MoveAt(automation, message, AnnDecodeMouse(message));
}

void AnnAutoLButtonUp(AnnObjectRecord& automation, const WindowMessage& message) {
  ReleaseAt(automation, message, AnnDecodeMouse(message));
}

void AnnAutoMoveAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys) {
  MoveAt(automation, AtCursor(window, WM_MOUSEMOVE, keys),
         {AnnCursorIn(window), static_cast<uint32_t>(keys), false});
}

void AnnAutoReleaseAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys) {
  ReleaseAt(automation, AtCursor(window, WM_LBUTTONUP, keys),
            {AnnCursorIn(window), static_cast<uint32_t>(keys), false});
}

}  // namespace zkann
