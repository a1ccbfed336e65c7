// The exports that find objects by a point, list the selection, and give regions.
#include "zkann/hit_test.h"

#include "api/boundary.h"
#include "core/selection.h"
#include "draw/hit_test.h"
#include "draw/regions.h"
#include "geometry/selection.h"

using namespace zkann;

int ZKANN_CALL K_AnnHitTest(AnnHandle container, POINT* point, uint32_t* code, AnnHandle* object,
                            AnnHitTestInfo* info, uint32_t size) {
  if (!point || !code || !object) return ANN_ERR_INVALID_PARAMETER;
  return WithContainer(container, [&](AnnObjectRecord& tree) {
    if (info && Failed(PrepareRecord(info, size))) return ANN_ERR_STRUCT_SIZE;
    *code = ANN_HIT_NONE;
    *object = nullptr;
    const Hit hit = AnnHitTest(tree, *point);
    *point = hit.Point;
    *code = hit.Code;
    *object = HandleOf(hit.Object);
    if (info) {
      info->HandleIndex = hit.HandleIndex;
      info->HandleId = hit.HandleId;
    }
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnSelectPoint(AnnHandle container, POINT* point) {
  if (!point) return ANN_ERR_INVALID_PARAMETER;
  return WithContainer(container, [&](AnnObjectRecord& tree) {
    const Hit hit = AnnHitTest(tree, *point);
    *point = hit.Point;
    if (hit.Object)
      Ignore(AnnSetSelected(*hit.Object, true, ANN_FLAG_NO_CONTAINERS),
             "the export answers the hit; a host that refuses the selection has been told of it");
  });
}

int ZKANN_CALL K_AnnGetSelectCount(AnnHandle handle, uint32_t* count) {
  return ReadObject(handle, count,
                    [](const AnnObjectRecord& top) { return static_cast<uint32_t>(top.SelectedCount()); });
}

int ZKANN_CALL K_AnnGetSelectItems(AnnHandle handle, AnnHandle* items) {
  if (!items) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](const AnnObjectRecord& top) {
    ForEachSelected(top, [&](const AnnObjectRecord& object) { *items++ = object.Handle; });
  });
}

int ZKANN_CALL K_AnnGetSelectRect(AnnHandle handle, RECT* rect) {
  return ReadObject(handle, rect, AnnUnionSelectedRects);
}

int ZKANN_CALL K_AnnGetRgnHandle(AnnHandle handle, const AnnRgnXform* xform, HRGN* region) {
  if (!region) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](const AnnObjectRecord& object) {
    Region made;
    const Status status = AnnCreateObjectRegion(object, xform, made);
    if (!Failed(status)) *region = made.release();
    return status;
  });
}

int ZKANN_CALL K_AnnGetArea(AnnHandle handle, uint32_t* pixels) {
  if (!pixels) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](const AnnObjectRecord& object) { return AnnGetArea(object, *pixels); });
}
