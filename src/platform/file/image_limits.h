// How far the sizes that an image file states are believed.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/kernel/bitmap.h"

namespace zkann {

inline constexpr uint32_t kMaxImageSide = 1 << 20;

constexpr bool IsPlausibleImageSize(uint32_t width, uint32_t height) {
  return width > 0 && width <= kMaxImageSide && height > 0 && height <= kMaxImageSide;
}

// A few bytes can claim a gigabyte. An image this large must show that its last row exists before it gets
// memory.
inline bool MustProveItsSize(const BitmapFormat& format) noexcept {
  constexpr size_t kTrustedBytes = 128 << 20;
  return BitmapByteCount(format) > kTrustedBytes;
}

// 0, for unknown, when the value is no resolution.
inline LONG WholeResolution(double dotsPerInch) noexcept {
  return dotsPerInch > 0 && dotsPerInch < INT32_MAX ? std::lround(dotsPerInch) : 0;
}

}  // namespace zkann
