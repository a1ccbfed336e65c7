// The painters of the objects that are geometric figures.
#pragma once

#include "draw/painter.h"

namespace zkann {

// Containers, rectangles, hilites and redactions.
bool AnnDrawRectObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawEllipse(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawPolygon(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
// Lines, polylines and freehand lines.
bool AnnDrawLineObject(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
// Open and closed curves.
bool AnnDrawCurve(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawPointer(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);
bool AnnDrawPoint(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

}  // namespace zkann
