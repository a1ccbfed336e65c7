// Picks the reader or writer for an image.
#include "platform/file/image_file.h"

#include <algorithm>

#include "platform/display/metafile.h"
#include "platform/display/metafile_bytes.h"
#include "platform/file/tiff_image.h"
#include "platform/file/tiff_pages.h"
#include "platform/file/wic_image.h"
#include "platform/kernel/bitmap_dib.h"

namespace zkann {
namespace {

// Loads try the TIFF reader first and turn to the system's codecs for layouts it does not support,
// while metafiles are drawn into a bitmap. Saves build the complete file in memory, and only a
// successful encoding goes on to be written. The tags for a TIFF are state kept outside this code:
// encoding reads them, and the save clears them once the file is written, so a failed save does
// not clear them.
static_assert(sizeof(FileLibLoadOptions) == 44 && offsetof(FileLibLoadOptions, PageNumber) == 20);
static_assert(sizeof(FileLibSaveOptions) == 1905 && offsetof(FileLibSaveOptions, ReservedText) == 1379);
static_assert(sizeof(FileLibSaveOptionsA) == 1650);

constexpr uint32_t kPageFlags = ANN_SAVE_REPLACE_PAGE | ANN_SAVE_INSERT_PAGE;
// The shift binds before the OR, giving 0x4D42, which little-endian storage writes as the letters
// BM.
constexpr WORD kBmpSignature = 'B' | 'M' << 8;
// A metafile's size is only a claim, often in units far finer than pixels.
constexpr int kMaxMetafileSide = 4096;

// The limit replaces the size only when both sides exceed it, and without regard to proportions:
// 5000 by 100 is not held to 800 by 600. The cap on the longer side then applies to either result
// and keeps the proportions, so 10000 by 5000 becomes 4096 by 2048.
SIZE RasterSize(SIZE natural, const SIZE* limit) {
  if (limit && limit->cx > 0 && limit->cy > 0 && natural.cx > limit->cx && natural.cy > limit->cy)
    natural = *limit;
  const LONG longer = std::max(natural.cx, natural.cy);
  if (longer <= kMaxMetafileSide) return natural;
  // The floor of 1 keeps a thin picture from losing its short side: 20000 by 1 would scale to 0.2,
  // which MulDiv rounds to 0.
  const auto reduced = [=](LONG side) { return std::max(1, MulDiv(side, kMaxMetafileSide, longer)); };
  return {reduced(natural.cx), reduced(natural.cy)};
}

Status LoadMetafilePixels(ByteView file, int page, const SIZE* limit, Bitmap& bitmap) {
  AnnMetafileRecord metafile;
  if (const Status status = DisplayMetafileFromBytes(file, metafile); Failed(status)) return status;
  // A metafile counts as a single page; unreadable data is reported ahead of a wrong page number.
  if (page != 1) return ANN_ERR_PAGE_NOT_FOUND;
  return DisplayMetafileToBitmap(metafile, RasterSize(metafile.NaturalSize(), limit), RGB(255, 255, 255),
                                 bitmap);
}

Status LoadPage(const ImageSource& source, int page, const SIZE* metafileLimit, Bitmap& bitmap) {
  if (IsTiff(source)) {
    // The system's codec knows more layouts and compressions, but does not promise the stored values.
    const Status status = LoadTiffPage(source, page, bitmap);
    // Only an unsupported layout falls through to the codecs; success, a missing page or damaged
    // data is final here.
    if (status != ANN_ERR_NOT_SUPPORTED) return status;
  }
  Bytes file;
  if (const Status status = source.ReadAll(file); Failed(status)) return status;
  return LooksLikeMetafile(file) ? LoadMetafilePixels(file, page, metafileLimit, bitmap)
                                 : LoadWicImage(file, page, bitmap);
}

Bytes EncodeBmp(const Bitmap& bitmap) {
  const Bytes dib = KernelBitmapToDib(bitmap);
  BITMAPFILEHEADER header{kBmpSignature, static_cast<DWORD>(sizeof header + dib.size()), 0, 0, 0};
  // The pixels end the file, so their offset is the total less their size. This needs biSizeImage
  // filled in, although the format allows 0 for uncompressed pixels. A 24-bit bitmap of 2 by 2 has
  // 16 pixel bytes in a file of 70, which puts them at 54.
  header.bfOffBits = header.bfSize - ReadAt<BITMAPINFOHEADER>(dib, 0)->biSizeImage;
  Bytes file;
  Append(file, BytesOf(header));
  Append(file, dib);
  return file;
}

Status EncodeTiff(const wchar_t* fileName, const Bitmap& bitmap, const FileLibSaveOptions& options,
                  Bytes& file) {
  if (!(options.PageFlags & kPageFlags)) return EncodeTiffPage(bitmap, FileLibSaveTags(), false, file);
  Bytes old, page;
  // Only an absent file starts from nothing. Other failures, such as a missing folder, go on to
  // the read, which reports them.
  const bool isNew =
      GetFileAttributesW(fileName) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
  Status status = isNew ? Status{ANN_SUCCESS} : ReadWholeFile(fileName, old);
  // A TIFF file has one byte order throughout, so the new page must be encoded in that of the file
  // it joins.
  if (!Failed(status)) status = EncodeTiffPage(bitmap, FileLibSaveTags(), IsBigEndianTiff(old), page);
  const PageEdit edit = options.PageFlags & ANN_SAVE_INSERT_PAGE ? PageEdit::Insert : PageEdit::Replace;
  return Failed(status) ? status : SpliceTiffPage(old, page, edit, options.PageNumber, file);
}

Status Encode(const wchar_t* fileName, const Bitmap& bitmap, uint32_t format,
              const FileLibSaveOptions& options, Bytes& file) {
  if (format == ANN_IMAGE_TIFF) return EncodeTiff(fileName, bitmap, options, file);
  if (options.PageFlags & kPageFlags) return ANN_ERR_NOT_SUPPORTED;
  if (format != ANN_IMAGE_BMP) return EncodeWicImage(bitmap, format, file);
  file = EncodeBmp(bitmap);
  return ANN_SUCCESS;
}

}  // namespace

Status FileLibLoadImage(const ImageSource& source, int page, Bitmap& bitmap, const SIZE* metafileLimit) {
  Bitmap loaded;
  const Status status = LoadPage(source, page == 0 ? 1 : page, metafileLimit, loaded);
  if (!Failed(status)) bitmap = std::move(loaded);
  return status;
}

Status FileLibSaveImage(const wchar_t* fileName, const Bitmap& bitmap, uint32_t format,
                        const FileLibSaveOptions& options) {
  // Asking to replace and insert at once is refused here, because EncodeTiff would take it as an
  // insert.
  if (bitmap.empty() || format < ANN_IMAGE_TIFF || format > ANN_IMAGE_JPEG ||
      (options.PageFlags & kPageFlags) == kPageFlags) {
    return ANN_ERR_INVALID_PARAMETER;
  }
  Bytes file;
  Status status = Encode(fileName, bitmap, format, options, file);
  if (!Failed(status)) status = WriteWholeFile(fileName, file);
  if (!Failed(status) && format == ANN_IMAGE_TIFF) FileLibClearSaveTags();
  return status;
}

FileLibLoadOptions FileLibDefaultLoadOptions() noexcept {
  return {.Size = sizeof(FileLibLoadOptions), .PageNumber = 1};
}

FileLibSaveOptions FileLibDefaultSaveOptions() noexcept {
  return {.Size = sizeof(FileLibSaveOptions), .PageNumber = 1};
}

}  // namespace zkann
