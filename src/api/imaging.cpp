// The exports of zkann/imaging.h.
#include "zkann/imaging.h"

#include <algorithm>

#include "api/boundary.h"
#include "platform/display/bitmap_paint.h"
#include "platform/file/image_file.h"
#include "platform/kernel/bitmap_record.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/descriptor.h"
#include "platform/kernel/pixels.h"

using namespace zkann;

namespace {

// `make` fills a bitmap and answers a status; the host's record is written only when it succeeded.
template <typename Make>
Status MakeBitmap(AnnBitmapRecord* record, uint32_t size, Make make) noexcept {
  return EnterLibrary([&] {
    Bitmap bitmap;
    Status status = CheckRecordOut(record, size);
    if (!Failed(status)) status = make(bitmap);
    if (!Failed(status)) *record = GiveBitmap(std::move(bitmap));
    return status;
  });
}

template <typename Work>
Status WithBitmap(const AnnBitmapRecord* record, Work work) noexcept {
  // A record of zeros is an empty bitmap, not a record of the wrong size.
  if (record && record->Flags != 0 && Failed(CheckRecord(record))) return ANN_ERR_STRUCT_SIZE;
  const Bitmap bitmap = BitmapFromRecord(record);
  return bitmap.empty() ? Status{ANN_ERR_INVALID_PARAMETER} : EnterLibrary([&] { return work(bitmap); });
}

Status Load(const ImageSource& source, const FileLibLoadOptions* options, Bitmap& bitmap) {
  if (options && Failed(CheckRecord(options))) return ANN_ERR_STRUCT_SIZE;
  return FileLibLoadImage(source, options ? options->PageNumber : 1, bitmap);
}

bool RowsFit(const Bitmap& bitmap, int32_t firstRow, int32_t rowCount, const void* buffer,
             size_t bufferSize) {
  return buffer && firstRow >= 0 && rowCount >= 0 && FitsWithin(firstRow, rowCount, bitmap.Height()) &&
         rowCount * bitmap.BytesPerLine() <= bufferSize;
}

template <typename Options>
Status GiveDefaults(Options* options, uint32_t size, const Options& defaults) {
  const Status status = PrepareRecord(options, size);
  if (!Failed(status)) *options = defaults;
  return status;
}

}  // namespace

int ZKANN_CALL K_BitmapCreate(AnnBitmapRecord* bitmap, uint32_t size, int32_t width, int32_t height,
                              int32_t bitsPerPixel, uint32_t order, uint32_t viewPerspective,
                              const RGBQUAD* palette) {
  return MakeBitmap(bitmap, size, [&](Bitmap& made) -> Status {
    if (viewPerspective < ANN_VIEW_TOP_LEFT || viewPerspective > ANN_VIEW_LEFT_BOTTOM)
      return ANN_ERR_INVALID_PARAMETER;
    const size_t colorCount = palette && bitsPerPixel > 0 && IsIndexed(bitsPerPixel) ? 1u << bitsPerPixel : 0;
    const Status status =
        Bitmap::Allocate({width, height, bitsPerPixel, order, viewPerspective}, {palette, colorCount}, made);
    return !Failed(status) && bitsPerPixel == 32 ? KernelBitmapFill(made, RGB(0, 0, 0)) : status;
  });
}

int ZKANN_CALL K_BitmapCopy(AnnBitmapRecord* copy, uint32_t size, const AnnBitmapRecord* source) {
  return MakeBitmap(copy, size, [&](Bitmap& made) {
    return WithBitmap(source, [&](const Bitmap& original) { made = original; });
  });
}

int ZKANN_CALL K_BitmapLoad(const WCHAR* fileName, AnnBitmapRecord* bitmap, uint32_t size,
                            const FileLibLoadOptions* options) {
  if (!fileName) return ANN_ERR_INVALID_PARAMETER;
  return MakeBitmap(bitmap, size, [&](Bitmap& made) { return Load(ImageSource{fileName}, options, made); });
}

int ZKANN_CALL K_BitmapLoadMemory(const void* bytes, size_t byteCount, AnnBitmapRecord* bitmap, uint32_t size,
                                  const FileLibLoadOptions* options) {
  if (!bytes) return ANN_ERR_INVALID_PARAMETER;
  const ImageSource source{ByteView{static_cast<const uint8_t*>(bytes), byteCount}};
  return MakeBitmap(bitmap, size, [&](Bitmap& made) { return Load(source, options, made); });
}

int ZKANN_CALL K_BitmapSave(const WCHAR* fileName, const AnnBitmapRecord* bitmap, uint32_t format,
                            const FileLibSaveOptions* options) {
  if (!fileName) return ANN_ERR_INVALID_PARAMETER;
  if (options && Failed(CheckRecord(options))) return ANN_ERR_STRUCT_SIZE;
  return WithBitmap(bitmap, [&](const Bitmap& picture) {
    return FileLibSaveImage(fileName, picture, format, options ? *options : FileLibDefaultSaveOptions());
  });
}

int ZKANN_CALL K_BitmapPaint(HDC dc, const AnnBitmapRecord* bitmap, const RECT* destination,
                             const RECT* clip) {
  if (!destination) return ANN_ERR_INVALID_PARAMETER;
  return WithBitmap(bitmap, [&](const Bitmap& picture) {
    return DisplayPaintBitmap(dc, picture, nullptr, *destination, clip);
  });
}

int ZKANN_CALL K_BitmapGetRows(const AnnBitmapRecord* bitmap, int32_t firstRow, int32_t rowCount,
                               void* buffer, size_t bufferSize) {
  return WithBitmap(bitmap, [&](const Bitmap& picture) {
    if (!RowsFit(picture, firstRow, rowCount, buffer, bufferSize)) return ANN_ERR_INVALID_PARAMETER;
    const size_t stride = picture.BytesPerLine();
    std::memcpy(buffer, picture.Pixels().data() + firstRow * stride, rowCount * stride);
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_BitmapPutRows(AnnBitmapRecord* bitmap, int32_t firstRow, int32_t rowCount,
                               const void* buffer, size_t bufferSize) {
  const Status status = WithBitmap(bitmap, [&](const Bitmap& picture) {
    return RowsFit(picture, firstRow, rowCount, buffer, bufferSize) ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
  });
  if (Failed(status)) return status;
  return EnterLibrary([&] {
    return ChangeRecordBitmap(bitmap, [&](Bitmap& picture) {
      const size_t stride = picture.BytesPerLine();
      std::memcpy(picture.MutablePixels().data() + firstRow * stride, buffer, rowCount * stride);
      return ANN_SUCCESS;
    });
  });
}

int ZKANN_CALL K_BitmapGetPixel(const AnnBitmapRecord* bitmap, int32_t x, int32_t y, COLORREF* color) {
  return WithBitmap(bitmap, [&](const Bitmap& picture) {
    const RECT whole = RectOfSize(picture.UprightSize());
    if (!color || !PtInRect(&whole, {x, y})) return ANN_ERR_INVALID_PARAMETER;
    *color = ColorDecoder{picture}(PixelReader{picture}.Get(x, y));
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_BitmapGetPalette(const AnnBitmapRecord* bitmap, RGBQUAD* entries, uint32_t capacity) {
  return WithBitmap(bitmap, [&](const Bitmap& picture) {
    if (!entries || capacity < picture.Colors().size()) return ANN_ERR_INVALID_PARAMETER;
    std::ranges::copy(picture.Colors(), entries);
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_BitmapFree(AnnBitmapRecord* bitmap) {
  if (!bitmap) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] { KernelBitmapFree(*bitmap); });
}

int ZKANN_CALL K_FileOpen(const WCHAR* fileName, uint32_t mode, int* descriptor) {
  static_assert(ANN_OPEN_READ == int(OpenMode::Read) && ANN_OPEN_READ_WRITE == int(OpenMode::ReadWrite) &&
                ANN_OPEN_CREATE == int(OpenMode::Create));
  if (!fileName || !descriptor || mode > ANN_OPEN_CREATE) return ANN_ERR_INVALID_PARAMETER;
  *descriptor = KernelFdOpen(fileName, static_cast<OpenMode>(mode)).release();
  return *descriptor == kNoDescriptor ? ANN_ERR_FILE_OPEN : ANN_SUCCESS;
}

int ZKANN_CALL K_FileClose(int descriptor) {
  return KernelFdClose(descriptor) ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
}

int ZKANN_CALL K_GetDefaultLoadOptions(FileLibLoadOptions* options, uint32_t size) {
  return GiveDefaults(options, size, FileLibDefaultLoadOptions());
}

int ZKANN_CALL K_GetDefaultSaveOptions(FileLibSaveOptions* options, uint32_t size) {
  return GiveDefaults(options, size, FileLibDefaultSaveOptions());
}
