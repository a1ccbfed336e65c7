// The picture caches, and which resource each predefined picture is.
#include "model/pictures.h"

#include <array>
#include <map>

#include "model/library.h"
#include "model/type_set.h"
#include "picture_ids.h"
#include "platform/kernel/bitmap_dib.h"

namespace zkann {
namespace {

// Serves built-in pictures by loading them from the module's resources on first request and
// keeping them under their resource identifier. All state lies in the one Pictures block that
// LibraryOwned returns. A request for a predefined picture looks for a replacement there first and
// falls back to the cache only when that is empty. The stamp set is chosen at each request, so a
// change of the option takes effect at once and both sets can be cached side by side.
struct PictureResources {
  int FirstSet;
  int SecondSet;
};

// In the order of AnnPicture.
constexpr PictureResources kPictures[ANN_PICTURE_COUNT] = {
    {IDR_STAMP1_APPROVED, IDR_STAMP2_APPROVED},
    {IDR_STAMP1_ASSIGNED, IDR_STAMP2_ASSIGNED},
    {IDR_STAMP1_CHECKED, IDR_STAMP2_CHECKED},
    {IDR_STAMP1_CLIENT_ATTORNEY_PRIVILEGE, IDR_STAMP2_CLIENT_ATTORNEY_PRIVILEGE},
    {IDR_STAMP1_COPY, IDR_STAMP2_COPY},
    {IDR_STAMP1_DRAFT, IDR_STAMP2_DRAFT},
    {IDR_STAMP1_EXTENDED, IDR_STAMP2_EXTENDED},
    {IDR_STAMP1_FAX, IDR_STAMP2_FAX},
    {IDR_STAMP1_FAXED, IDR_STAMP2_FAXED},
    {IDR_STAMP1_IMPORTANT, IDR_STAMP2_IMPORTANT},
    {IDR_STAMP1_INVOICE, IDR_STAMP2_INVOICE},
    {IDR_STAMP1_NOTICE, IDR_STAMP2_NOTICE},
    {IDR_STAMP1_OFFICIAL, IDR_STAMP2_OFFICIAL},
    {IDR_STAMP1_ON_FILE, IDR_STAMP2_ON_FILE},
    {IDR_STAMP1_PAID, IDR_STAMP2_PAID},
    {IDR_STAMP1_PASSED, IDR_STAMP2_PASSED},
    {IDR_STAMP1_PENDING, IDR_STAMP2_PENDING},
    {IDR_STAMP1_PROCESSED, IDR_STAMP2_PROCESSED},
    {IDR_STAMP1_RECEIVED, IDR_STAMP2_RECEIVED},
    {IDR_STAMP1_REJECTED, IDR_STAMP2_REJECTED},
    {IDR_STAMP1_RELEASE, IDR_STAMP2_RELEASE},
    {IDR_STAMP1_SENT, IDR_STAMP2_SENT},
    {IDR_STAMP1_SHIPPED, IDR_STAMP2_SHIPPED},
    {IDR_STAMP1_TOP_SECRET, IDR_STAMP2_TOP_SECRET},
    {IDR_STAMP1_URGENT, IDR_STAMP2_URGENT},
    {IDR_STAMP1_VOID, IDR_STAMP2_VOID},
    {IDR_HOTSPOT, IDR_HOTSPOT},
    {IDR_ENCRYPT, IDR_ENCRYPT},
    {IDR_DECRYPT, IDR_DECRYPT},
};

// The maps are keyed by resource identifier, the array by AnnPicture. Map nodes stay in place as
// others are added, so references handed out by the loaders survive later loads.
struct Pictures {
  std::map<int, AnnMetafileRecord> Metafiles;
  std::map<int, Bitmap> Bitmaps;
  std::array<AnnMetafileRecord, ANN_PICTURE_COUNT> Replacements;
  Bitmap PointReplacement;
};

}  // namespace

// The lookup inserts an empty record for a new identifier, and emptiness is what marks it as not
// loaded. A failed load therefore leaves an entry that is tried again.
const AnnMetafileRecord& ResourceMetafile(int id) {
  AnnMetafileRecord& cached = LibraryOwned<Pictures>().Metafiles[id];
  if (cached.empty()) cached = DisplayMetafileFromResource(LibraryModule(), id);
  return cached;
}

const Bitmap& ResourceBitmap(int id) {
  Bitmap& cached = LibraryOwned<Pictures>().Bitmaps[id];
  if (cached.empty()) cached = KernelBitmapFromResource(LibraryModule(), id);
  return cached;
}

// Only ANNOBJECT_ENCRYPT heeds `secondary`; hotspot types show the same picture either way.
AnnMetafileRecord DefaultMetafile(AnnObjectType type, bool secondary) {
  if (kHotspotTypes.Has(type)) return ResourceMetafile(IDR_HOTSPOT);
  if (type == ANNOBJECT_ENCRYPT) return ResourceMetafile(secondary ? IDR_DECRYPT : IDR_ENCRYPT);
  return {};
}

// The picture indexes both arrays directly, so it must be below ANN_PICTURE_COUNT.
AnnMetafileRecord PredefinedMetafile(AnnPicture picture) {
  const AnnMetafileRecord& replacement = LibraryOwned<Pictures>().Replacements[picture];
  if (!replacement.empty()) return replacement;
  const PictureResources& resources = kPictures[picture];
  return ResourceMetafile(HasOption(ANN_OPTION_STAMP_SET2) ? resources.SecondSet : resources.FirstSet);
}

void ReplacePredefinedMetafile(AnnPicture picture, AnnMetafileRecord replacement) {
  LibraryOwned<Pictures>().Replacements[picture] = std::move(replacement);
}

// Empties the metafile replacements only; the loaded resources and the point's replacement stay.
void ForgetPredefinedMetafiles() { LibraryOwned<Pictures>().Replacements = {}; }

Bitmap PredefinedBitmap() {
  const Bitmap& replacement = LibraryOwned<Pictures>().PointReplacement;
  return replacement.empty() ? ResourceBitmap(IDB_POINT) : replacement;
}

void ReplacePredefinedBitmap(Bitmap replacement) {
  LibraryOwned<Pictures>().PointReplacement = std::move(replacement);
}

}  // namespace zkann
