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

AnnMouseRecord RecordOf(const WindowMessage& message, bool doubleClick) {
  return {doubleClick,
          {GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)},
          static_cast<uint32_t>(message.WParam),
          0};
}

// The host may have moved the point, and the window below sees it where the automation acted.
void PassOn(const WindowMessage& message, const AnnMouseRecord& mouse) {
  WindowMessage moved = message;
  moved.LParam = MAKELPARAM(mouse.Point.x, mouse.Point.y);
  moved.PassOn();
}

// A press outside what the window shows of the container acts at the nearest point inside.
void SnapToWindow(const AnnObjectRecord& automation, HWND window, AnnMouseRecord& mouse) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || !automation.Automation().SnapCursor) return;
  RECT saved{};
  GetClipCursor(&saved);
  AnnConfineCursor(window, *container, nullptr, nullptr, true);
  mouse.Point = AnnCursorIn(window);
  ClipCursor(&saved);
}

bool IsRunMode(const AnnObjectRecord& container) { return container.UserMode == ANN_USER_RUN; }

// Answers false when the press is used up.
bool StartGesture(AnnObjectRecord& automation, HWND window, const AnnMouseRecord& mouse) {
  const uint32_t tool = automation.Automation().Tool;
  if (tool == ANN_TOOL_SELECT) {
    AnnSelectPress(automation, window, mouse);
    return true;
  }
  return tool >= ANN_TOOL_USER_FIRST || AnnCreationPress(automation, window, mouse);
}

// Answers false when the press is used up.
bool Press(AnnObjectRecord& automation, const WindowMessage& message, AnnMouseRecord& mouse) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (IsRunMode(*container)) {
    AnnRunModePress(automation, message.Window, mouse.Point);
    return true;
  }
  SnapToWindow(automation, message.Window, mouse);
  if (automation.Automation().Tool == ANN_TOOL_PROTRACTOR) AnnConstrainDragPoint(automation, mouse);
  AnnSendMouseEvent(message.Window, ANN_NOTIFY_MOUSE_DOWN, mouse);
  if (!automation.IsAlive()) return true;
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) {
    gesture->OnPress(mouse);
    return true;
  }
  return !automation.Automation().DrawEnabled || StartGesture(automation, message.Window, mouse);
}

// Answers whether the move was used up.
bool Move(AnnObjectRecord& automation, const WindowMessage& message, AnnMouseRecord& mouse) {
  if (IsRunMode(*AnnContainerOf(automation))) {
    const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation);
    return gesture && gesture->OnMove(mouse);
  }
  AnnConstrainDragPoint(automation, mouse);
  AnnSendMouseEvent(message.Window, ANN_NOTIFY_MOUSE_MOVE, mouse);
  const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation);
  return gesture && gesture->OnMove(mouse);
}

void Release(AnnObjectRecord& automation, const WindowMessage& message, AnnMouseRecord& mouse) {
  if (!IsRunMode(*AnnContainerOf(automation))) {
    AnnConstrainDragPoint(automation, mouse);
    AnnSendMouseEvent(message.Window, ANN_NOTIFY_MOUSE_UP, mouse);
  }
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) gesture->OnRelease(mouse.Point);
}

bool ShowsContainer(const AnnObjectRecord& automation) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  return container && container->Visible;
}

}  // namespace

void AnnConstrainDragPoint(const AnnObjectRecord& automation, AnnMouseRecord& mouse) {
  if (!(mouse.Keys & MK_SHIFT)) return;
  if (const std::shared_ptr<Gesture> gesture = AnnCurrentGesture(automation)) {
    mouse.Point = gesture->Constrain(mouse.Point);
  }
}

void AnnAutoLButtonDown(AnnObjectRecord& automation, const WindowMessage& message, bool doubleClick) {
  if (!AnnContainerOf(automation) || AnnRtfIsEditing(automation)) return;
  automation.Automation().EscapePressed = false;
  AnnForgetHandlePress(automation);
  AnnMouseRecord mouse = RecordOf(message, doubleClick);
  if (!ShowsContainer(automation) || Press(automation, message, mouse)) PassOn(message, mouse);
}

void AnnAutoMouseMove(AnnObjectRecord& automation, const WindowMessage& message) {
  AnnMouseRecord mouse = RecordOf(message, false);
  if (!ShowsContainer(automation) || !Move(automation, message, mouse)) PassOn(message, mouse);
}

void AnnAutoLButtonUp(AnnObjectRecord& automation, const WindowMessage& message) {
  AnnMouseRecord mouse = RecordOf(message, false);
  if (ShowsContainer(automation)) Release(automation, message, mouse);
  PassOn(message, mouse);
}

void AnnAutoMoveAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys) {
  const POINT point = AnnCursorIn(window);
  AnnAutoMouseMove(automation, {window, WM_MOUSEMOVE, keys, MAKELPARAM(point.x, point.y)});
}

void AnnAutoReleaseAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys) {
  const POINT point = AnnCursorIn(window);
  AnnAutoLButtonUp(automation, {window, WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y)});
}

}  // namespace zkann
