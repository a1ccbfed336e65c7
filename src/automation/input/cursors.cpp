// The choice among the automation's cursors on WM_SETCURSOR, by what a press would do.
#include "automation/input/cursors.h"

#include <cmath>
#include <numbers>

#include "automation/commands/context_menu.h"
#include "automation/cursor_table.h"
#include "automation/input/tools.h"
#include "automation/target.h"
#include "draw/hit_test.h"
#include "geometry/object_angle.h"
#include "zkann/automation_settings.h"

namespace zkann {
namespace {

uint32_t ToolCursor(uint32_t tool) {
  if (tool >= ANN_TOOL_LINE && tool <= ANN_TOOL_RTF) return ANN_CURSOR_TOOL_FIRST + tool - 1;
  if (tool >= ANN_TOOL_STAMP_FIRST && tool <= kLastStampTool) return ANN_CURSOR_TOOL_STAMP;
  return ANN_CURSOR_DRAW;
}

constexpr TypeSet kResizedBoxTypes{
    ANNOBJECT_CONTAINER, ANNOBJECT_AUDIO,   ANNOBJECT_BUTTON,  ANNOBJECT_ELLIPSE, ANNOBJECT_HOTSPOT,
    ANNOBJECT_NOTE,      ANNOBJECT_RECT,    ANNOBJECT_REDACT,  ANNOBJECT_STAMP,   ANNOBJECT_TEXT,
    ANNOBJECT_VIDEO,     ANNOBJECT_PUSHPIN, ANNOBJECT_ENCRYPT, ANNOBJECT_RTF,     ANNOBJECT_TEXTPOINTER};
constexpr TypeSet kActiveTypes{ANNOBJECT_AUDIO, ANNOBJECT_BUTTON,  ANNOBJECT_HOTSPOT,
                               ANNOBJECT_VIDEO, ANNOBJECT_PUSHPIN, ANNOBJECT_FREEHANDHOTSPOT};

// The value that the host keeps in the handle that was hit, or 0.
uint32_t HitHandleValue(const Hit& hit) {
  const AnnObjectRecord& owner = *hit.Object;
  if (hit.HandleIndex < 0) return 0;
  const auto index = static_cast<size_t>(hit.HandleIndex);
  const RotateHandleView rotateHandles = owner.RotateHandles();
  std::span<const AnnUserHandle> list;
  switch (hit.Code) {
    case ANN_HIT_HANDLE: return owner.Handles[index].Value;
    case ANN_HIT_USER_HANDLE: list = owner.UserHandles; break;
    case ANN_HIT_ROTATE_HANDLE: list = rotateHandles; break;
    case ANN_HIT_MULTISELECT_HANDLE: list = AnnGetRoot(owner).Container().MultiSelectHandles; break;
    case ANN_HIT_MULTISELECT_ROTATE_HANDLE: list = AnnGetRoot(owner).Container().MultiSelectRotateList; break;
    default: return 0;
  }
  return index < list.size() ? list[index].Value : 0;
}

// The handle's own cursor, which the host keeps in its value.
HCURSOR OwnCursorOf(const Hit& hit) {
  const uint32_t value = HitHandleValue(hit);
  return value ? reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(value)) : nullptr;
}

uint32_t ResizeOrHandle(const AnnObjectRecord& object, int handleIndex) {
  const uint32_t resize = AnnGetResizeCursor(object, handleIndex);
  return resize ? resize : ANN_CURSOR_HANDLE;
}

uint32_t CursorForHandle(const Hit& hit) {
  const bool toolCursors = HasOption(ANN_OPTION_TOOL_CURSORS);
  switch (hit.Code) {
    case ANN_HIT_HANDLE:
      return toolCursors && kResizedBoxTypes.Without({ANNOBJECT_CONTAINER}).Has(hit.Object->Type)
                 ? ResizeOrHandle(*hit.Object, hit.HandleIndex)
                 : ANN_CURSOR_HANDLE;
    case ANN_HIT_USER_HANDLE: return ANN_CURSOR_HANDLE;
    case ANN_HIT_ROTATE_HANDLE:
    case ANN_HIT_MULTISELECT_ROTATE_HANDLE:
      return hit.HandleId == ANN_HANDLE_ID_ROTATE_GRIP ? ANN_CURSOR_ROTATE : ANN_CURSOR_ROTATE_CENTER;
    case ANN_HIT_MULTISELECT_HANDLE:
      return toolCursors ? ResizeOrHandle(*hit.Object, hit.HandleIndex) : ANN_CURSOR_HANDLE;
    default: return ANN_CURSOR_MOVE;
  }
}

// Null where the host's own cursor applies.
std::optional<HCURSOR> DesignCursor(const AnnObjectRecord& automation, const Hit& hit, UINT mouseMessage) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  const uint32_t tool = automation.Automation().Tool;
  if (tool != ANN_TOOL_SELECT) {
    return AnnLookUpCursor(&automation,
                           HasOption(ANN_OPTION_TOOL_CURSORS) ? ToolCursor(tool) : ANN_CURSOR_DRAW);
  }
  if (hit.Object == container && !hit.OnFrame()) {
    return AnnLookUpCursor(&automation,
                           mouseMessage == WM_LBUTTONDOWN ? ANN_CURSOR_SELECT_AREA : ANN_CURSOR_ARROW);
  }
  if (!hit.Object->IsSelected() && !hit.OnFrame()) return AnnLookUpCursor(&automation, ANN_CURSOR_SELECT);
  if (const HCURSOR own = OwnCursorOf(hit)) return own;
  return AnnLookUpCursor(&automation, CursorForHandle(hit));
}

std::optional<HCURSOR> ChooseCursor(const AnnObjectRecord& automation, HWND window, UINT mouseMessage) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  const Hit hit = AnnHitTest(*container, AnnCursorIn(window));
  if (!hit.Object) return std::nullopt;
  if (container->UserMode == ANN_USER_RUN) {
    const bool active =
        kActiveTypes.Has(hit.Object->Type) || hit.Object->Rare().HyperlinkType != ANN_LINK_NONE;
    return active ? std::optional{AnnLookUpCursor(&automation, ANN_CURSOR_ACTIVE)} : std::nullopt;
  }
  // The open menu shows its own cursor.
  if (AnnOpenContextMenu(automation)) return std::nullopt;
  return DesignCursor(automation, hit, mouseMessage);
}

}  // namespace

POINT AnnCursorIn(HWND window) {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(window, &point);
  return point;
}

uint32_t AnnGetResizeCursor(const AnnObjectRecord& object, int handleIndex) {
  if (handleIndex < 0 || handleIndex > 7) return 0;
  double angle = AnnGetObjectAngle(object).Angle;
  const ThreePointRect& p =
      object.IsContainer() ? AnnGetRoot(object).Container().MultiSelectFrame : object.RectPoints;
  const double cross = (p[2].y - p[1].y) * (p[0].x - p[1].x) - (p[2].x - p[1].x) * (p[0].y - p[1].y);
  const bool upright = cross >= 0;
  constexpr uint32_t kByHandle[]{ANN_CURSOR_SIZE_NWSE, ANN_CURSOR_SIZE_NESW, ANN_CURSOR_SIZE_NWSE,
                                 ANN_CURSOR_SIZE_NESW, ANN_CURSOR_SIZE_WE,   ANN_CURSOR_SIZE_NS,
                                 ANN_CURSOR_SIZE_WE,   ANN_CURSOR_SIZE_NS};
  uint32_t base = kByHandle[handleIndex];
  if (!upright && handleIndex < 4)
    base = base == ANN_CURSOR_SIZE_NWSE ? ANN_CURSOR_SIZE_NESW : ANN_CURSOR_SIZE_NWSE;
  constexpr double kPi = std::numbers::pi;
  if (angle < 0) angle += kPi;
  const uint32_t sector = angle < kPi / 8       ? 0
                          : angle < 3 * kPi / 8 ? 1
                          : angle < 5 * kPi / 8 ? 2
                          : angle < 7 * kPi / 8 ? 3
                                                : 0;
  return (base - ANN_CURSOR_SIZE_NS + sector) % 4 + ANN_CURSOR_SIZE_NS;
}

LRESULT AnnAutomationSetCursor(AnnObjectRecord& automation, const WindowMessage& message) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  const bool ours = container && LOWORD(message.LParam) == HTCLIENT && automation.Automation().DrawEnabled &&
                    container->Visible;
  const std::optional<HCURSOR> cursor =
      ours ? ChooseCursor(automation, message.Window, HIWORD(message.LParam)) : std::nullopt;
  if (!cursor) return message.PassOn();
  SetCursor(*cursor);
  return TRUE;
}

}  // namespace zkann
