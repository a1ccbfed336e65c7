// Operations that move or convert the pixels of a bitmap.
//
// They work on the upright picture unless they say otherwise, never blend pixels (a transparent colour must
// stay exact), and carry the region along; what they add lies outside it. A failure changes nothing:
// ANN_ERR_INVALID_PARAMETER for an empty bitmap or result, ANN_ERR_NO_MEMORY for one that is too large.
#pragma once

#include "platform/kernel/bitmap.h"

namespace zkann {

// `stored` is in stored coordinates (see KernelBitmapMapRect) and is cut to the bitmap.
Status KernelBitmapCopyRect(const Bitmap& source, const RECT& stored, Bitmap& part);
Status KernelBitmapResize(Bitmap& bitmap, SIZE size);

// Top to bottom, and left to right.
Status KernelBitmapFlip(Bitmap& bitmap);
Status KernelBitmapReverse(Bitmap& bitmap);

// Clockwise, in hundredths of a degree; the bitmap grows to hold the turned picture.
Status KernelBitmapRotate(Bitmap& bitmap, int angle, COLORREF fill);
// Horizontally, by less than 9000 hundredths of a degree either way, in one step: the bitmap grows by
// round(|tan(angle)| * height), and a positive angle moves the bottom row to the right.
Status KernelBitmapShear(Bitmap& bitmap, int angle, COLORREF fill);

// Stores the same upright picture in another perspective.
Status KernelBitmapChangeViewPerspective(Bitmap& bitmap, uint32_t viewPerspective);
// The result is in ANN_ORDER_BGR. One bit gives black (0) and white; 4 and 8 bits keep the picture's own
// colours when they fit, and else take the nearest of a fixed palette.
Status KernelBitmapChangeColorDepth(Bitmap& bitmap, int bitsPerPixel);

Status KernelBitmapFill(Bitmap& bitmap, COLORREF color);
// Stretches `picture` over `destination`, inside `clip` when one is given. Between bitmaps of one depth,
// order and palette the very bytes are copied, which painting through a device context cannot promise.
Status KernelBitmapPaste(Bitmap& bitmap, const Bitmap& picture, const RECT& destination,
                         const RECT* clip = nullptr);
// The same, but only the picture's region when it has one.
Status KernelBitmapPasteRegion(Bitmap& bitmap, const Bitmap& picture, const RECT& destination,
                               const RECT* clip = nullptr);

}  // namespace zkann
