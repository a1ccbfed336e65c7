// GDI's outline and fill calls for figures that may reach millions of pixels past what can be seen.
//
// GDI follows a wide line, an ellipse or a polygon over its whole extent, seen or not, and a file can put
// one anywhere within 32 bits: drawing it would take minutes. These cut such a figure down to the visible
// area with a wide margin first. A figure that lies within that margin, as every one on a sound page does,
// goes to GDI exactly as it is.
#pragma once

#include <windows.h>

#include <span>

namespace zkann {

// Each uses the selected pen and brush in the way of the GDI call that it is named after, and answers false
// when GDI refuses.
bool FarPolyline(HDC dc, std::span<const POINT> points);
bool FarPolygon(HDC dc, std::span<const POINT> points);
bool FarEllipse(HDC dc, const RECT& rect);
bool FarPolyBezier(HDC dc, std::span<const POINT> points);
// The area that the curves of PolyBezier enclose, as a path filled with the selected brush would.
bool FarFillPolyBezier(HDC dc, std::span<const POINT> points);
// Into an open path, as one figure that the path closes.
bool FarPolyBezierFigure(HDC dc, std::span<const POINT> points);

// Whether the figure goes to GDI as it is, whichever pen is selected.
bool GoesAsItIs(HDC dc, std::span<const POINT> points);

// What a figure drawn with the selected pen may cover and still go to GDI as it is. Asking costs more than
// drawing a dash, so a caller that draws many figures with one pen and clip asks once and passes it on.
RECT FarReach(HDC dc);
// The same from what the caller has already asked of the context: its visible area and selected pen.
RECT FarReach(const RECT& visibleArea, const LOGPEN& pen);
bool FarPolyline(HDC dc, std::span<const POINT> points, const RECT& reach);
bool FarPolyBezier(HDC dc, std::span<const POINT> points, const RECT& reach);

}  // namespace zkann
