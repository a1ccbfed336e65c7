// Adding and removing a point of a point-list object where the context menu was asked for.
#pragma once

#include "model/object.h"

namespace zkann {

// Each answers whether the object changed. Any object may be gone afterwards.
bool AnnAutoAddNode(AnnObjectRecord& automation, AnnObjectRecord& object);
bool AnnAutoDeleteNode(AnnObjectRecord& automation, AnnObjectRecord& object);

}  // namespace zkann
