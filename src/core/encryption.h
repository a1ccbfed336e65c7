// Applies encrypt objects to the host's image.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// As K_AnnEncryptApply: an object that fails does not stop the others, and the first failure is the answer.
Status AnnApplyEncryptObjects(AnnObjectRecord& start, uint32_t actions, uint32_t flags);

}  // namespace zkann
