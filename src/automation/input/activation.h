// Has an automation take over its container's window, and give it back.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

Status AnnSetAutoActiveState(AnnObjectRecord& automation, uint32_t state);

}  // namespace zkann
