// Gathering a container's children into a group, and dissolving groups. No member moves on the screen.
#pragma once

#include <string_view>

#include "model/object.h"

namespace zkann {

// The children that pass the flags (with ANN_FLAG_RECURSE: all descendants that do) go into a new front-most
// group.
void AnnGroup(AnnObjectRecord& container, uint32_t flags, std::wstring_view users = {});

// Those that pass come to the front as the container's own children; a container among them is dissolved.
void AnnUngroup(AnnObjectRecord& container, uint32_t flags, std::wstring_view users = {});

}  // namespace zkann
