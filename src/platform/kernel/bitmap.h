// A raster picture as a value: small, cheap to copy, and sharing its pixels with its copies until one
// changes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"
#include "zkann/imaging.h"

namespace zkann {

// How the pixels are stored. The fields hold what files hold, so they are plain numbers.
struct BitmapFormat {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;
  uint32_t Order = ANN_ORDER_BGR;
  // A value that names no perspective (old files have 0) is kept, and shown as ANN_VIEW_TOP_LEFT.
  uint32_t ViewPerspective = ANN_VIEW_TOP_LEFT;

  bool operator==(const BitmapFormat&) const = default;
};

// The bytes of all rows, each padded to 4 bytes; nothing for a format that no bitmap can have. Compare it
// with the data at hand before allocating what a file asks for.
std::optional<size_t> BitmapByteCount(const BitmapFormat& format) noexcept;

// Coordinates are either "stored" (column and row of the pixel data) or "upright" (as the picture is shown,
// with y downwards); they differ by the view perspective.
//
// A colour is an RGB value or PALETTEINDEX(i). Whatever changes a bitmap may throw std::bad_alloc, and then
// leaves it as it was.
class Bitmap {
 public:
  Bitmap() = default;

  // All bytes zero. A palette that is too short is padded with black; without one, a bitmap of up to 8 bits
  // gets a ramp from black to white. ANN_ERR_INVALID_PARAMETER for an impossible size, depth or order,
  // ANN_ERR_NO_MEMORY for more than 2 GB; `bitmap` then stays as it was.
  static Status Allocate(const BitmapFormat& format, std::span<const RGBQUAD> palette, Bitmap& bitmap);

  bool empty() const noexcept { return !data_; }
  // Whether one is an unchanged copy of the other; it does not compare pixels.
  bool IsCopyOf(const Bitmap& other) const noexcept { return data_ == other.data_; }

  // An empty bitmap has no size, depth, palette or pixels.
  const BitmapFormat& Format() const noexcept;
  int Width() const noexcept { return Format().Width; }
  int Height() const noexcept { return Format().Height; }
  int BitsPerPixel() const noexcept { return Format().BitsPerPixel; }
  uint32_t Order() const noexcept { return Format().Order; }
  uint32_t ViewPerspective() const noexcept { return Format().ViewPerspective; }
  size_t BytesPerLine() const noexcept;
  SIZE UprightSize() const noexcept;
  // Dots per inch along the upright axes; 0 when unknown.
  SIZE Resolution() const noexcept;
  // The palette: 2^bits entries up to 8 bits per pixel, none above.
  std::span<const RGBQUAD> Colors() const noexcept;

  // All stored rows, row 0 first.
  ByteView Pixels() const noexcept;
  ByteView Row(int row) const noexcept { return Pixels().subspan(row * BytesPerLine(), BytesPerLine()); }
  // For writing; to be dropped before the bitmap is next copied.
  std::span<uint8_t> MutablePixels();
  std::span<uint8_t> MutableRow(int row) {
    return MutablePixels().subspan(row * BytesPerLine(), BytesPerLine());
  }

  // The RGB colour at a stored position; CLR_INVALID outside the bitmap.
  COLORREF PixelColor(int column, int row) const noexcept;

  // The pixels that count when the bitmap is painted transparently, as a 1-bit bitmap of the same size and
  // perspective with 1 inside; empty when there is no region. It follows the picture through every transform.
  Bitmap RegionMask() const noexcept { return Bitmap{mask_}; }
  void SetRegionMask(Bitmap mask) noexcept { mask_ = std::move(mask.data_); }

  // Changes how the stored rows are read, not the rows: the picture turns. For renumbering old files' values.
  void RelabelViewPerspective(uint32_t viewPerspective);
  void SetResolution(SIZE dotsPerInch);

  // A key by which Borrow finds these pixels for as long as any bitmap has them; 0 when empty.
  uint32_t Lend() const noexcept;
  static Bitmap Borrow(uint32_t key) noexcept;

 private:
  struct Data;

  explicit Bitmap(std::shared_ptr<Data> data) noexcept : data_{std::move(data)} {}
  Data& Unshared();

  std::shared_ptr<Data> data_;
  // Apart from the pixels, so that giving a bitmap its region neither copies them nor ends a loan.
  std::shared_ptr<Data> mask_;
};

// 16-bit grey has more levels than a device context, so drawing into it would lose them.
bool KernelBitmapIsUndrawable(const Bitmap& bitmap) noexcept;
// Whether the bitmap has 32 bits and an alpha that is not zero throughout, as GDI leaves it when it is
// unused.
bool KernelBitmapUsesAlpha(const Bitmap& bitmap) noexcept;
// The palette entry nearest to a colour; 0 without a palette.
int KernelBitmapNearestIndex(const Bitmap& bitmap, COLORREF color) noexcept;
// The RGB value that a colour stands for in this bitmap: PALETTEINDEX(i) is looked up, RGB stays.
COLORREF KernelBitmapResolveColor(const Bitmap& bitmap, COLORREF color) noexcept;
// An upright rectangle, cut to the bitmap, in stored coordinates; all zero when nothing is left.
RECT KernelBitmapMapRect(const Bitmap& bitmap, const RECT& upright) noexcept;

}  // namespace zkann
