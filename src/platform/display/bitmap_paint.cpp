// Paints bitmaps. Regions are applied with raster operations, which unlike clipping survive in either kind of
// metafile and under any transform.
#include "platform/display/bitmap_paint.h"

#include <cstdlib>

#include "platform/kernel/bitmap_dib.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

constexpr COLORREF kBlackPixel = RGB(0, 0, 0);
constexpr COLORREF kWhitePixel = RGB(255, 255, 255);

Status Stretch(HDC dc, const Bitmap& bitmap, const RECT& to, DWORD rasterOperation) {
  const DibView dib{bitmap};
  const SIZE size = bitmap.UprightSize();
  // Cleared so that an error left by an earlier call is not taken for one of StretchDIBits.
  SetLastError(ERROR_SUCCESS);
  const int lines = StretchDIBits(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, 0, 0, size.cx,
                                  size.cy, dib.Bits(), dib.Info(), DIB_RGB_COLORS, rasterOperation);
  // No lines is also the answer when everything is clipped away.
  return lines == 0 && GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? ANN_ERR_NO_MEMORY : ANN_SUCCESS;
}

// A true-colour picture that shows `bitmap` inside its region and `outside` elsewhere.
Status Matted(const Bitmap& bitmap, COLORREF outside, Bitmap& matted) {
  const SIZE size = bitmap.UprightSize();
  const Status status =
      Bitmap::Allocate({size.cx, size.cy, 24, ANN_ORDER_BGR, ANN_VIEW_BOTTOM_LEFT}, {}, matted);
  if (Failed(status)) return status;
  const Bitmap mask = bitmap.RegionMask();
  const PixelReader inside{mask};
  const PixelReader from{bitmap};
  const ColorDecoder colorOf{bitmap};
  const PixelWriter to{matted};
  // COLORREF keeps red in its low byte, while the BGR picture has blue there, hence the swap:
  // 0x0000FF becomes 0xFF0000.
  ForEachPoint(RectOfSize(size), [&](int x, int y) {
    to.Set(x, y, SwapRedAndBlue(inside.Get(x, y) ? colorOf(from.Get(x, y)) : outside));
  });
  return ANN_SUCCESS;
}

// The source colour under which a raster operation leaves the destination alone, if it has one.
std::optional<COLORREF> NeutralSource(DWORD rasterOperation) {
  // Bit by bit, d AND 1 and d XNOR 1 give d, as do d XOR 0 and d OR 0. White is all ones, black
  // all zeros.
  switch (rasterOperation) {
    case SRCAND:
    case kSourceXnor: return kWhitePixel;
    case SRCINVERT:
    case SRCPAINT: return kBlackPixel;
    default: return std::nullopt;
  }
}

// White outside the region and black inside.
Status Stencil(const Bitmap& mask, Bitmap& stencil) {
  // The order matters: a mask bit of 0, outside, picks white and a 1, inside, picks black, so the
  // mask's bits serve unchanged.
  constexpr RGBQUAD kColors[] = {EntryOfColor(kWhitePixel), EntryOfColor(kBlackPixel)};
  const Status status = Bitmap::Allocate(mask.Format(), kColors, stencil);
  // The bits are laid out in the mask's own view, so they are copied first and the view is changed
  // afterwards.
  if (!Failed(status)) std::ranges::copy(mask.Pixels(), stencil.MutablePixels().begin());
  return Failed(status) ? status : KernelBitmapChangeViewPerspective(stencil, ANN_VIEW_BOTTOM_LEFT);
}

Status StretchInsideRegion(HDC dc, const Bitmap& bitmap, const RECT& to, DWORD rasterOperation) {
  const std::optional<COLORREF> neutral = NeutralSource(rasterOperation);
  if (!neutral && rasterOperation != SRCCOPY) return ANN_ERR_INVALID_PARAMETER;
  Bitmap matted;
  Status status = Matted(bitmap, neutral.value_or(kBlackPixel), matted);
  if (Failed(status)) return status;
  // Outside the region the matted picture already leaves the destination alone, so one pass is
  // enough.
  if (neutral) return Stretch(dc, matted, to, rasterOperation);

  Bitmap stencil;
  status = Stencil(bitmap.RegionMask(), stencil);
  // SRCCOPY has no neutral colour and takes two passes. Inside, AND with black clears the
  // destination and OR puts the picture there; outside, AND with white and OR with black both keep
  // it.
  if (!Failed(status)) status = Stretch(dc, stencil, to, SRCAND);
  return Failed(status) ? status : Stretch(dc, matted, to, SRCPAINT);
}

bool FitsGdi(const RECT& rect) {
  // Measured in 64 bits, since Stretch subtracts in LONG. From -2000000000 to 2000000000 is
  // 4000000000, above INT32_MAX, and is refused.
  return std::abs(int64_t{rect.right} - rect.left) <= INT32_MAX &&
         std::abs(int64_t{rect.bottom} - rect.top) <= INT32_MAX;
}

// Dropping pixels would make the thin lines of a reduced scan vanish.
bool IsReduced(HDC dc, const Bitmap& bitmap, const RECT& destination) {
  POINT corners[] = {{destination.left, destination.top}, {destination.right, destination.bottom}};
  const SIZE size = bitmap.UprightSize();
  // Compared in device pixels, and both sides must shrink: 2000 x 1000 painted on 500 x 1000 does
  // not count as reduced.
  return LPtoDP(dc, corners, 2) && std::abs(int64_t{corners[1].x} - corners[0].x) < size.cx &&
         std::abs(int64_t{corners[1].y} - corners[0].y) < size.cy;
}

Status AllocateMask(const Bitmap& bitmap, Bitmap& mask) {
  return Bitmap::Allocate({bitmap.Width(), bitmap.Height(), 1, ANN_ORDER_BGR, bitmap.ViewPerspective()}, {},
                          mask);
}

}  // namespace

Status DisplayPaintBitmap(HDC dc, const Bitmap& bitmap, const RECT* source, const RECT& destination,
                          const RECT* clip, DWORD rasterOperation) {
  // Works on a copy, so the caller's bitmap keeps its region.
  Bitmap whole = bitmap;
  whole.SetRegionMask({});
  return DisplayPaintBitmapRegion(dc, whole, source, destination, clip, rasterOperation);
}

Status DisplayPaintBitmapRegion(HDC dc, const Bitmap& bitmap, const RECT* source, const RECT& destination,
                                const RECT* clip, DWORD rasterOperation) {
  if (GetObjectType(dc) == 0 || bitmap.empty() || !FitsGdi(destination)) return ANN_ERR_INVALID_PARAMETER;
  Bitmap part = bitmap;
  if (source) {
    const Status status = KernelBitmapCopyRect(bitmap, KernelBitmapMapRect(bitmap, *source), part);
    if (Failed(status)) return status;
  }

  // The order of these three declarations matters: they are destroyed in reverse, so the palette
  // outlives its selection into the context.
  const Palette palette = DisplayCreatePaintPalette(dc, part);
  const SavedDC saved{dc};
  const SelectedPalette realized{dc, palette.get()};
  if (clip) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
  const bool masked = DisplayBitmapHasRegion(part);
  // HALFTONE averages neighbouring pixels. With a region that would mix the matte colour into the
  // edges, and the stencil and the picture would no longer meet exactly.
  const bool smooth = !masked && rasterOperation == SRCCOPY && IsReduced(dc, part, destination);
  SetStretchBltMode(dc, smooth ? HALFTONE : COLORONCOLOR);
  return masked ? StretchInsideRegion(dc, part, destination, rasterOperation)
                : Stretch(dc, part, destination, rasterOperation);
}

Palette DisplayCreatePaintPalette(HDC dc, const Bitmap& bitmap) {
  if (bitmap.empty() || !(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) return {};
  return bitmap.Colors().empty() ? Palette{CreateHalftonePalette(dc)} : KernelBitmapCreatePalette(bitmap);
}

void DisplayBitmapRegionFromColor(Bitmap& bitmap, COLORREF transparent) {
  Bitmap mask;
  // When no mask can be allocated, the bitmap keeps the region it had.
  if (Failed(AllocateMask(bitmap, mask))) return;
  const ColorDecoder colorOf{bitmap};
  // A palette has the colour or has not; a true-colour bitmap holds it as closely as its depth allows.
  const COLORREF key = bitmap.Colors().empty() ? colorOf(ColorEncoder{bitmap}(transparent))
                                               : KernelBitmapResolveColor(bitmap, transparent);
  const PixelReader from{bitmap};
  const PixelWriter to{mask};
  // A 1 in the mask means inside, so each pixel that differs from the key belongs to the region.
  ForEachPoint(RectOfSize(bitmap.UprightSize()),
               [&](int x, int y) { to.Set(x, y, colorOf(from.Get(x, y)) != key); });
  bitmap.SetRegionMask(std::move(mask));
}

void DisplayBitmapRectRegion(Bitmap& bitmap) {
  Bitmap mask;
  if (Failed(AllocateMask(bitmap, mask))) return;
  // Index 1 sets every bit of the mask, which puts the whole bitmap inside.
  Ignore(KernelBitmapFill(mask, PALETTEINDEX(1)), "only an empty bitmap fails, and the mask is allocated");
  bitmap.SetRegionMask(std::move(mask));
}

uint64_t DisplayRegionArea(HRGN region) {
  // The first call only asks for the size; it is 0 for an invalid region, whose area is then 0.
  Bytes data(GetRegionData(region, 0, nullptr));
  if (data.empty() ||
      !GetRegionData(region, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()))) {
    return 0;
  }
  uint64_t area = 0;
  // The rectangles follow the header and do not overlap, so their areas add up: 10 x 10 and 5 x 4
  // give 120. The loop ends when ReadAt has no whole RECT left to give.
  for (size_t at = sizeof(RGNDATAHEADER); const auto rect = ReadAt<RECT>(data, at); at += sizeof(RECT)) {
    area += static_cast<uint64_t>(int64_t{rect->right} - rect->left) * (int64_t{rect->bottom} - rect->top);
  }
  return area;
}

}  // namespace zkann
