// What the system's font dialog showed when it opened, for telling which parts of a font the user changed.
#include "ui/font_dialog.h"

namespace zkann {

void AnnNoteShownFont(HWND fontDialog, const CHOOSEFONTW& request) {
  auto* shown = reinterpret_cast<LOGFONTW*>(request.lCustData);
  if (shown) SendMessageW(fontDialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(shown));
}

UINT_PTR CALLBACK AnnNoteShownFontHook(HWND fontDialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) AnnNoteShownFont(fontDialog, *reinterpret_cast<const CHOOSEFONTW*>(lParam));
  return FALSE;
}

}  // namespace zkann
