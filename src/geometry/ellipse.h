// The outline of an ellipse that is turned or sheared, which GDI cannot draw by itself.
#pragma once

#include <vector>

#include "model/object.h"

namespace zkann {

// The ellipse inscribed in the rectangle, as a polygon whose points are about a pixel apart.
std::vector<POINT> AnnEllipseOutlinePoints(const AnnMatrix& toDevice, const ThreePointRect& rect);

// The rectangle in device units, scaled about its centre until its bounds are `growth` wider and higher.
ThreePointRect GrownEllipse(const AnnMatrix& toDevice, const ThreePointRect& rect, int64_t growth);

// False for a rectangle without area.
bool IsInsideEllipse(const ThreePointRect& rect, AnnPointD point);

}  // namespace zkann
