// Gathering a container's children into a group, and dissolving groups. No member moves on the screen.
#pragma once

#include <string_view>

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// The children that pass the flags (with ANN_FLAG_RECURSE: all descendants that do) go into a new front-most
// group. ANN_ERR_INVALID_PARAMETER, with nothing moved, when that level would make the tree deeper than
// kMaxNesting.
Status AnnGroup(AnnObjectRecord& container, uint32_t flags, std::wstring_view users = {});

// Those that pass come to the front as the container's own children; a container among them is dissolved.
Status AnnUngroup(AnnObjectRecord& container, uint32_t flags, std::wstring_view users = {});

}  // namespace zkann
