// One dialog with a tab for each page that the context menu offered; OK applies them all.
#pragma once

#include "automation/pages/dialog_commands.h"

namespace zkann {

// Answers 1 after OK, 0 or less when the dialog could not be shown or was cancelled; no page means no dialog.
// Any object may be gone afterwards.
INT_PTR AnnShowTabDialog(AnnObjectRecord& automation, HWND owner, int command, const PropertiesMenu& menu);

}  // namespace zkann
