// The bitmaps that the host holds. A record carries a key and no pointer, so a stale one is harmless.
#include "platform/kernel/bitmap_record.h"

#include <map>

namespace zkann {
namespace {

static_assert(sizeof(AnnBitmapRecord) == 168);

// Shared, so that a bitmap survives a host that frees it in the middle of a change.
std::map<uint32_t, std::shared_ptr<Bitmap>> g_HostBitmaps;
uint32_t g_LastHostKey = 0;

AnnBitmapRecord Describe(const Bitmap& bitmap, uint32_t flags, uint32_t key) {
  AnnBitmapRecord record{};
  record.Size = sizeof record;
  if (bitmap.empty()) return record;
  record.Flags = ANN_BITMAP_ALLOCATED | flags;
  record.Width = bitmap.Width();
  record.Height = bitmap.Height();
  record.BitsPerPixel = bitmap.BitsPerPixel();
  record.BytesPerLine = static_cast<uint32_t>(bitmap.BytesPerLine());
  record.Order = bitmap.Order();
  record.ViewPerspective = bitmap.ViewPerspective();
  record.ColorCount = static_cast<uint32_t>(bitmap.Colors().size());
  record.XResolution = bitmap.Resolution().cx;
  record.YResolution = bitmap.Resolution().cy;
  record.Key = key;
  return record;
}

std::shared_ptr<Bitmap> FindOwned(const AnnBitmapRecord* record) {
  if (!record || record->Flags != ANN_BITMAP_ALLOCATED) return nullptr;
  const auto found = g_HostBitmaps.find(record->Key);
  return found == g_HostBitmaps.end() ? nullptr : found->second;
}

}  // namespace

Status CheckRecordOut(const AnnBitmapRecord* record, uint32_t size) noexcept {
  if (!record) return ANN_ERR_INVALID_PARAMETER;
  return size == sizeof *record ? ANN_SUCCESS : ANN_ERR_STRUCT_SIZE;
}

AnnBitmapRecord LendBitmap(const Bitmap& bitmap) noexcept {
  return Describe(bitmap, ANN_BITMAP_BORROWED, bitmap.Lend());
}

AnnBitmapRecord GiveBitmap(Bitmap bitmap) {
  if (bitmap.empty()) return LendBitmap(bitmap);
  // The region came from one object's transparent colour, and must not reach the next object with the
  // picture.
  bitmap.SetRegionMask({});
  const auto owned = std::make_shared<Bitmap>(std::move(bitmap));
  while (!g_HostBitmaps.try_emplace(++g_LastHostKey, owned).second) {
  }
  return Describe(*owned, 0, g_LastHostKey);
}

Bitmap BitmapFromRecord(const AnnBitmapRecord* record) noexcept {
  if (record && record->Flags == (ANN_BITMAP_ALLOCATED | ANN_BITMAP_BORROWED))
    return Bitmap::Borrow(record->Key);
  const std::shared_ptr<Bitmap> owned = FindOwned(record);
  return owned ? *owned : Bitmap{};
}

Status ChangeRecordBitmap(AnnBitmapRecord* record, const std::function<Status(Bitmap&)>& change) {
  const std::shared_ptr<Bitmap> owned = FindOwned(record);
  if (!owned) return ANN_ERR_INVALID_PARAMETER;
  const uint32_t key = record->Key;
  const Status status = change(*owned);
  if (g_HostBitmaps.contains(key)) *record = Describe(*owned, 0, key);
  return status;
}

void KernelBitmapFree(AnnBitmapRecord& record) noexcept {
  if (FindOwned(&record)) g_HostBitmaps.erase(record.Key);
  record = LendBitmap({});
}

}  // namespace zkann
