// Showing the rotation handles, and putting them back in their places.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"
#include "zkann/transform.h"

namespace zkann {

// A container passes the options on to its frame around the selection.
Status AnnApplyRotateOptions(AnnObjectRecord& start, const AnnRotateOptions& options, uint32_t flags);

}  // namespace zkann
