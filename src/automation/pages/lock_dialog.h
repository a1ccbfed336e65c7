// Asks for the key with which the lock command locks objects, or the unlock command unlocks them.
#pragma once

#include "ui/dialog.h"

namespace zkann {

// The window hears of each object locked or unlocked. A wrong key is not reported. 1 after OK.
INT_PTR AnnRunLockDialog(AnnObjectRecord& automation, HWND window, bool lock);

}  // namespace zkann
