// Small pictures for the imaging tests, written and read as text.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/kernel/bitmap.h"
#include "platform/kernel/pixels.h"

namespace zkann::test {

// Rows of letters: K black, W white, R red, G green, B blue.
using Sketch = std::vector<std::string>;

inline constexpr std::string_view kInkLetters = "KWRGB";
inline constexpr COLORREF kInks[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};

constexpr COLORREF Ink(char letter) { return kInks[kInkLetters.find(letter)]; }

template <typename ColorAt>
Sketch SketchOf(SIZE size, ColorAt colorAt) {
  Sketch sketch(size.cy);
  ForEachPoint(RectOfSize(size), [&](int x, int y) {
    const auto* ink = std::ranges::find(kInks, colorAt(x, y));
    sketch[y] += ink == std::end(kInks) ? '?' : kInkLetters[ink - kInks];
  });
  return sketch;
}

inline Sketch SketchOf(const Bitmap& bitmap) {
  return SketchOf(bitmap.UprightSize(),
                  [&](int x, int y) { return ColorDecoder{bitmap}(PixelReader{bitmap}.Get(x, y)); });
}

// The palette, where there is one, holds the inks in their order.
inline Bitmap Drawn(const Sketch& sketch, int bits = 24, uint32_t order = ANN_ORDER_BGR,
                    uint32_t view = ANN_VIEW_TOP_LEFT) {
  BitmapFormat format{int(sketch[0].size()), int(sketch.size()), bits, order, view};
  if (view >= ANN_VIEW_LEFT_TOP) std::swap(format.Width, format.Height);
  std::vector<RGBQUAD> palette;
  for (const COLORREF ink : kInks) palette.push_back(EntryOfColor(ink));
  Bitmap bitmap;
  EXPECT_EQ(Bitmap::Allocate(format, palette, bitmap), ANN_SUCCESS);
  const PixelWriter pixels{bitmap};
  ForEachPoint(RectOfSize(bitmap.UprightSize()),
               [&](int x, int y) { pixels.Set(x, y, ColorEncoder{bitmap}(Ink(sketch[y][x]))); });
  return bitmap;
}

inline Bitmap Noise(const BitmapFormat& format) {
  std::mt19937 random{7};
  std::vector<RGBQUAD> palette(256);
  for (RGBQUAD& entry : palette) entry = EntryOfColor(random());
  Bitmap bitmap;
  EXPECT_EQ(Bitmap::Allocate(format, palette, bitmap), ANN_SUCCESS);
  const PixelWriter pixels{bitmap};
  ForEachPoint(RectOfSize(bitmap.UprightSize()), [&](int x, int y) { pixels.Set(x, y, random()); });
  return bitmap;
}

inline Bytes BytesIn(const Bitmap& bitmap) { return {bitmap.Pixels().begin(), bitmap.Pixels().end()}; }

inline constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};

}  // namespace zkann::test
