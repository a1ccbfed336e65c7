// The exports of zkann/define.h.
#include "zkann/define.h"

#include "api/boundary.h"
#include "automation/define/define.h"
#include "automation/define/rubber_band.h"

using namespace zkann;

int ZKANN_CALL K_AnnDefine(AnnHandle handle, POINT* point, uint32_t state) {
  if (!point && AnnDefineTakesPoint(state)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    POINT unused{};
    return AnnDefineAt(object, AnnDefineTakesPoint(state) ? *point : unused, state);
  });
}

int ZKANN_CALL K_AnnDefine2(AnnHandle handle, const AnnPointD* point, uint32_t state) {
  return WithObject(handle, [&](AnnObjectRecord& object) { return AnnDefine2(object, point, state); });
}

int ZKANN_CALL K_AnnSelectRect(AnnHandle handle, const RECT* rect) {
  if (!rect) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle,
                    [&](AnnObjectRecord& object) { AnnSelectInRect(AnnGetRoot(object), RECT{*rect}); });
}
