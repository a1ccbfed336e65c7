// A press with the select tool: what it selects, and the drag that it begins.
#pragma once

#include "model/object_fwd.h"
#include "zkann/events.h"

namespace zkann {

void AnnSelectPress(AnnObjectRecord& automation, HWND window, const AnnMouseRecord& mouse);

}  // namespace zkann
