// Bitmaps to and from the forms that GDI knows: device-independent bitmaps, palettes and device contexts.
#pragma once

#include <optional>

#include "platform/kernel/bitmap.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// From a packed DIB (header, colours, pixels), which is not trusted: ANN_ERR_FILE_FORMAT when it is damaged
// or short. The result is ANN_VIEW_TOP_LEFT, whichever way the DIB's rows run.
Status KernelBitmapFromDib(ByteView dib, Bitmap& bitmap);
// A packed, uncompressed, bottom-up DIB with a BITMAPINFOHEADER and a full palette; empty for an empty
// bitmap.
Bytes KernelBitmapToDib(const Bitmap& bitmap);
// A BITMAP resource at its own depth; empty when the module has none of that number.
Bitmap KernelBitmapFromResource(HMODULE module, int id);

// Empty for a bitmap without a palette.
Palette KernelBitmapCreatePalette(const Bitmap& bitmap);

// A bitmap as the arguments that StretchDIBits takes. It converts only what GDI cannot read as it is.
class DibView {
 public:
  explicit DibView(Bitmap bitmap);

  const BITMAPINFO* Info() const noexcept { return reinterpret_cast<const BITMAPINFO*>(&info_); }
  const void* Bits() const noexcept { return bitmap_.Pixels().data(); }

 private:
  Bitmap bitmap_;
  struct {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[256];
  } info_{};
};

// A true-colour device context that shows the upright picture, with the bitmap's palette selected. Drawing
// reaches the bitmap only through Commit, so giving up half way leaves it untouched.
class BitmapDC : Pinned {
 public:
  explicit BitmapDC(const Bitmap& bitmap);

  // Null for an empty or undrawable bitmap, and when Windows lacks the memory.
  HDC get() const noexcept { return pixels_ ? dc_.get() : nullptr; }
  explicit operator bool() const noexcept { return pixels_ != nullptr; }

  // Writes the pixels that were drawn on into the bitmap this was made from, opaque and in its nearest
  // colours. All others keep their bytes.
  void Commit(Bitmap& bitmap) const;

 private:
  // Declared before the context, so that they are no longer selected when they are deleted.
  GdiBitmap surface_;
  Palette palette_;
  MemoryDC dc_;
  uint32_t* pixels_ = nullptr;
  SIZE size_{};
};

}  // namespace zkann
