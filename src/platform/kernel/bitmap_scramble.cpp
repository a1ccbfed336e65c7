// The scrambler. Saved images depend on every detail here: a change makes their hidden areas unrecoverable.
#include "platform/kernel/bitmap_scramble.h"

#include "platform/kernel/chacha20.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

// The top bit of a 5-5-5 pixel is no colour, and image files need not keep it.
uint32_t SignificantBits(const Bitmap& bitmap) {
  const int bits =
      bitmap.BitsPerPixel() == 16 && bitmap.Order() != ANN_ORDER_GRAY ? 15 : bitmap.BitsPerPixel();
  return UINT32_MAX >> (32 - bits);
}

}  // namespace

Status KernelBitmapScrambleArea(Bitmap& bitmap, const RECT& area, uint32_t key, ScrambleMode mode) {
  if (bitmap.empty()) return ANN_ERR_INVALID_PARAMETER;
  const RECT part = CutToBitmap(bitmap, area);
  if (IsRectEmpty(&part)) return ANN_SUCCESS;

  const int bits = bitmap.BitsPerPixel();
  const bool redFirst = !IsIndexed(bits) && bitmap.Order() == ANN_ORDER_RGB;
  const uint32_t significant = SignificantBits(bitmap);
  ChaCha20 stream{
      {key}, {static_cast<uint32_t>(part.right - part.left), static_cast<uint32_t>(part.bottom - part.top)}};
  const PixelWriter pixels{bitmap};
  // Each pixel also takes in the scrambled one before it. The key stream alone would undo itself, so that two
  // encryptors with one key over one area would leave it in plain view.
  uint32_t previous = 0;
  ForEachPoint(part, [&](int x, int y) {
    const uint32_t word = stream.Next();
    const uint32_t before = pixels.Get(x, y);
    const uint32_t after =
        before ^ (((redFirst ? SwapColorOrder(word, bits) : word) ^ previous) & significant);
    pixels.Set(x, y, after);
    previous = mode == ScrambleMode::Encrypt ? after : before;
  });
  return ANN_SUCCESS;
}

}  // namespace zkann
