// The fill of ANN_FILLMODE_ALPHA: the back colour, blended over a shape at a constant opacity.
#pragma once

#include <span>

#include "model/object.h"

namespace zkann {

inline bool HasAlphaFill(const AnnObjectRecord* object) {
  return object && object->FillMode == ANN_FILLMODE_ALPHA;
}

// Each does nothing unless the object has one. They cover what GDI's call of the same
// name would fill.
void AlphaFillRectangle(HDC dc, const RECT& rect, const AnnObjectRecord* object);
void AlphaFillEllipse(HDC dc, const RECT& rect, const AnnObjectRecord* object);
void AlphaFillPolygon(HDC dc, std::span<const POINT> points, const AnnObjectRecord* object);
void AlphaFillPolyBezier(HDC dc, std::span<const POINT> points, const AnnObjectRecord* object);

}  // namespace zkann
