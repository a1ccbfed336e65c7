// Moves and resizes the controls of a dialog that is not shown yet.
#include "ui/dialog_layout.h"

#include <cstdlib>

namespace zkann {
namespace {

// Adjusts controls by offsets in pixels, reading each one's current rectangle from the screen and
// writing it back relative to the dialog. The changes add up, so repeating a call moves or grows
// the control again. Nothing is redrawn here, which is why this suits a dialog before it is shown.
constexpr UINT kQuietly = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
constexpr int kApplyButton = 26100;

}  // namespace

void AnnMoveDlgItem(HWND dialog, int id, int dx, int dy) {
  const HWND control = GetDlgItem(dialog, id);
  RECT bounds{};
  if (!GetWindowRect(control, &bounds)) return;
  // SetWindowPos expects a child's position in its parent's client coordinates, while
  // GetWindowRect gives screen coordinates.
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

bool AnnShiftDlgItem(HWND dialog, int id, int dx, int dy) {
  const HWND control = GetDlgItem(dialog, id);
  RECT bounds{};
  if (!control || !GetWindowRect(control, &bounds)) return false;
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
  return SetWindowPos(control, nullptr, bounds.left + dx, bounds.top + dy, bounds.right - bounds.left,
                      std::abs(bounds.bottom - bounds.top), kQuietly);
}

std::wstring AnnStripAmpersands(std::wstring_view text) {
  std::wstring stripped;
  for (const wchar_t c : text) {
    // Drops each ampersand on its own, so "R&&D" becomes "RD".
    if (c != L'&') stripped += c;
  }
  return stripped;
}

void AnnCopyDialogButtons(HWND dialog, HWND page) {
  for (const int id : {IDOK, IDCANCEL, kApplyButton}) {
    const HWND from = GetDlgItem(page, id);
    // The extra character is for the terminator, which GetWindowTextW counts in its limit. A
    // button that the page lacks leaves the dialog's text unchanged.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(from)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(from, text.data(), static_cast<int>(text.size()))));
    if (from) SetDlgItemTextW(dialog, id, text.c_str());
  }
}

}  // namespace zkann
