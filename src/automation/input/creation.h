// Making a new object with the current drawing tool.
#pragma once

#include "model/object_fwd.h"
#include "zkann/events.h"

namespace zkann {

// A press with a drawing tool and no gesture under way. Answers false when it is used up.
bool AnnCreationPress(AnnObjectRecord& automation, HWND window, const AnnMouseRecord& mouse);

}  // namespace zkann
