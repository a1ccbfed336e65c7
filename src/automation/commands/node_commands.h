// Adding and removing a point of a point-list object where the context menu was asked for.
#pragma once

#include <optional>

#include "model/object_fwd.h"

namespace zkann {

// What each command would do for a menu asked for at the client point: the index that the new point would
// take, or that of the point that would go. None when the command would do nothing there, which is also
// when the menu leaves its item out, so that the two cannot disagree.
std::optional<size_t> AnnNodeToAdd(const AnnObjectRecord& object, POINT point);
std::optional<size_t> AnnNodeToDelete(const AnnObjectRecord& object, POINT point);

// Each answers whether the object changed. Any object may be gone afterwards.
bool AnnAutoAddNode(AnnObjectRecord& automation, AnnObjectRecord& object);
bool AnnAutoDeleteNode(AnnObjectRecord& automation, AnnObjectRecord& object);

}  // namespace zkann
