// A press with the select tool: what it selects, and the drag that it begins.
#pragma once

#include "automation/mouse_input.h"
#include "model/object.h"
#include "zkann/events.h"

namespace zkann {

void AnnSelectPress(AnnObjectRecord& automation, HWND window, const MouseInput& mouse);

}  // namespace zkann
