// The bits of an exported metafile, and the headers that give it its size.
#include "io/metafile_export.h"

#include <algorithm>

#include "draw/render.h"
#include "platform/display/metafile_bytes.h"

namespace zkann {
namespace {

constexpr LONG kNominalDpi = 96;

// The device of a saved file is a square of this side.
constexpr LONG kDeviceInches = 10;
// The same ten inches at 25.4 millimetres each, so the two constants must change together.
constexpr LONG kDeviceMillimeters = 254;
constexpr int64_t kFrameUnitsPerInch = 2540;
// Keeps dpi times kDeviceInches, the device's size in pixels, within a LONG.
constexpr LONG kMaxDpi = MAXLONG / kDeviceInches;

Bytes BitsOf(const EnhMetafile& picture, uint32_t format) {
  const ScreenDC screen;
  const auto fetch = [&](size_t size, uint8_t* bits) {
    const auto count = static_cast<UINT>(size);
    return format == ANN_FORMAT_WMF
               ? GetWinMetaFileBits(picture.get(), count, bits, MM_ANISOTROPIC, screen.get())
               : GetEnhMetaFileBits(picture.get(), count, bits);
  };
  // The first call has no buffer and returns the size needed; the second fills the buffer. A
  // failure gives 0, so the result is empty, and AnnSaveMetafileFormat tests for that.
  Bytes bits(fetch(0, nullptr));
  bits.resize(fetch(bits.size(), bits.data()));
  return bits;
}

// A resolution below 1, or one that is not a number, becomes 96. The upper limit is applied before
// the cast, which could not hold a larger double.
LONG WholeDpi(double dpi) {
  return dpi >= 1 ? static_cast<LONG>(std::min<double>(dpi, kMaxDpi)) : kNominalDpi;
}

// Half the dpi is added to round to the nearest unit: 96 pixels at 96 dpi give 2540. The product
// is 64 bits wide, and the clamp brings it back into a LONG.
LONG ToFrameUnits(LONG pixels, LONG dpi) {
  return static_cast<LONG>(
      std::clamp<int64_t>((dpi / 2 + pixels * kFrameUnitsPerInch) / dpi, -MAXLONG, MAXLONG));
}

}  // namespace

Status AnnSaveMetafileFormat(AnnObjectRecord& object, const SaveRequest& request, Bytes& result) {
  const EnhMetafile picture = AnnRenderToEmf(object, request.Filter.SelectedOnly, request.Filter.Item);
  const Bytes bits = picture ? BitsOf(picture, request.Format) : Bytes{};
  if (bits.empty()) return ANN_ERR_NO_MEMORY;
  result = request.Format == ANN_FORMAT_WMF
               ? PlaceableMetafileHeader(AnnGetRoot(object).DeviceBounds, kNominalDpi)
               : Bytes{};
  Append(result, bits);
  return ANN_SUCCESS;
}

void AnnFixEmfFileHeader(Bytes& metafile, const AnnObjectRecord& object) {
  const AnnObjectRecord& root = AnnGetRoot(object);
  const RECT& bounds = root.DeviceBounds;
  const SIZE dpi{WholeDpi(root.Pictures().BitmapDpiX), WholeDpi(root.Pictures().BitmapDpiY)};

  // The bytes must hold at least one whole ENHMETAHEADER. The fields not set below keep what the
  // metafile had.
  ENHMETAHEADER header = ReadAt<ENHMETAHEADER>(metafile, 0).value();
  header.rclBounds = {bounds.left, bounds.top, bounds.right, bounds.bottom};
  header.rclFrame = {0, 0, ToFrameUnits(bounds.right, dpi.cx), ToFrameUnits(bounds.bottom, dpi.cy)};
  // Pixels and millimetres together state the resolution: 96 dpi gives 960 pixels over 254
  // millimetres.
  header.szlDevice = {dpi.cx * kDeviceInches, dpi.cy * kDeviceInches};
  header.szlMillimeters = {kDeviceMillimeters, kDeviceMillimeters};
  header.bOpenGL = FALSE;
  std::ranges::copy(BytesOf(header), metafile.begin());
}

}  // namespace zkann
