// The exports for the bitmaps and metafiles of objects, and for the predefined pictures.
#include "zkann/pictures.h"

#include "api/property_exports.h"
#include "core/styles.h"
#include "model/pictures.h"
#include "platform/kernel/bitmap_record.h"

using namespace zkann;

namespace {

Status LendBitmapOf(AnnHandle handle, const Property<Bitmap>& property, AnnBitmapRecord* record,
                    uint32_t size) {
  return WithObject(handle, [&](AnnObjectRecord& object) -> Status {
    if (const Status status = PrepareRecord(record, size); Failed(status)) return status;
    if (!property.AppliesTo(object)) return ANN_ERR_NOT_SUPPORTED;
    *record = LendBitmap(property.Of(object));
    return property.Of(object).empty() ? ANN_ERR_NO_DATA : ANN_SUCCESS;
  });
}

// A record without pixels must not pass for "take the bitmap away".
Status SetBitmapOf(AnnHandle handle, const Property<Bitmap>& property, const AnnBitmapRecord* record,
                   uint32_t flags) {
  const Bitmap bitmap = BitmapFromRecord(record);
  return record && bitmap.empty() ? Status{ANN_ERR_INVALID_PARAMETER}
                                  : SetProperty(handle, property, bitmap, flags);
}

Status LendOwnMetafile(AnnHandle handle, const Property<AnnMetafileRecord>& property, HANDLE* metafile) {
  return ReadObjectOf(property.Types, handle, metafile,
                      [&](auto& object) { return property.Of(object).Handle(); });
}

Status LendShownMetafile(AnnHandle handle, bool secondary, HANDLE* metafile) {
  const Status status = LendOwnMetafile(handle, secondary ? kMetaBitmap2 : kMetaBitmap, metafile);
  if (Failed(status) || *metafile) return status;
  return WithObject(handle, [&](AnnObjectRecord& object) {
    if (object.Type == ANNOBJECT_STAMP || object.IsAutomation()) return ANN_ERR_NO_DATA;
    *metafile = DefaultMetafile(object.Type, secondary).Handle();
    return *metafile ? ANN_SUCCESS : ANN_ERR_NO_DEFAULT_METAFILE;
  });
}

// A default picture that the host was lent and now gives back must still be known as the default.
Status TakeMetafile(AnnObjectType type, HANDLE metafile, AnnMetafileRecord& record) {
  if (!metafile) return ANN_ERR_INVALID_PARAMETER;
  for (const bool secondary : {false, true}) {
    record = DefaultMetafile(type, secondary);
    if (record.Handle() == metafile) return ANN_SUCCESS;
  }
  return DisplayMetafileFromHandle(metafile, record);
}

}  // namespace

int ZKANN_CALL K_AnnGetBitmap(AnnHandle handle, AnnBitmapRecord* bitmap, uint32_t size) {
  return LendBitmapOf(handle, kBitmap, bitmap, size);
}

int ZKANN_CALL K_AnnSetBitmap(AnnHandle handle, const AnnBitmapRecord* bitmap, uint32_t flags) {
  return SetBitmapOf(handle, kBitmap, bitmap, flags);
}

int ZKANN_CALL K_AnnGetSecondaryBitmap(AnnHandle handle, AnnBitmapRecord* bitmap, uint32_t size) {
  return LendBitmapOf(handle, kSecondaryBitmap, bitmap, size);
}

int ZKANN_CALL K_AnnSetSecondaryBitmap(AnnHandle handle, const AnnBitmapRecord* bitmap, uint32_t flags) {
  return SetBitmapOf(handle, kSecondaryBitmap, bitmap, flags);
}

int ZKANN_CALL K_AnnGetShowStampBorder(AnnHandle handle, uint32_t* show) {
  return GetProperty(handle, kShowStampBorder.For(kAllTypes, kNoMenuItem), show);
}

int ZKANN_CALL K_AnnGetMetafile(AnnHandle handle, HANDLE* metafile) {
  return LendShownMetafile(handle, false, metafile);
}

int ZKANN_CALL K_AnnGetSecondaryMetafile(AnnHandle handle, HANDLE* metafile) {
  return LendShownMetafile(handle, true, metafile);
}

int ZKANN_CALL K_AnnGetMetafileNoDefault(AnnHandle handle, HANDLE* metafile) {
  return LendOwnMetafile(handle, kMetaBitmap, metafile);
}

int ZKANN_CALL K_AnnGetSecondaryMetafileNoDefault(AnnHandle handle, HANDLE* metafile) {
  return LendOwnMetafile(handle, kMetaBitmap2, metafile);
}

int ZKANN_CALL K_AnnSetMetafile(AnnHandle handle, HANDLE metafile, uint32_t which, uint32_t flags) {
  return WithObject(handle, [&](AnnObjectRecord& object) {
    if (which < ANN_PICTURE_COUNT)
      return AnnSetPredefinedPicture(object, static_cast<AnnPicture>(which), flags);
    AnnMetafileRecord record;
    const Status status = TakeMetafile(object.Type, metafile, record);
    return Failed(status) ? status : AnnSetMetafile(object, record, which == ANN_METAFILE_SECONDARY, flags);
  });
}

int ZKANN_CALL K_AnnGetPredefinedMetafile(uint32_t picture, HANDLE* metafile, uint32_t* enhanced) {
  if (picture >= ANN_PICTURE_COUNT || !metafile || !enhanced) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] {
    const AnnMetafileRecord record = PredefinedMetafile(static_cast<AnnPicture>(picture));
    if (record.empty()) return ANN_ERR_NO_DEFAULT_METAFILE;
    *metafile = DisplayMetafileCopyForHost(record);
    *enhanced = record.Enhanced();
    return *metafile ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
  });
}

int ZKANN_CALL K_AnnSetPredefinedMetafile(uint32_t picture, HANDLE metafile) {
  if (picture >= ANN_PICTURE_COUNT) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] {
    AnnMetafileRecord record;
    const Status status = metafile ? DisplayMetafileFromHandle(metafile, record) : Status{ANN_SUCCESS};
    if (!Failed(status)) ReplacePredefinedMetafile(static_cast<AnnPicture>(picture), record);
    return status;
  });
}

int ZKANN_CALL K_AnnGetPredefinedBitmap(uint32_t index, AnnBitmapRecord* bitmap, uint32_t size) {
  if (index != ANN_BITMAP_POINT) return ANN_ERR_INVALID_PARAMETER;
  if (const Status status = CheckRecordOut(bitmap, size); Failed(status)) return status;
  return EnterLibrary([&] {
    const Bitmap picture = PredefinedBitmap();
    if (picture.empty()) return ANN_ERR_NO_DATA;
    *bitmap = GiveBitmap(picture);
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnSetPredefinedBitmap(uint32_t index, const AnnBitmapRecord* bitmap) {
  const Bitmap picture = BitmapFromRecord(bitmap);
  if (index != ANN_BITMAP_POINT || (bitmap && picture.empty())) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] { ReplacePredefinedBitmap(picture); });
}
