// Whether a window point lies on a ruler, cross-product, protractor or polyruler.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

// On a line, a gauge, a tick mark, the arc or a label.
bool AnnHitTestMeasuringObject(const AnnObjectRecord& object, POINT point);

// On the first or the second arm of a cross-product, or on that arm's label.
bool HitsCrossProductArm(const AnnObjectRecord& crossProduct, size_t arm, POINT point);

}  // namespace zkann
