// Burns objects into a bitmap, and takes redactions back out of it.
#include "draw/realize.h"

#include <ranges>
#include <vector>

#include "draw/render.h"
#include "geometry/points.h"
#include "geometry/update.h"
#include "platform/kernel/bitmap_dib.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/pixels.h"
#include "zkann/draw.h"

namespace zkann {
namespace {

// Burning draws an object tree into a bitmap through a device context; taking back pastes saved
// pixels over the redactions. Both ways start from a Placement, which maps the tree's window
// coordinates to the bitmap, and both walk the same visible objects. When redactions alone are
// burnt, the pixels under them are first gathered in a local list and move into the objects only
// after the drawing is committed, so an early return leaves the objects as they were. A
// redaction's picture doubles as its state: while it is empty, nothing is saved.
struct SavedPixels {
  AnnObjectRecord* Redaction;
  Bitmap Pixels;
};

// An encryptor marks pixels that it scrambles itself; its symbol must not replace them.
class EncryptorsHidden : Pinned {
 public:
  // Keeps pointers into the tree, so the objects must outlive this one. Encryptors that are not
  // visible are left out, as rendering does not reach them either.
  explicit EncryptorsHidden(AnnObjectRecord& start) {
    ForEachRenderedObject(start, [&](AnnObjectRecord& object) {
      if (object.Type == ANNOBJECT_ENCRYPT) encryptors_.push_back(&object);
    });
    SetMode(ANN_RENDER_REALIZING);
  }
  ~EncryptorsHidden() {
    SetMode(ANN_RENDER_NORMAL);
    // The host may have hidden them itself until now.
    for (const AnnObjectRecord* encryptor : encryptors_) AnnInvalidateObject(*encryptor);
  }

 private:
  void SetMode(uint32_t mode) const {
    for (AnnObjectRecord* encryptor : encryptors_) encryptor->EditEncryption().RenderMode = mode;
  }

  std::vector<AnnObjectRecord*> encryptors_;
};

bool IsRedaction(const AnnObjectRecord& object) { return object.Type == ANNOBJECT_REDACT; }

// The list runs from back to front, the order of drawing, which is what lets AnnUnrealize undo
// overlaps by reading it in reverse.
std::vector<AnnObjectRecord*> RenderedRedactions(AnnObjectRecord& start) {
  std::vector<AnnObjectRecord*> redactions;
  ForEachRenderedObject(start, [&](AnnObjectRecord& object) {
    if (IsRedaction(object)) redactions.push_back(&object);
  });
  return redactions;
}

// A lone object is placed through its parent, so that `bounds` means the container's place and not
// the object's own. A container of 200 by 100 window pixels on a bitmap of 400 by 200 doubles
// everything in it.
Status PlaceOnBitmap(const Bitmap& bitmap, const RECT* bounds, const AnnObjectRecord& object,
                     Placement& placement) {
  if (bitmap.empty() || KernelBitmapIsUndrawable(bitmap)) return ANN_ERR_INVALID_PARAMETER;
  const AnnObjectRecord& frame = object.IsContainer() || !object.Parent ? object : *object.Parent;
  return PlaceOnto(frame, bounds ? *bounds : RectOfSize(bitmap.UprightSize()), placement);
}

RECT RectOnBitmap(const AnnObjectRecord& redaction, const Placement& placement) {
  return AnnGetRectDeviceBounds(placement.ToDevice(redaction), redaction.RectPoints);
}

Status AnnSaveRedactPixels(const Bitmap& bitmap, AnnObjectRecord& start, const Placement& placement,
                           std::vector<SavedPixels>& saved) {
  for (AnnObjectRecord* redaction : RenderedRedactions(start)) {
    // The rectangle is upright, so it is mapped to the way the bitmap stores its pixels before the
    // copy. A redaction that already has a picture keeps it, since the bitmap may by now hold only
    // the black there.
    const RECT stored = KernelBitmapMapRect(bitmap, RectOnBitmap(*redaction, placement));
    if (!redaction->Pictures().Bitmap.empty() || IsRectEmpty(&stored)) continue;
    Bitmap pixels;
    if (const Status status = KernelBitmapCopyRect(bitmap, stored, pixels); Failed(status)) return status;
    // A region on saved pixels marks what a rotation did not add; the image's own would keep some from
    // returning.
    pixels.SetRegionMask({});
    saved.push_back({redaction, std::move(pixels)});
  }
  return ANN_SUCCESS;
}

// A redaction that overhung the bitmap saved only the part on it.
RECT PlaceOfSavedPixels(const Bitmap& bitmap, const AnnObjectRecord& redaction, const Placement& placement) {
  // If a redaction reaches from x = -20 to 80, its saved picture is 80 wide and not 100, so it
  // goes back to the cut rectangle from 0 to 80 and is not stretched.
  const RECT whole = RectOnBitmap(redaction, placement);
  const SIZE size = redaction.Pictures().Bitmap.UprightSize();
  const bool savedWhole = size.cx == Width(whole) && size.cy == Height(whole);
  return savedWhole ? whole : CutToBitmap(bitmap, whole);
}

Status AnnRestoreRedactPixels(Bitmap& bitmap, AnnObjectRecord& redaction, const Placement& placement) {
  const RECT place = PlaceOfSavedPixels(bitmap, redaction, placement);
  const Status status = KernelBitmapPasteRegion(bitmap, redaction.Pictures().Bitmap, place, &placement.Clip);
  // Cleared only after a paste that worked; the redaction can then be burnt and saved anew.
  if (!Failed(status)) redaction.EditPictures().Bitmap = {};
  return status;
}

}  // namespace

Status AnnRealize(Bitmap& bitmap, const RECT* bounds, AnnObjectRecord& object, bool redactOnly) {
  Placement placement;
  Status status = PlaceOnBitmap(bitmap, bounds, object, placement);
  std::vector<SavedPixels> saved;
  if (!Failed(status) && redactOnly) status = AnnSaveRedactPixels(bitmap, object, placement, saved);
  if (Failed(status)) return status;

  const BitmapDC dc{bitmap};
  if (!dc) return ANN_ERR_NO_MEMORY;
  // Made after the last early return, so the encryptors change mode only when something is drawn.
  const EncryptorsHidden hidden{object};
  AnnRenderObjects(dc.get(), object, placement,
                   [&](const AnnObjectRecord& each) { return !redactOnly || IsRedaction(each); });
  dc.Commit(bitmap);
  for (auto& [redaction, pixels] : saved) redaction->EditPictures().Bitmap = std::move(pixels);
  return ANN_SUCCESS;
}

Status AnnUnrealize(Bitmap& bitmap, const RECT* bounds, AnnObjectRecord& object, bool selectedOnly) {
  Placement placement;
  Status result = PlaceOnBitmap(bitmap, bounds, object, placement);
  if (Failed(result)) return result;

  // Front to back: a redaction that was burnt later has saved the black of an earlier one that it overlaps.
  const std::vector<AnnObjectRecord*> redactions = RenderedRedactions(object);
  // A locked redaction does not end the loop: with the middle one of three locked, the other two
  // are restored and the answer is ANN_ERR_WRONG_KEY. One that has no saved pixels, or is left out
  // by `selectedOnly`, is passed over before its lock is looked at.
  for (AnnObjectRecord* redaction : redactions | std::views::reverse) {
    if (redaction->Pictures().Bitmap.empty() || (selectedOnly && !redaction->IsSelected())) continue;
    if (redaction->IsLocked()) {
      result = ANN_ERR_WRONG_KEY;
    } else if (const Status status = AnnRestoreRedactPixels(bitmap, *redaction, placement); Failed(status)) {
      return status;
    }
  }
  return result;
}

}  // namespace zkann
