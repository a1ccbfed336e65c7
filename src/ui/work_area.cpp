// Keeping windows that size or place themselves on the screen: inside the work area of their monitor.
#include "ui/work_area.h"

#include <algorithm>
#include <cstdlib>

namespace zkann {
namespace {

// Finds the usable area of the monitor nearest to a rectangle and fits windows into it. If the
// monitor cannot be queried, the primary monitor's work area is used, then the full-screen client
// size.
RECT WorkAreaNear(const RECT& place) {
  MONITORINFO monitor{.cbSize = sizeof monitor};
  if (GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
  RECT area{};
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return area;
  return {0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
}

RECT FrameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

}  // namespace

RECT AnnWorkAreaOf(HWND window) { return WorkAreaNear(FrameOf(window)); }

POINT AnnPlaceInWorkArea(HWND window, POINT corner) {
  const RECT frame = FrameOf(window);
  const LONG width = frame.right - frame.left, height = std::abs(frame.bottom - frame.top);
  // The monitor is chosen by where the window would lie, not by where it is now.
  const RECT work = WorkAreaNear({corner.x, corner.y, corner.x + width, corner.y + height});
  // The left edge is applied last and so wins. In a work area from 0 to 1920, a window 400 wide at
  // 1800 goes to 1520, while one 2000 wide gets -80 and then 0.
  corner.x = std::max(std::min(corner.x, work.right - width), work.left);
  corner.y = std::max(std::min(corner.y, work.bottom - height), work.top);
  return corner;
}

void AnnKeepInWorkArea(HWND window) {
  const RECT frame = FrameOf(window);
  const POINT corner = AnnPlaceInWorkArea(window, {frame.left, frame.top});
  if (corner.x == frame.left && corner.y == frame.top) return;
  SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zkann
