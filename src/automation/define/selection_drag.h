// Dragging all selected objects of a tree together, and their frame with them.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// The steps of the three ANN_DEFINE_BEGIN_..._SELECTED operations. The later two go by the operation of the
// object they are given, which may be the one that began or any of those being dragged.
void BeginSelectionDrag(AnnObjectRecord& object, int operation, POINT point);
Status UpdateSelectionDrag(AnnObjectRecord& object, POINT& point);
Status EndSelectionDrag(AnnObjectRecord& object, POINT& point);

}  // namespace zkann
