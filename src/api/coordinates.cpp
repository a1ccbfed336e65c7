// The exports that convert and constrain points.
#include "zkann/coordinates.h"

#include "api/boundary.h"
#include "geometry/cursor_clip.h"
#include "geometry/points.h"

using namespace zkann;

namespace {

AnnPointD Constrained(AnnPointD point, AnnPointD base, int mode) {
  switch (mode) {
    case ANN_ADJUST_HORIZONTAL: return {point.x, base.y};
    case ANN_ADJUST_VERTICAL: return {base.x, point.y};
    case ANN_ADJUST_Y_TO_X: return {point.x, point.x};
    case ANN_ADJUST_X_TO_Y: return {point.y, point.y};
    default: return point;
  }
}

}  // namespace

int ZKANN_CALL K_AnnConvert(AnnHandle handle, POINT* pixels, AnnPointD* points, int count, int mode) {
  const bool toWindow = mode == ANN_CONVERT_TO_WINDOW;
  if (!pixels || !points || (!toWindow && mode != ANN_CONVERT_TO_OBJECT)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](const AnnObjectRecord& object) {
    for (int i = 0; i < count; ++i) {
      if (toWindow) {
        pixels[i] = ToDevice(object.Derived().ObjectToClient, points[i]);
      } else {
        points[i] = Transform(ClientToObject(object), ToPointD(pixels[i]));
      }
    }
  });
}

int ZKANN_CALL K_AnnAdjustPoint(const AnnPointD* base, AnnPointD* point, double radians, int mode) {
  if (!base || !point) return ANN_ERR_INVALID_PARAMETER;
  const AnnPointD level = Transform(AnnRotateAboutPoint(-radians, *base), *point);
  *point = Transform(AnnRotateAboutPoint(radians, *base), Constrained(level, *base, mode));
  return ANN_SUCCESS;
}

int ZKANN_CALL K_AnnRestrictCursor(AnnHandle handle, const RECT* dragged, const POINT* hold, RECT* previous,
                                   uint32_t visibleOnly) {
  const AnnObjectRecord* object = FindObject(handle);
  if (!object) return FALSE;
  return EnterLibrary(FALSE, [&] {
    RECT clip{};
    GetClipCursor(&clip);
    const BOOL confined = AnnConfineCursor(object->Window, *object, dragged, hold, visibleOnly);
    StoreIfAsked(previous, clip);
    return confined;
  });
}

int ZKANN_CALL K_AnnDebug2() { return ANN_SUCCESS; }
