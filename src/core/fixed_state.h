// Objects that keep their place and size in the window while the host zooms and scrolls.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// With `adjust`, each object keeps its look. Types that cannot be fixed are passed over, and a cancel by the
// host ends the whole walk with ANN_SUCCESS.
Status AnnSetFixed(AnnObjectRecord& start, bool fixed, bool adjust, uint32_t flags);

Status AnnPushFixedState(AnnObjectRecord& start, uint32_t flags);
Status AnnPopFixedState(AnnObjectRecord& start, uint32_t flags);

// A null rectangle is met by everything.
bool AnnIsFixedInRect(AnnObjectRecord& start, const RECT* rect, uint32_t flags);

}  // namespace zkann
