// The cursors of automations: the library's defaults, and the replacements that each automation owns.
#pragma once

#include <windows.h>

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Never null: the automation's own, else the library's, else the system's arrow. Lent, not given.
HCURSOR AnnLookUpCursor(const AnnObjectRecord* automation, uint32_t index);

// A copy of `cursor` goes into the automation's slot, or into the library's for a null automation; null
// empties the slot. ANN_ERR_NO_MEMORY leaves it empty.
Status AnnReplaceCursor(AnnObjectRecord* automation, uint32_t index, HCURSOR cursor);

}  // namespace zkann
