// Whether a window point lies on the body of one object. Computed, not asked of a region, whose cost would
// grow with the zoom.
#pragma once

#include "model/object.h"

namespace zkann {

bool AnnHitTestBody(const AnnObjectRecord& object, POINT point);

// `width` is the pen's, in pixels.
bool AnnHitTestRectOutline(const AnnMatrix& toDevice, const ThreePointRect& rect, int width, POINT point);

}  // namespace zkann
