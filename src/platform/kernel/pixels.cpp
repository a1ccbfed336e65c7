// Single pixels of a bitmap.
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

uint32_t GrayLevel16(COLORREF color) {
  constexpr uint32_t kRed = 77, kGreen = 151, kBlue = 28;  // In 256ths of the brightness.
  const uint32_t level =
      (GetRValue(color) * kRed + GetGValue(color) * kGreen + GetBValue(color) * kBlue) >> 8;
  return level << 8 | level;
}

uint32_t Narrow555(COLORREF color) {
  return GetRValue(color) >> 3 | (GetGValue(color) >> 3) << 5 | (GetBValue(color) >> 3) << 10;
}

}  // namespace

std::vector<RGBQUAD> GrayRamp(int bitsPerPixel) {
  std::vector<RGBQUAD> grays(IsIndexed(bitsPerPixel) ? size_t{1} << bitsPerPixel : 0);
  for (size_t i = 0; i < grays.size(); ++i) {
    const BYTE level = static_cast<BYTE>(i * UINT8_MAX / (grays.size() - 1));
    grays[i] = {level, level, level, 0};
  }
  return grays;
}

Orientation::Orientation(const BitmapFormat& format) noexcept
    : lastColumn_{format.Width - 1}, lastRow_{format.Height - 1} {
  const auto isOneOf = [&](auto... views) { return ((format.ViewPerspective == uint32_t(views)) || ...); };
  transposed_ = isOneOf(ANN_VIEW_LEFT_TOP, ANN_VIEW_RIGHT_TOP, ANN_VIEW_RIGHT_BOTTOM, ANN_VIEW_LEFT_BOTTOM);
  columnsReversed_ =
      isOneOf(ANN_VIEW_TOP_RIGHT, ANN_VIEW_BOTTOM_RIGHT, ANN_VIEW_RIGHT_BOTTOM, ANN_VIEW_LEFT_BOTTOM);
  rowsReversed_ =
      isOneOf(ANN_VIEW_BOTTOM_RIGHT, ANN_VIEW_BOTTOM_LEFT, ANN_VIEW_RIGHT_TOP, ANN_VIEW_RIGHT_BOTTOM);
}

uint32_t ColorEncoder::operator()(COLORREF color) noexcept {
  const BitmapFormat& format = bitmap_.Format();
  if (IsIndexed(format.BitsPerPixel)) {
    Match& match = recent_[color % recent_.size()];
    if (match.Color != color)
      match = {color, static_cast<uint32_t>(KernelBitmapNearestIndex(bitmap_, color))};
    return match.Index;
  }
  color = KernelBitmapResolveColor(bitmap_, color);
  if (format.Order == ANN_ORDER_GRAY) return GrayLevel16(color);
  const uint32_t value = format.BitsPerPixel == 16 ? Narrow555(color) : color | kOpaque;
  return format.Order == ANN_ORDER_BGR ? SwapColorOrder(value, format.BitsPerPixel) : value;
}

}  // namespace zkann
