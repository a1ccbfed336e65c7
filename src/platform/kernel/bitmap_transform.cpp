// Operations that move or convert the pixels of a bitmap.
#include "platform/kernel/bitmap_transform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

// Most operations here build a second bitmap and move it over the first only after every step has
// succeeded, so that a failure leaves the old one whole. Resizing, mirroring, turning, shearing
// and changing the perspective share Remap, which asks a callback for the source position of each
// upright target pixel. Pasting writes into the target in place, converting pixel values where the
// two formats differ, and a change of colour depth is a paste into a fresh bitmap. Copying a
// rectangle and filling work on stored rows instead.
constexpr int kQuarterTurn = 9000;
constexpr int kFullTurn = 4 * kQuarterTurn;

double Radians(int hundredthsOfDegree) { return hundredthsOfDegree * std::numbers::pi / (2 * kQuarterTurn); }

// The pixel whose cell holds the centre of cell `index`, when `from` cells are stretched over `to`.
int Sample(int64_t index, int64_t from, int64_t to) {
  // The centre of cell i lies at (i + 1/2) * from / to, written here in whole numbers. Two cells
  // stretched over four give 0, 0, 1, 1 (index 2: 5 * 2 / 8 = 1), and four shrunk to two give 1
  // and 3. An index below `to` always yields a cell below `from`.
  return static_cast<int>((2 * index + 1) * from / (2 * to));
}

Status AllocateUpright(BitmapFormat format, SIZE upright, std::span<const RGBQUAD> colors, SIZE resolution,
                       Bitmap& result) {
  // In a transposed perspective the stored rows are upright columns, so the sides swap: an upright
  // picture of 30 x 20 is stored 20 wide and 30 high.
  const bool transposed = Orientation{format}.Transposed();
  format.Width = transposed ? upright.cy : upright.cx;
  format.Height = transposed ? upright.cx : upright.cy;
  const Status status = Bitmap::Allocate(format, colors, result);
  result.SetResolution(resolution);
  return status;
}

// A new bitmap whose upright pixel (x, y) is the old one's at `origin(x, y)`, or `fill` where that lies
// outside.
template <typename Origin>
Status Remap(Bitmap& bitmap, SIZE size, uint32_t viewPerspective, uint32_t fill, Origin origin) {
  // Depth, order and palette stay those of the old bitmap, which is why raw pixel values can be
  // moved below without conversion.
  BitmapFormat format = bitmap.Format();
  format.ViewPerspective = viewPerspective;
  Bitmap result;
  const Status status = AllocateUpright(format, size, bitmap.Colors(), bitmap.Resolution(), result);
  if (Failed(status)) return status;

  const SIZE old = bitmap.UprightSize();
  const PixelReader from{bitmap};
  const PixelWriter to{result};
  ForEachPoint(RectOfSize(size), [&](int x, int y) {
    const POINT at = origin(x, y);
    // An origin may lie outside the old picture, as for the corners of a turned one. It must not
    // reach the reader then.
    const bool inside = at.x >= 0 && at.x < old.cx && at.y >= 0 && at.y < old.cy;
    to.Set(x, y, inside ? from.Get(at.x, at.y) : fill);
  });

  // The mask goes through the same `origin`, so it stays in step with the picture. Its fill is 0,
  // which KernelBitmapPasteRegion takes as outside the region.
  if (Bitmap mask = bitmap.RegionMask(); !mask.empty()) {
    if (const Status maskStatus = Remap(mask, size, viewPerspective, 0, origin); Failed(maskStatus)) {
      return maskStatus;
    }
    result.SetRegionMask(std::move(mask));
  }
  // `from` reads the old bitmap until here, and a failed mask has already returned, so this must
  // remain the last step.
  bitmap = std::move(result);
  return ANN_SUCCESS;
}

// For results whose size is calculated, and may be anything.
template <typename Origin>
Status RemapEnlarged(Bitmap& bitmap, double width, double height, COLORREF fill, Origin origin) {
  if (bitmap.empty()) return ANN_ERR_INVALID_PARAMETER;
  // Tested while still a double, because converting one beyond the range of LONG is undefined. A
  // shear by 8999 widens by about 5730 times the height, so 200,000 rows already exceed the limit
  // of 1,073,741,823.
  if (width > INT_MAX / 2 || height > INT_MAX / 2) return ANN_ERR_NO_MEMORY;
  const SIZE size{static_cast<LONG>(width), static_cast<LONG>(height)};
  return Remap(bitmap, size, bitmap.ViewPerspective(), ColorEncoder{bitmap}(fill), origin);
}

// The part of a bitmap that a rectangle of whole rows and columns covers, without its region.
Status CopyStored(const Bitmap& source, const RECT& area, Bitmap& part) {
  // `area` must lie within the source, since rows and columns are read without another check.
  // KernelBitmapCopyRect cuts it beforehand.
  BitmapFormat format = source.Format();
  format.Width = area.right - area.left;
  format.Height = area.bottom - area.top;
  if (const Status status = Bitmap::Allocate(format, source.Colors(), part); Failed(status)) return status;
  part.SetResolution(source.Resolution());
  for (int row = 0; row < format.Height; ++row) {
    const uint8_t* from = source.Row(area.top + row).data();
    uint8_t* to = part.MutableRow(row).data();
    for (int column = 0; column < format.Width; ++column) {
      // Pixels are moved singly because those of less than 8 bits share bytes: an area that starts
      // at column 3 of a 1-bit row has to be shifted to begin at column 0.
      WritePixel(to, column, format.BitsPerPixel, ReadPixel(from, area.left + column, format.BitsPerPixel));
    }
  }
  return ANN_SUCCESS;
}

// The picture's colours; empty when there are more than `limit`.
std::vector<RGBQUAD> OwnColors(const Bitmap& bitmap, size_t limit) {
  std::vector<COLORREF> colors;
  const PixelReader pixels{bitmap};
  const ColorDecoder colorOf{bitmap};
  ForEachPoint(RectOfSize(bitmap.UprightSize()), [&](int x, int y) {
    // Once the limit is passed the rest of the picture is skipped, so the sorted list never holds
    // more than `limit` + 1 colours.
    if (colors.size() > limit) return;
    const COLORREF color = colorOf(pixels.Get(x, y));
    const auto place = std::ranges::lower_bound(colors, color);
    if (place == colors.end() || *place != color) colors.insert(place, color);
  });
  // An empty list stands for too many colours: with a limit of 16, the 17th distinct colour sends
  // PaletteForDepth to the fixed grid.
  std::vector<RGBQUAD> entries(colors.size() > limit ? 0 : colors.size());
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = EntryOfColor(colors[i]);
  return entries;
}

// An even grid through the colour cube, with the most steps for green, to which the eye is keenest.
std::vector<RGBQUAD> FixedColors(int bitsPerPixel) {
  const int sideSteps = bitsPerPixel == kMaxIndexedBits ? 6 : 2;
  // Whole division keeps the grid within the palette: 8 bits give 6 * 6 * 7 = 252 colours, and 4
  // bits give 2 * 2 * 4 = 16.
  const int greenSteps = (1 << bitsPerPixel) / (sideSteps * sideSteps);
  const auto level = [](int step, int steps) {
    return static_cast<BYTE>(step % steps * UCHAR_MAX / (steps - 1));
  };
  std::vector<RGBQUAD> entries;
  for (int i = 0; i < sideSteps * sideSteps * greenSteps; ++i) {
    // Blue changes fastest, then red, then green, in RGBQUAD's order of blue, green, red. At 8
    // bits, entry 100 has blue step 4 of 0 to 5 (204), green step 2 of 0 to 6 (85) and red step 4
    // (204).
    entries.push_back({level(i, sideSteps), level(i / (sideSteps * sideSteps), greenSteps),
                       level(i / sideSteps, sideSteps), 0});
  }
  return entries;
}

std::vector<RGBQUAD> PaletteForDepth(const Bitmap& bitmap, int bitsPerPixel) {
  if (bitsPerPixel != 4 && bitsPerPixel != kMaxIndexedBits) return {};
  std::vector<RGBQUAD> own = OwnColors(bitmap, size_t{1} << bitsPerPixel);
  return own.empty() ? FixedColors(bitsPerPixel) : own;
}

// True when an equal pixel value means an equal colour in both bitmaps. Indexed pixels do not
// depend on the colour order, but their palettes must agree entry by entry: the same colours in
// another sequence would give an index another meaning.
bool HaveSameValues(const Bitmap& a, const Bitmap& b) {
  return a.BitsPerPixel() == b.BitsPerPixel() && (IsIndexed(a.BitsPerPixel()) || a.Order() == b.Order()) &&
         std::ranges::equal(a.Colors(), b.Colors(), {}, ColorOfEntry, ColorOfEntry);
}

// Gives the pixel values of one bitmap as those of another: the same ones where they can be.
class ValueConverter {
 public:
  ValueConverter(const Bitmap& from, const Bitmap& to)
      : colorOf_{from},
        valueOf_{to},
        same_{HaveSameValues(from, to)},
        keptAlpha_{from.BitsPerPixel() == 32 && to.BitsPerPixel() == 32} {}

  uint32_t operator()(uint32_t value) {
    // Going through a colour could pick another index where a palette holds one colour twice, so
    // matching formats bypass it.
    if (same_) return value;
    const uint32_t converted = valueOf_(colorOf_(value));
    // A COLORREF has no room for alpha, so between 32-bit bitmaps the bits under kOpaque are taken
    // from the original value.
    return keptAlpha_ ? (converted & ~kOpaque) | (value & kOpaque) : converted;
  }

 private:
  ColorDecoder colorOf_;
  ColorEncoder valueOf_;
  bool same_;
  bool keptAlpha_;
};

// `takes` says whether the picture's pixel at an upright position is to be pasted.
template <typename Takes>
Status Paste(Bitmap& bitmap, const Bitmap& picture, const RECT& destination, const RECT* clip, Takes takes) {
  if (bitmap.empty() || picture.empty()) return ANN_ERR_INVALID_PARAMETER;
  RECT area = CutToBitmap(bitmap, destination);
  if (clip) IntersectRect(&area, &area, clip);

  const SIZE size = picture.UprightSize();
  // In 64 bits, since a destination may reach far beyond the bitmap: from -2,000,000,000 to
  // 2,000,000,000 its width does not fit a LONG.
  const int64_t width = int64_t{destination.right} - destination.left;
  const int64_t height = int64_t{destination.bottom} - destination.top;
  const bool stretched = width != size.cx || height != size.cy;
  const PixelWriter to{bitmap};
  const PixelReader from{picture};
  ValueConverter convert{picture, bitmap};
  ForEachPoint(area, [&](int x, int y) {
    // Measured from the whole destination, not from the cut area, so that clipping shows a part of
    // the same stretch. With 10 columns stretched over -5 to 15, x = 0 is offset 5 and reads
    // column 11 * 10 / 40 = 2.
    const int64_t right = int64_t{x} - destination.left;
    const int64_t down = int64_t{y} - destination.top;
    const int column = stretched ? Sample(right, size.cx, width) : static_cast<int>(right);
    const int row = stretched ? Sample(down, size.cy, height) : static_cast<int>(down);
    if (takes(column, row)) to.Set(x, y, convert(from.Get(column, row)));
  });
  return ANN_SUCCESS;
}

}  // namespace

Status KernelBitmapCopyRect(const Bitmap& source, const RECT& stored, Bitmap& part) {
  const RECT whole{0, 0, source.Width(), source.Height()};
  RECT area;
  // IntersectRect answers false when nothing overlaps, which also covers an empty source.
  if (!IntersectRect(&area, &whole, &stored)) return ANN_ERR_INVALID_PARAMETER;
  Bitmap result;
  Bitmap mask = source.RegionMask();
  Status status = CopyStored(source, area, result);
  // The mask is cut by the same stored rectangle, so it has to share the picture's stored layout.
  if (!Failed(status) && !mask.empty()) status = CopyStored(source.RegionMask(), area, mask);
  if (Failed(status)) return status;
  result.SetRegionMask(std::move(mask));
  part = std::move(result);
  return ANN_SUCCESS;
}

Status KernelBitmapResize(Bitmap& bitmap, SIZE size) {
  const SIZE old = bitmap.UprightSize();
  // An empty bitmap is kept out of this shortcut, or a resize of nothing to 0 x 0 would count as a
  // success.
  if (!bitmap.empty() && size.cx == old.cx && size.cy == old.cy) return ANN_SUCCESS;
  return Remap(bitmap, size, bitmap.ViewPerspective(), 0, [=](int x, int y) {
    return POINT{Sample(x, old.cx, size.cx), Sample(y, old.cy, size.cy)};
  });
}

// Mirrors upright rows, so the visible result is the same in whichever perspective the bitmap is
// stored.
Status KernelBitmapFlip(Bitmap& bitmap) {
  const SIZE size = bitmap.UprightSize();
  return Remap(bitmap, size, bitmap.ViewPerspective(), 0, [=](int x, int y) {
    return POINT{x, size.cy - 1 - y};
  });
}

Status KernelBitmapReverse(Bitmap& bitmap) {
  const SIZE size = bitmap.UprightSize();
  return Remap(bitmap, size, bitmap.ViewPerspective(), 0, [=](int x, int y) {
    return POINT{size.cx - 1 - x, y};
  });
}

Status KernelBitmapRotate(Bitmap& bitmap, int angle, COLORREF fill) {
  const SIZE old = bitmap.UprightSize();
  const double sine = std::sin(Radians(angle % kFullTurn));
  const double cosine = std::cos(Radians(angle % kFullTurn));
  // Rounding, not the ceiling: a quarter turn, whose cosine is not quite 0, must add no row.
  const double width = std::round(old.cx * std::abs(cosine) + old.cy * std::abs(sine));
  const double height = std::round(old.cx * std::abs(sine) + old.cy * std::abs(cosine));
  return RemapEnlarged(bitmap, width, height, fill, [=](int x, int y) {
    // Turns the centre of each target pixel back around the middle of the picture. For 30 x 20
    // turned by 9000 the result is 20 x 30, and its pixel (0, 0) has right -9.5 and down -14.5,
    // which leads to (0, 19), the old bottom left corner. The halves keep quarter turns in
    // mid-cell, where a tiny error in the cosine cannot tip the floor.
    const double right = x + 0.5 - width / 2;
    const double down = y + 0.5 - height / 2;
    return POINT{static_cast<LONG>(std::floor(right * cosine + down * sine + old.cx / 2.0)),
                 static_cast<LONG>(std::floor(down * cosine - right * sine + old.cy / 2.0))};
  });
}

Status KernelBitmapShear(Bitmap& bitmap, int angle, COLORREF fill) {
  // The tangent has no bound towards a quarter turn, and beyond it would repeat the shears of
  // smaller angles.
  if (angle <= -kQuarterTurn || angle >= kQuarterTurn) return ANN_ERR_INVALID_PARAMETER;
  const SIZE old = bitmap.UprightSize();
  const double growth = std::round(std::abs(std::tan(Radians(angle))) * old.cy);
  return RemapEnlarged(bitmap, old.cx + growth, old.cy, fill, [=](int x, int y) {
    // The row that stays put is the top one for a positive angle and the bottom one otherwise, so
    // rows only ever move right, into the added columns.
    const int rowsFromFixedEdge = angle > 0 ? y : old.cy - 1 - y;
    // Each row's shift is rounded at its middle. With a growth of 4 over 8 rows, row 0 moves by 0,
    // row 3 by 2 and row 7 by 4; no shift exceeds the growth, so no pixel is lost.
    return POINT{x - static_cast<LONG>(growth * (rowsFromFixedEdge + 0.5) / old.cy + 0.5), y};
  });
}

Status KernelBitmapChangeViewPerspective(Bitmap& bitmap, uint32_t viewPerspective) {
  if (bitmap.empty() || viewPerspective < ANN_VIEW_TOP_LEFT || viewPerspective > ANN_VIEW_LEFT_BOTTOM) {
    return ANN_ERR_INVALID_PARAMETER;
  }
  if (viewPerspective == bitmap.ViewPerspective()) return ANN_SUCCESS;
  // The origin is the position itself: reader and writer each apply their own bitmap's
  // orientation, and that alone moves the stored pixels.
  return Remap(bitmap, bitmap.UprightSize(), viewPerspective, 0, [](int x, int y) { return POINT{x, y}; });
}

Status KernelBitmapChangeColorDepth(Bitmap& bitmap, int bitsPerPixel) {
  BitmapFormat format = bitmap.Format();
  format.BitsPerPixel = bitsPerPixel;
  // Part of the comparison below, so a bitmap that has the wanted depth in another order is still
  // converted.
  format.Order = ANN_ORDER_BGR;
  // Even a 1-bit bitmap is converted, since its palette need not be black and white.
  if (!bitmap.empty() && format == bitmap.Format() && bitsPerPixel != 1) return ANN_SUCCESS;

  const SIZE size = bitmap.UprightSize();
  Bitmap result;
  Status status =
      AllocateUpright(format, size, PaletteForDepth(bitmap, bitsPerPixel), bitmap.Resolution(), result);
  if (!Failed(status)) status = KernelBitmapPaste(result, bitmap, RectOfSize(size));
  if (Failed(status)) return status;
  // Pasting leaves the target's region alone, so it is handed over separately. Size and
  // perspective are unchanged, and the mask still fits.
  result.SetRegionMask(bitmap.RegionMask());
  bitmap = std::move(result);
  return ANN_SUCCESS;
}

Status KernelBitmapFill(Bitmap& bitmap, COLORREF color) {
  if (bitmap.empty()) return ANN_ERR_INVALID_PARAMETER;
  const uint32_t value = ColorEncoder{bitmap}(color);
  const std::span<uint8_t> first = bitmap.MutableRow(0);
  for (int column = 0; column < bitmap.Width(); ++column) {
    WritePixel(first.data(), column, bitmap.BitsPerPixel(), value);
  }
  // Only the first row is written pixel by pixel; the others are byte copies of it.
  for (int row = 1; row < bitmap.Height(); ++row) std::ranges::copy(first, bitmap.MutableRow(row).begin());
  return ANN_SUCCESS;
}

Status KernelBitmapPaste(Bitmap& bitmap, const Bitmap& picture, const RECT& destination, const RECT* clip) {
  return Paste(bitmap, picture, destination, clip, [](int, int) { return true; });
}

Status KernelBitmapPasteRegion(Bitmap& bitmap, const Bitmap& picture, const RECT& destination,
                               const RECT* clip) {
  // No mask means that the whole picture counts, not that nothing does.
  if (picture.RegionMask().empty()) return KernelBitmapPaste(bitmap, picture, destination, clip);
  const PixelReader region{picture.RegionMask()};
  // The test gets picture coordinates after stretching, so a pixel enlarged to 2 x 2 is pasted
  // whole or not at all.
  return Paste(bitmap, picture, destination, clip, [&](int x, int y) { return region.Get(x, y) != 0; });
}

}  // namespace zkann
