// Small pieces of drawing that do not depend on the selected pen and brush.
#pragma once

#include <span>
#include <string_view>

#include "model/object.h"

namespace zkann {

void AnnFillSolidRect(HDC dc, const RECT& rect, COLORREF color);
// Blackens every other pixel, for a shadow.
void AnnFillTranslucent(HDC dc, const RECT& rect);
// Several rectangles, for the price of setting the context up once.
void AnnFillTranslucent(HDC dc, std::span<const RECT> rects);
// The pattern of that: every other pixel set, offset from row to row. Empty when Windows has none left.
Brush CreateCheckerBrush();

// A bevel of one pixel just inside the rectangle.
void AnnDraw3DFrame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// A button's border and face, in the system's colours.
void AnnDrawFrame3D(HDC dc, const RECT& rect, bool pressed);

// Inverts the ground under the letters, so that drawing it twice erases it.
void AnnDrawTextBox(HDC dc, POINT at, std::wstring_view text, HFONT font, SIZE size);

// The raster operation that combines a picture with the ground as an ANN_ROP2_ value says.
DWORD PictureRasterOperation(uint32_t rop2);

// Stretches one of the object's pictures, or its part `source`, over `destination`. For a transparent object
// it paints only the picture's region, which is made from the transparent colour when there is none, and
// stays with the picture. Only making it writes to the object: a picture part that an undo step or a copy
// shares stays shared.
void AnnPaintBitmap(HDC dc, AnnObjectRecord& object, Bitmap PictureValues::*picture, const RECT* source,
                    const RECT& destination, DWORD rasterOperation);

// How a picture lets the ground show through: not at all, or wherever it has the transparent colour.
struct Transparency {
  bool Transparent = false;
  COLORREF Color = 0;
};
void AnnPaintBitmap(HDC dc, Transparency look, Bitmap& bitmap, const RECT* source, const RECT& destination,
                    DWORD rasterOperation);

}  // namespace zkann
