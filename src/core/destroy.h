// Destroying objects in the host's sight: with events, notifications and redraw.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Destroys the objects of the walk, each with its subtree; ANN_FLAG_CHECK_MENU tests `item`.
// Answers ANN_FAILURE at the first one that the host keeps. ANN_FLAG_NO_NOTIFY overrides filters and host.
Status AnnDestroyObjects(AnnObjectRecord& start, uint32_t flags, AnnTextId item = ANN_TEXT_MENU_DELETE);

// Destroys the containers below this one that have no children.
void AnnRemoveEmptyContainers(AnnObjectRecord& container);

}  // namespace zkann
