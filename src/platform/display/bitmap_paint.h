// Paints bitmaps, whole or only inside their region, and makes those regions.
#pragma once

#include <cstdint>

#include "platform/kernel/bitmap.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// The raster operation "source XNOR destination", for which Windows has no name.
inline constexpr DWORD kSourceXnor = 0x990066;

// Stretches the upright picture, or its part `source`, over `destination`. `destination` and `clip` are in
// logical units; `source` and `clip` may be null. On a palette device the bitmap's palette is realized for
// the painting. The context is left as it was.
Status DisplayPaintBitmap(HDC dc, const Bitmap& bitmap, const RECT* source, const RECT& destination,
                          const RECT* clip = nullptr, DWORD rasterOperation = SRCCOPY);
// The same, but only inside the bitmap's region when it has one; then the operation must be SRCCOPY, SRCAND,
// SRCPAINT, SRCINVERT or kSourceXnor.
Status DisplayPaintBitmapRegion(HDC dc, const Bitmap& bitmap, const RECT* source, const RECT& destination,
                                const RECT* clip = nullptr, DWORD rasterOperation = SRCCOPY);

// The palette that shows the bitmap best; empty for a device that needs none.
Palette DisplayCreatePaintPalette(HDC dc, const Bitmap& bitmap);

inline bool DisplayBitmapHasRegion(const Bitmap& bitmap) noexcept { return !bitmap.RegionMask().empty(); }
// The region becomes the pixels that are not of `transparent` (RGB or PALETTEINDEX), or the whole bitmap.
// Neither copies the pixels, and both leave an empty bitmap alone.
void DisplayBitmapRegionFromColor(Bitmap& bitmap, COLORREF transparent);
void DisplayBitmapRectRegion(Bitmap& bitmap);

// The number of pixels in a Windows region.
uint64_t DisplayRegionArea(HRGN region);

}  // namespace zkann
