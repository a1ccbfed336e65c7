// Keeps the mouse cursor over an object.
#include "geometry/cursor_clip.h"

#include "geometry/pixels.h"
#include "model/object.h"

namespace zkann {
namespace {

// All three rectangles count from the window's client origin. If GetClientRect fails, as for a
// null window, `client` stays zeroed, so the result is empty and no clip gets set.
RECT VisibleArea(HWND window, const AnnObjectRecord& object) {
  RECT client{};
  GetClientRect(window, &client);
  return Intersection(Intersection(object.Derived().InvalidRect, client), object.DeviceBounds);
}

// Shrinks the area by how far the dragged rectangle reaches from the held point: with an area of 0
// to 100 and a rectangle of 20 to 40 held at 30, the cursor may go from 10 to 90.
RECT RoomFor(const RECT& area, const RECT& dragged, POINT hold) {
  const RECT reach = Offset(dragged, -int64_t{hold.x}, -int64_t{hold.y});
  return {Saturate(int64_t{area.left} - reach.left), Saturate(int64_t{area.top} - reach.top),
          Saturate(int64_t{area.right} - reach.right), Saturate(int64_t{area.bottom} - reach.bottom)};
}

}  // namespace

bool AnnConfineCursor(HWND window, const AnnObjectRecord& object, const RECT* dragged, const POINT* hold,
                      bool visibleOnly) {
  RECT area = visibleOnly ? VisibleArea(window, object) : object.DeviceBounds;
  if (dragged && !IsEmpty(*dragged))
    area = hold ? RoomFor(area, *dragged, *hold) : Intersection(area, *dragged);

  POINT origin{};
  RECT present{};
  // ClipCursor takes screen coordinates. Without a window the origin stays 0, 0 and the area is
  // taken as it is.
  if (window) ClientToScreen(window, &origin);
  GetClipCursor(&present);
  const RECT clip = Intersection(Offset(area, origin.x, origin.y), present);
  // An empty clip would pin the cursor to the corner of the screen.
  return !IsEmpty(clip) && ClipCursor(&clip);
}

}  // namespace zkann
