// The selected objects of a subtree, its top included: depth first, back to front.
#pragma once

#include <vector>

#include "model/object_fwd.h"
#include "platform/kernel/function_ref.h"

namespace zkann {

// For work that neither calls the host nor changes the tree or the selection.
void ForEachSelected(const AnnObjectRecord& top, FunctionRef<void(const AnnObjectRecord&)> visit);

std::vector<AnnObjectRecord*> AnnCollectSelected(AnnObjectRecord& top);

// In window coordinates, with all their handles.
RECT AnnUnionSelectedRects(const AnnObjectRecord& top);

}  // namespace zkann
