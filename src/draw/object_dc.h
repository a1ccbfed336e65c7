// Sets a device context up with an object's pen, brush, colours and modes, and narrows its clip.
#pragma once

#include <span>

#include "model/object.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// Every painter starts with one of these. Whatever the painter changes in the context afterwards (clip,
// alignment, colours) is put back too, but what it selects must be deselected before it is deleted.
class ObjectDC : Pinned {
 public:
  // Throws std::bad_alloc when Windows has no pen or brush left.
  ObjectDC(HDC dc, const RECT& clip, const AnnObjectRecord& object, const AnnMatrix& toDevice);

 private:
  // Declared first, so that they are no longer selected when they are deleted.
  Pen pen_;
  Brush brush_;
  SavedDC saved_;
};

COLORREF ObjectTextColor(const AnnObjectRecord& object);
void AnnSetObjectROP2(HDC dc, const AnnObjectRecord& object);

// Both narrow the clip, and take logical units: unlike a region they hold under any mapping mode or world
// transform, and scale with an enhanced metafile that records them.
void ClipTo(HDC dc, const RECT& clip);
// By the winding rule. Nothing in a Windows metafile, which has no paths.
void ClipToPolygon(HDC dc, std::span<const POINT> corners);

// Holds all that drawing can reach, in logical units.
RECT VisibleArea(HDC dc);

}  // namespace zkann
