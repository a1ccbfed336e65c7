// GDI's line and shape calls, but with dashes at any pen width while ANN_OPTION_SOFTWARE_DASHES is set.
#pragma once

#include <windows.h>

#include <span>

namespace zkann {

// A pen that cannot be read counts as solid.
LOGPEN SelectedPen(HDC dc);
// Whether a brush other than the null brush is selected.
bool HasFill(HDC dc);

// Each draws with the selected pen and brush, and answers false when GDI refuses.

bool AnnDashedPolyline(HDC dc, std::span<const POINT> points);
bool AnnDashedPolyBezier(HDC dc, std::span<const POINT> points);
bool AnnDashedPolygon(HDC dc, std::span<const POINT> points);
// The right and bottom edges are excluded.
bool AnnDashedRectangle(HDC dc, const RECT& rect);
bool AnnDashedEllipse(HDC dc, const RECT& rect);

}  // namespace zkann
