// Bitmaps to and from the forms that GDI knows.
#include "platform/kernel/bitmap_dib.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

using ChannelMasks = std::array<DWORD, 3>;

// The channel layout that BI_RGB implies at 16 and 32 bits. A BI_BITFIELDS DIB with these masks
// has the same pixels and can be copied without conversion.
constexpr ChannelMasks kPlainMasks16{0x7C00, 0x3E0, 0x1F};
constexpr ChannelMasks kPlainMasks32{0xFF0000, 0xFF00, 0xFF};
constexpr int kTenthsOfMillimetrePerInch = 254;
constexpr int kTenthsOfMillimetrePerMetre = 10000;
// A few run-length codes can claim a picture of any size.
constexpr size_t kMaxExpandedBytes = 64 << 20;
constexpr WORD kLogicalPaletteVersion = 0x300;

// A DIB taken apart. Bits is a view into the caller's bytes, which must outlive it. Masks matter
// only with BI_BITFIELDS, and Colors is empty above 8 bits.
struct DibParts {
  BITMAPINFOHEADER Header{};
  ChannelMasks Masks{};
  std::vector<RGBQUAD> Colors;
  ByteView Bits;
};

// A positive height means that the bottom row comes first, a negative one the top row. The fields
// left at zero include the compression, which is BI_RGB.
BITMAPINFOHEADER PlainHeader(int width, int signedHeight, int bitsPerPixel) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = signedHeight;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitsPerPixel);
  return header;
}

// Only a bitmap too large to convert fails, which the callers without a status treat as any lack of memory.
void RequireMemory(Status status) {
  if (Failed(status)) throw std::bad_alloc{};
}

// Works on its own copy, so the caller's bitmap keeps its form. The region goes first because a
// DIB has no place for it, and the transforms then need not carry it along.
Bitmap InDibOrder(Bitmap bitmap, uint32_t viewPerspective) {
  bitmap.SetRegionMask({});
  if (!IsIndexed(bitmap.BitsPerPixel())) {
    // A DIB has no 16-bit grey, so such a bitmap goes down to the deepest indexed form.
    const int bits = bitmap.Order() == ANN_ORDER_GRAY ? kMaxIndexedBits : bitmap.BitsPerPixel();
    RequireMemory(KernelBitmapChangeColorDepth(bitmap, bits));
  }
  RequireMemory(KernelBitmapChangeViewPerspective(bitmap, viewPerspective));
  return bitmap;
}

std::optional<DibParts> SplitDib(ByteView dib) {
  const auto header = ReadAt<BITMAPINFOHEADER>(dib, 0);
  // The older 12-byte core header is turned away by its size. INT_MIN has no positive counterpart,
  // so FormatOf could not take its absolute value.
  if (!header || header->biSize < sizeof *header || header->biHeight == INT_MIN) return std::nullopt;
  DibParts parts;
  parts.Header = *header;
  // Kept in 64 bits, because the header may claim up to 2^32 - 1 colours of 4 bytes each.
  uint64_t colorsAt = header->biSize;
  if (header->biCompression == BI_BITFIELDS) {
    // The longer headers hold the masks in the place where they follow the short one.
    parts.Masks = ReadAt<ChannelMasks>(dib, sizeof *header).value_or(ChannelMasks{});
    // After a 40-byte header the masks push the colours to offset 52. A 124-byte header already
    // contains them, and the colours stay at 124.
    colorsAt = std::max<uint64_t>(colorsAt, sizeof *header + sizeof(ChannelMasks));
  }
  const uint64_t paletteSize = IsIndexed(header->biBitCount) ? 1u << header->biBitCount : 0;
  // A count of 0 stands for the full palette. Deeper DIBs may carry a colour table too, which is
  // skipped but not kept: 24 bits with 256 colours moves the pixels on by 1024 bytes and adds no
  // entry.
  const uint64_t colorCount = header->biClrUsed != 0 ? header->biClrUsed : paletteSize;
  // The loop and the subspan below read without further checks and rely on this one.
  if (!FitsWithin(colorsAt, colorCount * sizeof(RGBQUAD), dib.size())) return std::nullopt;
  for (uint64_t i = 0; i < std::min(colorCount, paletteSize); ++i) {
    parts.Colors.push_back(*ReadAt<RGBQUAD>(dib, colorsAt + i * sizeof(RGBQUAD)));
  }
  parts.Bits = dib.subspan(static_cast<size_t>(colorsAt + colorCount * sizeof(RGBQUAD)));
  return parts;
}

// Order and perspective take their defaults, BGR and top left, so whoever fills such a bitmap must
// bring the rows into top-down order.
BitmapFormat FormatOf(const BITMAPINFOHEADER& header) {
  return {header.biWidth, std::abs(header.biHeight), header.biBitCount};
}

bool HasPlainPixels(const DibParts& parts) {
  if (parts.Header.biCompression != BI_BITFIELDS) return parts.Header.biCompression == BI_RGB;
  // Only 16 and 32 bits get here, as HoldsItsPixels refuses masks at other depths.
  return parts.Masks == (parts.Header.biBitCount == 16 ? kPlainMasks16 : kPlainMasks32);
}

Status CopyPlainPixels(const DibParts& parts, Bitmap& bitmap) {
  if (const Status status = Bitmap::Allocate(FormatOf(parts.Header), parts.Colors, bitmap); Failed(status)) {
    return status;
  }
  const size_t stride = bitmap.BytesPerLine();
  for (int row = 0; row < bitmap.Height(); ++row) {
    // Rows stored bottom first are turned over: with a height of 3, row 0 comes from DIB row 2.
    // Both sides pad rows to 4 bytes, so one stride serves for both.
    const int dibRow = parts.Header.biHeight < 0 ? row : bitmap.Height() - 1 - row;
    std::memcpy(bitmap.MutableRow(row).data(), &parts.Bits[dibRow * stride], stride);
  }
  return ANN_SUCCESS;
}

// The header is cut to its short form so that the table follows it directly, whatever length the
// source had. A colour count of 0 then promises a full palette, which ColorBytes supplies.
Bytes InfoBytes(BITMAPINFOHEADER header, ByteView table) {
  header.biSize = sizeof header;
  header.biClrUsed = 0;
  Bytes info;
  Append(info, BytesOf(header));
  Append(info, table);
  return info;
}

ByteView ColorBytes(const Bitmap& bitmap) {
  return {reinterpret_cast<const uint8_t*>(bitmap.Colors().data()), bitmap.Colors().size_bytes()};
}

// Run lengths and unusual channel masks are left to GDI.
Status ExpandPixels(DibParts parts, Bitmap& bitmap) {
  const bool masked = parts.Header.biCompression == BI_BITFIELDS;
  BitmapFormat format = FormatOf(parts.Header);
  // Masked pixels are expanded to 24 bits, which have room for 8 bits of each channel; an alpha
  // channel is not carried over.
  if (masked) format.BitsPerPixel = 24;
  if (const Status status = Bitmap::Allocate(format, parts.Colors, bitmap); Failed(status)) return status;

  // GDI is told how many bytes are really at hand, not what the file claims.
  parts.Header.biSizeImage = static_cast<DWORD>(std::min<size_t>(parts.Bits.size(), INT_MAX));
  const Bytes source = InfoBytes(parts.Header, masked ? BytesOf(parts.Masks) : ColorBytes(bitmap));
  const DibView target{bitmap};
  void* pixels = nullptr;
  // The bitmap just allocated is upright, so its DibView describes a top-down surface with the
  // same rows and stride, and the result can be copied over in one piece.
  const GdiBitmap surface{CreateDIBSection(nullptr, target.Info(), DIB_RGB_COLORS, &pixels, nullptr, 0)};
  if (!surface) return ANN_ERR_NO_MEMORY;
  if (SetDIBits(nullptr, surface.get(), 0, format.Height, parts.Bits.data(),
                reinterpret_cast<const BITMAPINFO*>(source.data()), DIB_RGB_COLORS) <= 0) {
    return ANN_ERR_FILE_FORMAT;
  }
  // GDI may still hold drawing calls in its batch, so it must finish them before the surface is
  // read directly.
  GdiFlush();
  std::memcpy(bitmap.MutablePixels().data(), pixels, bitmap.Pixels().size());
  return ANN_SUCCESS;
}

// Runs before anything is allocated, and CopyPlainPixels relies on it when it reads rows
// unchecked. For run lengths the data says nothing about the size of the picture, so that is
// limited instead: 8192 by 8192 pixels of 8 bits are exactly 64 MB and still pass.
bool HoldsItsPixels(const DibParts& parts) {
  const std::optional<size_t> byteCount = BitmapByteCount(FormatOf(parts.Header));
  if (!byteCount) return false;
  const int bits = parts.Header.biBitCount;
  switch (parts.Header.biCompression) {
    case BI_RGB: return *byteCount <= parts.Bits.size();
    case BI_BITFIELDS: return (bits == 16 || bits == 32) && *byteCount <= parts.Bits.size();
    case BI_RLE4:
    case BI_RLE8:
      return bits == (parts.Header.biCompression == BI_RLE4 ? 4 : 8) && *byteCount <= kMaxExpandedBytes &&
             parts.Header.biSizeImage <= parts.Bits.size();
    default: return false;
  }
}

LONG PerInch(LONG perMetre) {
  // 11811 per metre gives 299.9994 and is rounded to 300. MulDiv returns -1 on overflow, which
  // becomes 0, like a negative input, and so counts as unknown.
  return std::max(0, MulDiv(perMetre, kTenthsOfMillimetrePerInch, kTenthsOfMillimetrePerMetre));
}

LONG PerMetre(LONG perInch) {
  return std::max(0, MulDiv(perInch, kTenthsOfMillimetrePerMetre, kTenthsOfMillimetrePerInch));
}

// GDI's pens and brushes clear the top byte, so a pixel shows that it was drawn on even if its colour stayed.
// A black redaction must not spare black text that only the alpha channel tells from its ground.
uint32_t UntouchedPixel(COLORREF color) { return SwapRedAndBlue(color) | kOpaque; }

// Most images that annotations are burnt into are 24 or 32 bits a pixel, stored upright or upside down. A row
// at a time, their pixels cross to and from the drawing surface in a fraction of the time that the general
// way through colours takes, with the same values.
class PlainRows {
 public:
  // Gives nothing for bitmaps that need the general way: other depths, grey, and perspectives that
  // do not keep a row's pixels together.
  static std::optional<PlainRows> Of(const Bitmap& bitmap) {
    const int bits = bitmap.BitsPerPixel();
    if ((bits != 24 && bits != 32) || bitmap.Order() == ANN_ORDER_GRAY) return std::nullopt;
    const Orientation orientation{bitmap.Format()};
    if (!orientation.KeepsRowsWhole()) return std::nullopt;
    return PlainRows{bitmap, orientation};
  }

  // Where the upright row `y` starts among the stored pixels.
  size_t RowOffset(int y) const noexcept { return orientation_.ToStored(0, y).y * stride_; }
  size_t BytesPerPixel() const noexcept { return bytesPerPixel_; }

  // The DIB pixel of the colour that a stored pixel stands for, as UntouchedPixel gives it.
  uint32_t Untouched(const uint8_t* pixel) const noexcept {
    // Reads three bytes only, so it suits both depths and leaves out a stored alpha. The BGR bytes
    // 10, 20, 30 (hex) give 302010, already in the order of a DIB pixel.
    const uint32_t value = pixel[0] | pixel[1] << 8 | pixel[2] << 16;
    return (bgr_ ? value : SwapRedAndBlue(value)) | kOpaque;
  }

  // Stores a drawn DIB pixel as the opaque value of its colour, alpha then cut to `kept`.
  void Store(uint8_t* pixel, uint32_t drawn, uint32_t kept) const noexcept {
    // At 24 bits the copy below takes only the three low bytes, so the top byte set here, and
    // `kept`, matter only at 32 bits.
    const uint32_t value = (((bgr_ ? drawn : SwapRedAndBlue(drawn)) & kRgbBits) | kOpaque) & kept;
    std::memcpy(pixel, &value, bytesPerPixel_);
  }

 private:
  PlainRows(const Bitmap& bitmap, Orientation orientation)
      : orientation_{orientation},
        stride_{bitmap.BytesPerLine()},
        bytesPerPixel_{static_cast<size_t>(bitmap.BitsPerPixel() / 8)},
        bgr_{bitmap.Order() == ANN_ORDER_BGR} {}

  Orientation orientation_;
  size_t stride_;
  size_t bytesPerPixel_;
  bool bgr_;
};

}  // namespace

Status KernelBitmapFromDib(ByteView dib, Bitmap& bitmap) {
  const std::optional<DibParts> parts = SplitDib(dib);
  // Both ways of conversion below depend on these checks. They fill a separate result, so a
  // failure leaves the caller's bitmap as it was.
  if (!parts || !HoldsItsPixels(*parts)) return ANN_ERR_FILE_FORMAT;
  Bitmap result;
  const Status status =
      HasPlainPixels(*parts) ? CopyPlainPixels(*parts, result) : ExpandPixels(*parts, result);
  if (Failed(status)) return status;
  result.SetResolution({PerInch(parts->Header.biXPelsPerMeter), PerInch(parts->Header.biYPelsPerMeter)});
  bitmap = std::move(result);
  return ANN_SUCCESS;
}

Bytes KernelBitmapToDib(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  // With the bottom row stored first, the height in the header is positive, the form that DIB
  // readers most widely accept.
  const Bitmap plain = InDibOrder(bitmap, ANN_VIEW_BOTTOM_LEFT);
  BITMAPINFOHEADER header = PlainHeader(plain.Width(), plain.Height(), plain.BitsPerPixel());
  header.biSizeImage = static_cast<DWORD>(plain.Pixels().size());
  header.biXPelsPerMeter = PerMetre(plain.Resolution().cx);
  header.biYPelsPerMeter = PerMetre(plain.Resolution().cy);
  Bytes dib = InfoBytes(header, ColorBytes(plain));
  Append(dib, plain.Pixels());
  return dib;
}

Bitmap KernelBitmapFromResource(HMODULE module, int id) {
  Bitmap bitmap;
  // A bitmap resource is a bitmap file without its file header, which is just what
  // KernelBitmapFromDib reads.
  Ignore(KernelBitmapFromDib(ResourceBytes(module, id, RT_BITMAP), bitmap), "an empty bitmap is the failure");
  return bitmap;
}

Palette KernelBitmapCreatePalette(const Bitmap& bitmap) {
  const std::span<const RGBQUAD> colors = bitmap.Colors();
  if (colors.empty()) return {};
  // Laid out like LOGPALETTE, which declares a single entry, but with room for the 256 that 8 bits
  // can have.
  struct {
    WORD Version;
    WORD Count;
    PALETTEENTRY Entries[1 << kMaxIndexedBits];
  } palette{kLogicalPaletteVersion, static_cast<WORD>(colors.size()), {}};
  // Copied by field, since RGBQUAD starts with blue and PALETTEENTRY with red.
  std::ranges::transform(colors, palette.Entries, [](RGBQUAD color) {
    return PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
  });
  return Palette{CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette))};
}

DibView::DibView(Bitmap bitmap) {
  if (bitmap.empty()) return;
  // An upright bitmap keeps its rows and gets a negative height; any other perspective is brought
  // into the bottom-up form.
  const bool topDown = Orientation{bitmap.Format()}.IsUpright();
  bitmap_ = InDibOrder(std::move(bitmap), topDown ? ANN_VIEW_TOP_LEFT : ANN_VIEW_BOTTOM_LEFT);
  info_.Header =
      PlainHeader(bitmap_.Width(), topDown ? -bitmap_.Height() : bitmap_.Height(), bitmap_.BitsPerPixel());
  // Zeros would mean the same, but Wine then records the bitmap into a metafile without pixels or palette.
  info_.Header.biSizeImage = static_cast<DWORD>(bitmap_.Pixels().size());
  info_.Header.biClrUsed = static_cast<DWORD>(bitmap_.Colors().size());
  std::ranges::copy(bitmap_.Colors(), info_.Colors);
}

BitmapDC::BitmapDC(const Bitmap& bitmap) {
  const SIZE size = bitmap.UprightSize();
  // The surface has 32 bits a pixel whatever the bitmap has, so its size is checked separately:
  // 100000 by 100000 pixels of 1 bit take 1.25 GB, but their surface would take 40 GB. An empty
  // bitmap fails here as well.
  if (KernelBitmapIsUndrawable(bitmap) || !BitmapByteCount({size.cx, size.cy, 32})) return;
  // The negative height puts the top row first, so the upright pixel (x, y) is at y * width + x.
  const BITMAPINFO info{PlainHeader(size.cx, -size.cy, 32), {}};
  void* pixels = nullptr;
  surface_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  palette_ = KernelBitmapCreatePalette(bitmap);
  dc_.reset(CreateCompatibleDC(nullptr));
  if (!surface_ || !dc_ || !SelectObject(dc_.get(), surface_.get())) return;
  // With the bitmap's own palette selected, PALETTEINDEX colours used in drawing mean its entries.
  if (palette_) SelectPalette(dc_.get(), palette_.get(), TRUE);

  // Set only once surface and device context are ready, so the early returns above leave both
  // members untouched.
  pixels_ = static_cast<uint32_t*>(pixels);
  size_ = size;
  uint32_t* next = pixels_;
  if (const std::optional<PlainRows> rows = PlainRows::Of(bitmap)) {
    for (int y = 0; y < size.cy; ++y) {
      const uint8_t* pixel = bitmap.Pixels().data() + rows->RowOffset(y);
      for (int x = 0; x < size.cx; ++x, pixel += rows->BytesPerPixel()) *next++ = rows->Untouched(pixel);
    }
    return;
  }
  const PixelReader source{bitmap};
  const ColorDecoder colorOf{bitmap};
  // `next` just counts on, which fits only if the points come row by row from the left, as the
  // surface stores them.
  ForEachPoint(RectOfSize(size), [&](int x, int y) { *next++ = UntouchedPixel(colorOf(source.Get(x, y))); });
}

// Expects the bitmap whose pixels the constructor read, because a pixel counts as drawn on only if
// it differs from what they gave. Whether alpha is in use is settled before the first write, which
// could change the answer.
void BitmapDC::Commit(Bitmap& bitmap) const {
  GdiFlush();
  const PixelWriter target{bitmap};
  const ColorDecoder colorOf{bitmap};
  ColorEncoder valueOf{bitmap};
  // One opaque pixel would turn an unused alpha channel into a transparent picture.
  const uint32_t kept = KernelBitmapUsesAlpha(bitmap) ? UINT32_MAX : ~kOpaque;
  const RECT drawnPart = CutToBitmap(bitmap, RectOfSize(size_));
  if (const std::optional<PlainRows> rows = PlainRows::Of(bitmap)) {
    // Taken once, before the loop, as this is where shared pixels are detached. The offsets in
    // `rows` depend only on the format and stay valid.
    uint8_t* const stored = bitmap.MutablePixels().data();
    for (int y = drawnPart.top; y < drawnPart.bottom; ++y) {
      uint8_t* pixel = stored + rows->RowOffset(y) + drawnPart.left * rows->BytesPerPixel();
      const uint32_t* drawn = pixels_ + static_cast<size_t>(y) * size_.cx;
      for (int x = drawnPart.left; x < drawnPart.right; ++x, pixel += rows->BytesPerPixel()) {
        // An untouched pixel is not written, so it keeps its alpha, which the comparison ignores.
        if (drawn[x] != rows->Untouched(pixel)) rows->Store(pixel, drawn[x], kept);
      }
    }
    return;
  }
  ForEachPoint(drawnPart, [&](int x, int y) {
    const uint32_t drawn = pixels_[static_cast<size_t>(y) * size_.cx + x];
    // Skipping untouched pixels also keeps their exact index, where encoding the colour again
    // could pick another entry of the same colour.
    if (drawn == UntouchedPixel(colorOf(target.Get(x, y)))) return;
    // The top byte is removed before encoding, so that the value is a plain RGB colour.
    target.Set(x, y, valueOf(SwapRedAndBlue(drawn) & kRgbBits) & kept);
  });
}

}  // namespace zkann
