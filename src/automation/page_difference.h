// What the host has to be told when a snapshot takes the place of a container's objects.
#pragma once

#include <vector>

#include "model/object_fwd.h"

namespace zkann {

struct Difference {
  const AnnObjectRecord* Object;
  uint32_t Notification;
};

// The live objects that will be removed or changed, then the snapshot's that will be inserted; each depth
// first. Objects are matched by their numbers, whichever groups they are in.
std::vector<Difference> AnnDiffContainers(const AnnObjectRecord& live, const AnnObjectRecord& snapshot);

}  // namespace zkann
