// The exports that draw, print and burn in.
#include "zkann/draw.h"

#include "api/boundary.h"
#include "draw/realize.h"
#include "draw/render.h"
#include "draw/screen.h"
#include "platform/kernel/bitmap_record.h"
#include "platform/kernel/gdi.h"

using namespace zkann;

int ZKANN_CALL K_AnnDraw(HDC dc, const RECT* clip, AnnHandle handle) {
  if (!IsDeviceContext(dc)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) { AnnDraw(dc, clip, object); });
}

int ZKANN_CALL K_AnnPrint(HDC dc, const RECT* destination, AnnHandle handle) {
  if (!IsDeviceContext(dc)) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) { return AnnPrint(dc, destination, object); });
}

int ZKANN_CALL K_AnnRealize(AnnBitmapRecord* record, const RECT* bounds, AnnHandle handle,
                            uint32_t redactOnly) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    return ChangeRecordBitmap(record,
                              [&](Bitmap& bitmap) { return AnnRealize(bitmap, bounds, object, redactOnly); });
  });
}

int ZKANN_CALL K_AnnUnrealize(AnnBitmapRecord* record, const RECT* bounds, AnnHandle handle,
                              uint32_t selectedOnly) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    return ChangeRecordBitmap(
        record, [&](Bitmap& bitmap) { return AnnUnrealize(bitmap, bounds, object, selectedOnly); });
  });
}
