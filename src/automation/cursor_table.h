// The library's default cursors and each automation's own, which the host may replace one by one.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"
#include "zkann/automation_settings.h"

namespace zkann {

// The automation's own cursor, else the library's, else the arrow. Neither owns it.
HCURSOR AnnLookUpCursor(const AnnObjectRecord* automation, uint32_t index);

// For a null automation, the library's slot.
Status AnnSetAutoCursor(AnnObjectRecord* automation, uint32_t index, HCURSOR cursor);

}  // namespace zkann
