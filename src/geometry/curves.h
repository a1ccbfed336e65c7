// A curve object as the Bezier points that GDI draws.
#pragma once

#include "model/object.h"

namespace zkann {

// Shares the object's BezierPoints where they fit the matrix, so that a curve on the screen is converted
// once. Empty for fewer than two points.
SharedVector<POINT> CurveBezierPoints(const AnnObjectRecord& curve, const AnnMatrix& toDevice);

}  // namespace zkann
