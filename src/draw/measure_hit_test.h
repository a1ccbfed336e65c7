// Whether a window point lies on a ruler, cross-product, protractor or polyruler.
#pragma once

#include "model/object.h"

namespace zkann {

// On a line, a gauge, a tick mark, the arc or a label.
bool AnnHitTestMeasuringObject(const AnnObjectRecord& object, POINT point);

}  // namespace zkann
