// Hides an area of a bitmap under a key, and brings it back.
#pragma once

#include "platform/kernel/bitmap.h"

namespace zkann {

enum class ScrambleMode { Encrypt, Decrypt };

// `area` is upright and is cut to the bitmap; nothing left is no failure. Decrypting with the same key and
// area restores every bit, also after the picture has been stored in another view perspective or colour
// order.
Status KernelBitmapScrambleArea(Bitmap& bitmap, const RECT& area, uint32_t key, ScrambleMode mode);

}  // namespace zkann
