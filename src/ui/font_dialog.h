// What the system's font dialog showed when it opened, for telling which parts of a font the user changed.
#pragma once

#include <commdlg.h>
#include <windows.h>

namespace zkann {

// The dialog shows its own first face, style and size for a face that it doesn't list, sizes in whole points
// and a mixed style as plain. At WM_INITDIALOG a font dialog's hook notes what it shows into the LOGFONTW
// that lCustData points to, which starts as a copy of the dialog's own, for the case that nothing is noted.
void AnnNoteShownFont(HWND fontDialog, const CHOOSEFONTW& request);
// A hook that does only that.
UINT_PTR CALLBACK AnnNoteShownFontHook(HWND fontDialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zkann
