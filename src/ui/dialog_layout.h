// Moves and resizes the controls of a dialog that is not shown yet.
#pragma once

#include <windows.h>

namespace zkann {

void AnnMoveDlgItem(HWND dialog, int id, int dx, int dy);
// Keeps the top-left corner. The identifier 0 is the dialog itself.
void AnnGrowDlgItem(HWND dialog, int id, int dx, int dy);

}  // namespace zkann
