// Applies encrypt objects to the host's image.
#include "core/encryption.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/properties.h"
#include "geometry/points.h"
#include "platform/kernel/bitmap_record.h"
#include "platform/kernel/bitmap_scramble.h"
#include "zkann/encrypt.h"

namespace zkann {
namespace {

// The way through the window and back leaves 10 as 9.999... at some zooms. Cut off, that would restore
// another area than was scrambled, and lose the pixels.
int WholePixels(double coordinate) {
  constexpr double kRoundingSlack = 1e-6;
  return Truncate(coordinate + std::copysign(kRoundingSlack, coordinate));
}

// A group has no image of its own, and grouping must not change an object's area.
const AnnObjectRecord* ImageContainer(const AnnObjectRecord& object) {
  const AnnObjectRecord* container = object.Parent;
  while (container && container->Grouping && container->Parent) container = container->Parent;
  return container;
}

std::optional<RECT> AreaOnImage(const AnnObjectRecord& object) {
  const AnnObjectRecord* container = ImageContainer(object);
  if (container && IsSingular(container->Derived().ObjectToClient)) return std::nullopt;
  const AnnMatrix toImage = AnnMatrixMultiply(object.Derived().ObjectToClient,
                                              container ? ClientToObject(*container) : kIdentityMatrix);
  const auto [left, top, right, bottom] =
      AnnGetRectBounds(toImage, AnnRectToParallelogram(object.Derived().LogicalBounds));
  if (!std::isfinite(left + top + right + bottom)) return std::nullopt;
  return RECT{WholePixels(left), WholePixels(top), WholePixels(right), WholePixels(bottom)};
}

// The scrambling works on the upright picture, so it does not matter how the host has stored that meanwhile.
Status Scramble(AnnObjectRecord& object) {
  const std::optional<RECT> area = AreaOnImage(object);
  if (!area) return ANN_ERR_INVALID_PARAMETER;
  const ScrambleMode mode = object.Encryption().Encryptor ? ScrambleMode::Encrypt : ScrambleMode::Decrypt;
  return ChangeRecordBitmap(object.Encryption().EncryptBitmap, [&](Bitmap& image) {
    const Status status = KernelBitmapScrambleArea(image, *area, object.Encryption().EncryptKey, mode);
    if (!Failed(status) && object.Encryption().Encryptor)
      object.EditEncryption().ViewPerspective = image.ViewPerspective();
    return status;
  });
}

// The pixels have changed, so the object must follow even without the memory to tell the host.
template <typename T>
void Record(AnnObjectRecord& object, const Property<T>& property, T value) {
  if (!object.IsAlive()) return;
  const Status status = Guarded([&] { return AnnSetProperty(object, property, value, 0); });
  if (Failed(status)) property.Field.Write(object) = value;
}

void SwitchRole(AnnObjectRecord& object) {
  const bool restored = !object.Encryption().Encryptor;
  const bool forgetsKey =
      restored ? object.Encryption().ClearEncryptorKey : object.Encryption().ClearDecryptorKey;
  Record(object, kEncryptor, restored);
  if (forgetsKey) Record(object, kEncryptKey, uint32_t{0});
  Record(object, kNeverEncrypted, restored);
}

Status AnnApplyEncryptObject(AnnObjectRecord& object, uint32_t actions) {
  const uint32_t role = object.Encryption().Encryptor ? ANN_ENCRYPT_APPLY_ENCRYPT : ANN_ENCRYPT_APPLY_DECRYPT;
  if (!(actions & role) || !object.Encryption().EncryptBitmap) return ANN_SUCCESS;
  const Status status = Guarded([&] { return Scramble(object); });
  if (!Failed(status)) SwitchRole(object);
  return status;
}

}  // namespace

Status AnnApplyEncryptObjects(AnnObjectRecord& start, uint32_t actions, uint32_t flags) {
  std::vector<AnnObjectRecord*> objects =
      AnnCollectObjects(start, {flags & (ANN_FLAG_SELECTED | ANN_FLAG_RECURSE)});
  if (!(actions & ANN_ENCRYPT_APPLY_ENCRYPT)) std::ranges::reverse(objects);
  Status firstFailure = ANN_SUCCESS;
  for (AnnObjectRecord* object : objects) {
    if (object->Type != ANNOBJECT_ENCRYPT || !object->IsAlive()) continue;
    const Status status = AnnApplyEncryptObject(*object, actions);
    if (!Failed(firstFailure)) firstFailure = status;
  }
  return firstFailure;
}

}  // namespace zkann
