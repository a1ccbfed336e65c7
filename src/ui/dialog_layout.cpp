// Moves and resizes the controls of a dialog that is not shown yet.
#include "ui/dialog_layout.h"

namespace zkann {
namespace {

constexpr UINT kQuietly = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;

}  // namespace

void AnnMoveDlgItem(HWND dialog, int id, int dx, int dy) {
  const HWND control = GetDlgItem(dialog, id);
  RECT bounds{};
  if (!GetWindowRect(control, &bounds)) return;
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
  SetWindowPos(control, nullptr, bounds.left + dx, bounds.top + dy, 0, 0, kQuietly | SWP_NOSIZE);
}

void AnnGrowDlgItem(HWND dialog, int id, int dx, int dy) {
  const HWND window = id == 0 ? dialog : GetDlgItem(dialog, id);
  RECT bounds{};
  if (!GetWindowRect(window, &bounds)) return;
  SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left + dx, bounds.bottom - bounds.top + dy,
               kQuietly | SWP_NOMOVE);
}

}  // namespace zkann
