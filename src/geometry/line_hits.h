// Whether a pixel lies on a line, on a curve or inside a polygon. Widths are those of pens, in pixels.
#pragma once

#include <optional>
#include <span>

#include "model/object.h"

namespace zkann {

// Thinner outlines would be too hard to hit.
inline constexpr int kThinnestForHits = 3;

// Generous: a pixel more than the width is allowed on every side.
bool AnnHitSegment(POINT from, POINT to, int width, POINT point);

// The first segment that is hit, by the index of its start.
std::optional<size_t> AnnHitPolyline(std::span<const POINT> points, int width, POINT point, bool closed);
// The same for points of the object, on the screen and with its pen.
bool AnnHitTestPolyline(const AnnObjectRecord& object, std::span<const AnnPointD> points, POINT point,
                        bool closed);

// Strict: within half the width, but at least one pixel.
bool AnnHitTestSegment(POINT from, POINT to, POINT point, int width);

// The first cubic piece that is hit.
std::optional<size_t> AnnHitTestCurveSegment(std::span<const POINT> bezier, int width, POINT point);

// As in a region, left and top edges are inside, right and bottom edges outside. The mode is ANN_POLYFILL_.
bool IsInsidePolygon(std::span<const POINT> corners, POINT point, uint32_t fillMode = ANN_POLYFILL_WINDING);
bool IsInsideCurve(std::span<const POINT> bezier, POINT point, uint32_t fillMode);

}  // namespace zkann
