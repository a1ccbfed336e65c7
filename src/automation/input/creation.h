// Making a new object with the current drawing tool.
#pragma once

#include "automation/mouse_input.h"
#include "model/object.h"
#include "zkann/events.h"

namespace zkann {

// A press with a drawing tool and no gesture under way.
Input AnnCreationPress(AnnObjectRecord& automation, HWND window, const MouseInput& mouse);

}  // namespace zkann
