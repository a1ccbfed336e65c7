// Draws the markers of a selection: each object's handles, and the frame around several objects.
#pragma once

#include <cstddef>

#include "model/object_fwd.h"

namespace zkann {

// `selectedCount` is the number of selected objects that are being drawn.
void AnnDrawObjectHandles(HDC dc, const RECT& clip, AnnObjectRecord& object, size_t selectedCount);

void AnnDrawMultiSelect(HDC dc, AnnObjectRecord& container);

}  // namespace zkann
