// Sets a device context up with an object's pen, brush, colours and modes.
#pragma once

#include <span>

#include "model/object.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// Every painter starts with one of these. Whatever the painter changes in the context afterwards (clip,
// alignment, colours) is put back too, but what it selects must be deselected before it is deleted.
class ObjectDC : Pinned {
 public:
  ObjectDC(HDC dc, const RECT& clip, const AnnObjectRecord& object, const AnnMatrix& toDevice);

 private:
  // Declared first, so that they are no longer selected when they are deleted.
  Pen pen_;
  Brush brush_;
  SavedDC saved_;
};

// A width of 0 or 1 gives a cosmetic pen, the only kind that GDI itself dashes.
Pen AnnCreateObjectPen(const AnnObjectRecord& object, int width);
Brush AnnCreateFillBrush(const AnnObjectRecord& object);

COLORREF ObjectTextColor(const AnnObjectRecord& object);
void AnnSetObjectROP2(HDC dc, const AnnObjectRecord& object);

// Both narrow the clip, and take logical units: unlike a region they hold under any mapping mode or world
// transform, and scale with an enhanced metafile that records them.
void ClipTo(HDC dc, const RECT& clip);
// By the winding rule. Nothing in a Windows metafile, which has no paths.
void ClipToPolygon(HDC dc, std::span<const POINT> corners);

}  // namespace zkann
