// Single pixels of a bitmap: where they are stored, and which colours their values stand for.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/kernel/bitmap.h"

namespace zkann {

inline constexpr int kMaxIndexedBits = 8;
inline constexpr uint32_t kOpaque = 0xFF000000;
inline constexpr COLORREF kRgbBits = 0xFFFFFF;

constexpr bool IsIndexed(int bitsPerPixel) { return bitsPerPixel <= kMaxIndexedBits; }

// Between a COLORREF and a DIB's pixel, in either direction. The top byte stays.
constexpr uint32_t SwapRedAndBlue(uint32_t value) {
  return (value & 0xFF00FF00) | (value & 0xFF) << 16 | (value >> 16 & 0xFF);
}

constexpr COLORREF ColorOfEntry(RGBQUAD entry) { return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue); }
constexpr RGBQUAD EntryOfColor(COLORREF color) {
  return {GetBValue(color), GetGValue(color), GetRValue(color), 0};
}

// The palette of even steps from black to white; empty for a depth without a palette.
std::vector<RGBQUAD> GrayRamp(int bitsPerPixel);

// How a view perspective lays the upright picture into the stored rows.
class Orientation {
 public:
  explicit Orientation(const BitmapFormat& format) noexcept;

  bool Transposed() const noexcept { return transposed_; }
  bool IsUpright() const noexcept { return !transposed_ && !columnsReversed_ && !rowsReversed_; }
  // Whether each upright row is one stored row, left to right.
  bool KeepsRowsWhole() const noexcept { return !transposed_ && !columnsReversed_; }

  POINT ToStored(int x, int y) const noexcept {
    const int column = transposed_ ? y : x;
    const int row = transposed_ ? x : y;
    return {columnsReversed_ ? lastColumn_ - column : column, rowsReversed_ ? lastRow_ - row : row};
  }

 private:
  bool transposed_ = false;
  bool columnsReversed_ = false;
  bool rowsReversed_ = false;
  int lastColumn_;
  int lastRow_;
};

inline uint32_t ReadPixel(const uint8_t* row, size_t column, int bitsPerPixel) noexcept {
  switch (bitsPerPixel) {
    case 1: return row[column / 8] >> (7 - column % 8) & 1;
    case 4: return row[column / 2] >> (column % 2 ? 0 : 4) & 0xF;
    case 8: return row[column];
    case 16: return row[column * 2] | row[column * 2 + 1] << 8;
    case 24: return row[column * 3] | row[column * 3 + 1] << 8 | row[column * 3 + 2] << 16;
    default: {
      uint32_t value;
      std::memcpy(&value, row + column * 4, sizeof value);
      return value;
    }
  }
}

inline void WritePixel(uint8_t* row, size_t column, int bitsPerPixel, uint32_t value) noexcept {
  const auto merge = [value](uint8_t& byte, unsigned mask, size_t shift) {
    byte = static_cast<uint8_t>((byte & ~(mask << shift)) | (value & mask) << shift);
  };
  switch (bitsPerPixel) {
    case 1: merge(row[column / 8], 1, 7 - column % 8); break;
    case 4: merge(row[column / 2], 0xF, column % 2 ? 0 : 4); break;
    case 8: row[column] = static_cast<uint8_t>(value); break;
    case 16: std::memcpy(row + column * 2, &value, 2); break;
    case 24: std::memcpy(row + column * 3, &value, 3); break;
    default: std::memcpy(row + column * 4, &value, 4); break;
  }
}

// The values of a bitmap's pixels by upright coordinates, which the caller keeps inside the bitmap.
template <typename Source>
class PixelGrid {
 public:
  explicit PixelGrid(Source& bitmap)
      : orientation_{bitmap.Format()}, stride_{bitmap.BytesPerLine()}, bits_{bitmap.BitsPerPixel()} {
    if constexpr (std::is_const_v<Source>) {
      pixels_ = bitmap.Pixels().data();
    } else {
      pixels_ = bitmap.MutablePixels().data();
    }
  }

  uint32_t Get(int x, int y) const noexcept {
    const POINT at = orientation_.ToStored(x, y);
    return ReadPixel(pixels_ + at.y * stride_, at.x, bits_);
  }
  void Set(int x, int y, uint32_t value) const noexcept {
    const POINT at = orientation_.ToStored(x, y);
    WritePixel(pixels_ + at.y * stride_, at.x, bits_, value);
  }

 private:
  Orientation orientation_;
  size_t stride_;
  int bits_;
  std::conditional_t<std::is_const_v<Source>, const uint8_t, uint8_t>* pixels_;
};

using PixelReader = PixelGrid<const Bitmap>;
using PixelWriter = PixelGrid<Bitmap>;

template <typename Visit>
void ForEachPoint(const RECT& area, Visit visit) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) visit(x, y);
  }
}

constexpr RECT RectOfSize(SIZE size) { return {0, 0, size.cx, size.cy}; }

// The part of an upright rectangle that lies on the bitmap; all zero when there is none.
inline RECT CutToBitmap(const Bitmap& bitmap, const RECT& upright) noexcept {
  const RECT whole = RectOfSize(bitmap.UprightSize());
  RECT part;
  IntersectRect(&part, &whole, &upright);
  return part;
}

// A pixel of 16, 24 or 32 bits in the other of the two colour orders.
constexpr uint32_t SwapColorOrder(uint32_t value, int bitsPerPixel) {
  if (bitsPerPixel != 16) return SwapRedAndBlue(value);
  return (value & 0x83E0) | (value & 0x1F) << 10 | (value >> 10 & 0x1F);
}

// Turns the pixel values of one bitmap into RGB colours. The bitmap must outlive it.
class ColorDecoder {
 public:
  explicit ColorDecoder(const Bitmap& bitmap) noexcept
      : colors_{bitmap.Colors()}, bits_{bitmap.BitsPerPixel()}, order_{bitmap.Order()} {}

  COLORREF operator()(uint32_t value) const noexcept {
    if (IsIndexed(bits_)) return ColorOfEntry(colors_[value]);
    if (order_ == ANN_ORDER_GRAY) return RGB(value >> 8, value >> 8, value >> 8);
    if (order_ == ANN_ORDER_BGR) value = SwapColorOrder(value, bits_);
    if (bits_ == 16) return RGB(Widen(value), Widen(value >> 5), Widen(value >> 10));
    return value & kRgbBits;
  }

 private:
  static constexpr uint32_t Widen(uint32_t fiveBits) {
    return (fiveBits & 0x1F) << 3 | (fiveBits & 0x1F) >> 2;
  }

  std::span<const RGBQUAD> colors_;
  int bits_;
  uint32_t order_;
};

// Turns colours into the nearest opaque pixel values of one bitmap, which must outlive it.
class ColorEncoder {
 public:
  explicit ColorEncoder(const Bitmap& bitmap) noexcept : bitmap_{bitmap} {}

  uint32_t operator()(COLORREF color) noexcept;

 private:
  struct Match {
    COLORREF Color = CLR_INVALID;
    uint32_t Index = 0;
  };

  const Bitmap& bitmap_;
  // Searching the palette for every pixel would dominate everything else. A prime count of slots spreads
  // colours that differ in one channel alone.
  static constexpr size_t kRecentSlots = 509;
  std::array<Match, kRecentSlots> recent_;
};

}  // namespace zkann
