// Which container an automation governs, a link that both of them keep.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Null lets the automation govern none. An active automation keeps its container, since its window and
// gesture belong to that one.
Status AnnSetAutoContainer(AnnObjectRecord& automation, AnnObjectRecord* container);

}  // namespace zkann
