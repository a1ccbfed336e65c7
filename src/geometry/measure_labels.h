// Where the labels of a measuring object go, in device coordinates.
#pragma once

#include "geometry/protractor_arc.h"
#include "geometry/ruler_ticks.h"

namespace zkann {

// Beyond the second end of the line.
RECT PlaceLengthLabel(const Stroke& line, SIZE size, int lineWidth);

// Beside the vertex, away from the inner angle, and so much further out as an arc there needs.
RECT PlaceAngleLabel(const ProtractorPoints& points, SIZE size, int lineWidth, int clearance);

// A label that lies on another with a left or top edge in common moves above it, or below it where that
// would pass `top`.
RECT MoveLabelClear(const RECT& label, const RECT& other, LONG top);

}  // namespace zkann
