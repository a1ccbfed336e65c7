// Moves and resizes the controls of a dialog that is not shown yet.
#pragma once

#include <windows.h>

#include <string>

namespace zkann {

void AnnMoveDlgItem(HWND dialog, int id, int dx, int dy);
// The same, keeping the control's height also when its rectangle runs upwards.
bool AnnShiftDlgItem(HWND dialog, int id, int dx, int dy);
// Keeps the top-left corner. The identifier 0 is the dialog itself.
void AnnGrowDlgItem(HWND dialog, int id, int dx, int dy);

// A menu text as a tooltip shows it: without its mnemonics, "&&" included.
std::wstring AnnStripAmpersands(std::wstring_view text);

// The page's texts of OK, Cancel and Apply go to the same buttons of the dialog that holds it.
void AnnCopyDialogButtons(HWND dialog, HWND page);

}  // namespace zkann
