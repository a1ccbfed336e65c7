// The pixels of a TIFF page.
#include "platform/file/tiff_image.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "platform/file/image_limits.h"
#include "platform/file/tiff_file.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

// Moves the pixels of one page between libtiff's scanlines and a Bitmap. Loading opens the page,
// derives a Layout from its tags, turns down what a bitmap cannot hold, and then decodes row after
// row into the bitmap, converting in place. Encoding first brings the bitmap upright and into a
// depth that a Layout describes, then writes the tags, the private tags and the rows, and lets
// TiffWriter finish the file. ConvertRow serves both directions because it is its own inverse.
constexpr double kCentimetresPerInch = 2.54;
constexpr int kColorMapScale = 0x101;  // A colour map has 16 bits for each channel.

constexpr int kWideSampleBits = 16;

// Of the bitmap; colour samples of 16 bits in the file are narrowed to 8.
struct Layout {
  // Three samples of 16 bits arrive as 48 and become 24 in Narrowed, after which BitsPerSample
  // gives 8 and WideColourSamples alone tells that the file's rows are twice as long.
  int BitsPerPixel;
  uint16_t SamplesPerPixel;
  uint16_t Photometric;
  bool WideColourSamples = false;

  int BitsPerSample() const { return BitsPerPixel / SamplesPerPixel; }
};

// Has to see the layout before Narrowed does, since it judges the sample size in the file. Grey
// with an extra sample is turned down, because the grey and palette cases ask for a single sample.
bool FitsABitmap(const Layout& layout) {
  const int bits = layout.BitsPerSample();
  const bool indexed = layout.SamplesPerPixel == 1 && (bits == 1 || bits == 4 || bits == 8);
  switch (layout.Photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: return indexed || (layout.SamplesPerPixel == 1 && bits == kWideSampleBits);
    case PHOTOMETRIC_PALETTE: return indexed;
    case PHOTOMETRIC_RGB:
      return (bits == CHAR_BIT || bits == kWideSampleBits) &&
             (layout.SamplesPerPixel == 3 || layout.SamplesPerPixel == 4);
    default: return false;
  }
}

// Grey of 16 bits passes through unchanged, since a bitmap can hold it.
Layout Narrowed(Layout layout) {
  if (layout.Photometric != PHOTOMETRIC_RGB || layout.BitsPerSample() != kWideSampleBits) return layout;
  layout.BitsPerPixel = layout.SamplesPerPixel * CHAR_BIT;
  layout.WideColourSamples = true;
  return layout;
}

std::optional<Layout> LayoutOf(const TiffReader& page) {
  const auto field = [&](uint32_t tag, uint16_t absent) {
    return page.Field<uint16_t>(tag).value_or(absent);
  };
  const uint16_t samples = field(TIFFTAG_SAMPLESPERPIXEL, 1);
  const uint16_t bits = field(TIFFTAG_BITSPERSAMPLE, 1);
  // Zero samples would make BitsPerSample divide by zero, and a bitmap pixel has room for four at
  // most.
  if (samples == 0 || samples > sizeof(RGBQUAD)) return std::nullopt;
  const Layout layout{samples * bits, samples, field(TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE)};
  // TIFFReadScanline does not read tiles, and with separate planes it gives one sample's plane at
  // a time. With a single sample both planar arrangements are the same.
  const bool inRows =
      !TIFFIsTiled(page.get()) &&
      (samples == 1 || field(TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == PLANARCONFIG_CONTIG);
  const bool decodable = TIFFIsCODECConfigured(field(TIFFTAG_COMPRESSION, COMPRESSION_NONE)) &&
                         field(TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT) == SAMPLEFORMAT_UINT;
  return inRows && decodable && FitsABitmap(layout) ? std::optional{Narrowed(layout)} : std::nullopt;
}

// For min-is-white the table is reversed instead of the pixels, so indexed rows can be copied as
// they are: with 1 bit, entry 0 becomes white.
std::vector<RGBQUAD> Grays(int bitsPerPixel, uint16_t photometric) {
  std::vector<RGBQUAD> grays = GrayRamp(bitsPerPixel);
  if (photometric == PHOTOMETRIC_MINISWHITE) std::ranges::reverse(grays);
  return grays;
}

std::vector<RGBQUAD> ColorsOf(const TiffReader& page, const Layout& layout) {
  std::vector<RGBQUAD> colors = Grays(layout.BitsPerPixel, layout.Photometric);
  uint16_t *red, *green, *blue;
  // A palette page without a colour map falls back to the grey ramp. The three arrays belong to
  // libtiff and last as long as the open page.
  if (layout.Photometric != PHOTOMETRIC_PALETTE ||
      !TIFFGetField(page.get(), TIFFTAG_COLORMAP, &red, &green, &blue)) {
    return colors;
  }
  // Some old writers stored 8 bits a channel.
  int all = 0;
  // The OR exceeds 255 exactly when some entry does. A map that reaches 0xFF00 is shifted to 0xFF,
  // while one that ends at 0x00FF is taken as it is.
  for (size_t i = 0; i < colors.size(); ++i) all |= red[i] | green[i] | blue[i];
  const int shift = all > UCHAR_MAX ? CHAR_BIT : 0;
  for (size_t i = 0; i < colors.size(); ++i)
    colors[i] = EntryOfColor(RGB(red[i] >> shift, green[i] >> shift, blue[i] >> shift));
  return colors;
}

// Gives pixels per inch: 100 per centimetre becomes 254. Without a unit the tags state only a
// ratio, so the result is zero.
SIZE ResolutionOf(const TiffReader& page, const BitmapFormat& format) {
  const uint16_t unit = page.Field<uint16_t>(TIFFTAG_RESOLUTIONUNIT).value_or(RESUNIT_INCH);
  if (unit == RESUNIT_NONE) return {};
  const auto perInch = [&](uint32_t tag) {
    return WholeResolution(page.Field<float>(tag).value_or(0) *
                           (unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1));
  };
  const SIZE stored{perInch(TIFFTAG_XRESOLUTION), perInch(TIFFTAG_YRESOLUTION)};
  // The tags describe the axes as stored, so a perspective that exchanges width and height
  // exchanges these too.
  return Orientation{format}.Transposed() ? SIZE{stored.cy, stored.cx} : stored;
}

// Between a row of the file and a row of the bitmap, in either direction.
void ConvertRow(std::span<uint8_t> row, int width, const Layout& layout) {
  // The file has red first and the bitmap blue first; a fourth sample stays in place. Counting
  // pixels and not bytes keeps the padding at the end of a row out of the swap.
  if (layout.Photometric == PHOTOMETRIC_RGB) {
    for (size_t at = 0; width-- > 0; at += layout.SamplesPerPixel) std::swap(row[at], row[at + 2]);
  } else if (layout.Photometric == PHOTOMETRIC_MINISWHITE && !IsIndexed(layout.BitsPerPixel)) {
    // Inverting both bytes of a 16-bit grey inverts the whole value, whatever the byte order.
    // Indexed rows are left alone because Grays has reversed their table.
    for (uint8_t& byte : row) byte = static_cast<uint8_t>(~byte);
  }
}

// Decodes the page into a buffer of a single row, so that a size the data does not bear out is
// found before the whole bitmap is allocated.
bool HasEveryRow(TIFF* tiff, int height) {
  Bytes scratch(TIFFScanlineSize(tiff));
  for (int row = 0; row < height; ++row) {
    if (TIFFReadScanline(tiff, scratch.data(), row, 0) < 0) return false;
  }
  return true;
}

// libtiff gives 16-bit samples in the machine's order, whichever the file's.
void NarrowSamples(std::span<const uint8_t> wide, std::span<uint8_t> narrow) {
  // Scales with rounding: 65535 gives 255, and 255 gives (65025 + 32767) / 65535 = 1, where
  // dropping the low byte would give 0. The largest sum, 16744192, fits into 32 bits.
  constexpr uint32_t kWideMax = 0xFFFF, kNarrowMax = 0xFF;
  for (size_t i = 0; i < narrow.size() && 2 * i + 1 < wide.size(); ++i) {
    uint16_t sample;
    std::memcpy(&sample, &wide[2 * i], sizeof sample);
    narrow[i] = static_cast<uint8_t>((sample * kNarrowMax + kWideMax / 2) / kWideMax);
  }
}

// Without wide samples libtiff decodes straight into the bitmap's row, so the caller must have
// checked that a scanline fits. `scratch` is used for wide samples only and must hold a full
// scanline of the file.
Status ReadRow(TIFF* tiff, const Layout& layout, int row, Bytes& scratch, std::span<uint8_t> into) {
  if (!layout.WideColourSamples)
    return TIFFReadScanline(tiff, into.data(), row, 0) < 0 ? ANN_ERR_FILE_FORMAT : ANN_SUCCESS;
  if (TIFFReadScanline(tiff, scratch.data(), row, 0) < 0) return ANN_ERR_FILE_FORMAT;
  NarrowSamples(scratch, into.first(scratch.size() / 2));
  return ANN_SUCCESS;
}

Status ReadPixels(const TiffReader& page, const Layout& layout, const BitmapFormat& format, Bitmap& bitmap) {
  // The cheap test comes first, then the trial decoding, and the allocation last.
  if (!BitmapByteCount(format)) return ANN_ERR_NO_MEMORY;
  if (MustProveItsSize(format) && !HasEveryRow(page.get(), format.Height)) return ANN_ERR_FILE_FORMAT;
  if (const Status status = Bitmap::Allocate(format, ColorsOf(page, layout), bitmap); Failed(status))
    return status;
  const uint64_t stored = static_cast<uint64_t>(TIFFScanlineSize64(page.get()));
  // TIFFReadScanline is not told how long the buffer is, so this comparison is what keeps it
  // within the row. Ten pixels of three wide samples take 60 bytes in the file and 30 in the
  // bitmap.
  if ((layout.WideColourSamples ? stored / 2 : stored) > bitmap.BytesPerLine()) return ANN_ERR_FILE_FORMAT;
  Bytes scratch(layout.WideColourSamples ? static_cast<size_t>(stored) : 0);
  for (int row = 0; row < format.Height; ++row) {
    if (const Status status = ReadRow(page.get(), layout, row, scratch, bitmap.MutableRow(row));
        Failed(status))
      return status;
    ConvertRow(bitmap.MutableRow(row), format.Width, layout);
  }
  bitmap.SetResolution(ResolutionOf(page, format));
  return ANN_SUCCESS;
}

// A table equal to a grey ramp, in either direction, is stored as grey without a colour map. For 1
// bit that also decides whether WriteDescription can choose fax compression.
Layout LayoutFor(const Bitmap& bitmap) {
  const int bits = bitmap.BitsPerPixel();
  if (bits > 16) return {bits, static_cast<uint16_t>(bits / CHAR_BIT), PHOTOMETRIC_RGB};
  for (const uint16_t gray : {PHOTOMETRIC_MINISBLACK, PHOTOMETRIC_MINISWHITE}) {
    if (std::ranges::equal(bitmap.Colors(), Grays(bits, gray), {}, ColorOfEntry, ColorOfEntry))
      return {bits, 1, gray};
  }
  return {bits, 1, PHOTOMETRIC_PALETTE};
}

// Multiplying by 0x101 repeats the byte, so 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF, and the
// shift in ColorsOf gives the same byte back. libtiff takes as many entries as the bits per sample
// allow, so that tag must be set before; entries past a short table are zero.
bool WriteColorMap(TIFF* tiff, std::span<const RGBQUAD> colors) {
  std::array<uint16_t, 1 << kMaxIndexedBits> red{}, green{}, blue{};
  for (size_t i = 0; i < colors.size(); ++i) {
    red[i] = colors[i].rgbRed * kColorMapScale;
    green[i] = colors[i].rgbGreen * kColorMapScale;
    blue[i] = colors[i].rgbBlue * kColorMapScale;
  }
  return TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

bool WriteResolution(TIFF* tiff, SIZE resolution) {
  // An unknown resolution leaves the tags out and counts as success.
  if (resolution.cx == 0 || resolution.cy == 0) return true;
  return TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<double>(resolution.cx)) &&
         TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<double>(resolution.cy)) &&
         TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
}

bool WriteDescription(TIFF* tiff, const Bitmap& bitmap, const Layout& layout) {
  const bool blackAndWhite = layout.BitsPerPixel == 1 && layout.Photometric != PHOTOMETRIC_PALETTE;
  // Set in this order and ahead of the tags below, which depend on them: the default strip size
  // follows from width and depth, and the extra sample must fit into the samples per pixel.
  const std::pair<uint32_t, int> fields[] = {
      {TIFFTAG_IMAGEWIDTH, bitmap.Width()},
      {TIFFTAG_IMAGELENGTH, bitmap.Height()},
      {TIFFTAG_BITSPERSAMPLE, layout.BitsPerSample()},
      {TIFFTAG_SAMPLESPERPIXEL, layout.SamplesPerPixel},
      {TIFFTAG_PHOTOMETRIC, layout.Photometric},
      {TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG},
      {TIFFTAG_COMPRESSION, blackAndWhite ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW},
  };
  const uint16_t fourthSample =
      KernelBitmapUsesAlpha(bitmap) ? EXTRASAMPLE_UNASSALPHA : EXTRASAMPLE_UNSPECIFIED;
  return std::ranges::all_of(
             fields, [=](const auto& field) { return TIFFSetField(tiff, field.first, field.second); }) &&
         TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP,
                      blackAndWhite ? bitmap.Height() : TIFFDefaultStripSize(tiff, 0)) &&
         (layout.BitsPerPixel != 32 || TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &fourthSample)) &&
         (layout.Photometric != PHOTOMETRIC_PALETTE || WriteColorMap(tiff, bitmap.Colors())) &&
         WriteResolution(tiff, bitmap.Resolution());
}

bool WritePrivateTag(TIFF* tiff, const TiffTag& tag) {
  static char name[] = "Private";
  // The tag must be registered before it is set, because libtiff refuses numbers that it does not
  // know. TIFF_VARIABLE2 makes it expect a 32-bit count ahead of the data, hence the cast below.
  // libtiff keeps the pointer to the name, so the name is static.
  const TIFFFieldInfo field{tag.Number,   TIFF_VARIABLE2, TIFF_VARIABLE2, static_cast<TIFFDataType>(tag.Type),
                            FIELD_CUSTOM, true,           true,           name};
  return TIFFMergeFieldInfo(tiff, &field, 1) == 0 &&
         TIFFSetField(tiff, tag.Number, static_cast<uint32_t>(tag.Data.size()), tag.Data.data());
}

bool WritePixels(TIFF* tiff, const Bitmap& bitmap, const Layout& layout) {
  // A copy, because libtiff changes the rows that it is given.
  Bytes scratch(bitmap.BytesPerLine());
  for (int row = 0; row < bitmap.Height(); ++row) {
    // Copied afresh for each row, since the conversion and the encoder both work in the buffer.
    std::ranges::copy(bitmap.Row(row), scratch.begin());
    ConvertRow(scratch, bitmap.Width(), layout);
    if (TIFFWriteScanline(tiff, scratch.data(), row, 0) < 0) return false;
  }
  return true;
}

}  // namespace

Status LoadTiffPage(const ImageSource& source, int page, Bitmap& bitmap) {
  TiffReader reader{source};
  if (const Status status = reader.OpenPage(page); Failed(status)) return status;
  const uint32_t width = reader.Field<uint32_t>(TIFFTAG_IMAGEWIDTH).value_or(0);
  const uint32_t height = reader.Field<uint32_t>(TIFFTAG_IMAGELENGTH).value_or(0);
  // Checked as unsigned numbers, before they are cast to int for the format. A missing tag counts
  // as 0.
  if (!IsPlausibleImageSize(width, height)) return ANN_ERR_FILE_FORMAT;
  const std::optional<Layout> layout = LayoutOf(reader);
  if (!layout) return ANN_ERR_NOT_SUPPORTED;

  // Depth alone tells grey from colour here: LayoutOf lets 16 bits per pixel through for grey
  // only, as wide colour has already become 24 or 32.
  const BitmapFormat format{
      static_cast<int>(width), static_cast<int>(height), layout->BitsPerPixel,
      static_cast<uint32_t>(layout->BitsPerPixel == 16 ? ANN_ORDER_GRAY : ANN_ORDER_BGR),
      reader.Field<uint16_t>(TIFFTAG_ORIENTATION).value_or(ANN_VIEW_TOP_LEFT)};
  return ReadPixels(reader, *layout, format, bitmap);
}

Status EncodeTiffPage(Bitmap bitmap, std::span<const TiffTag> tags, bool bigEndian, Bytes& file) {
  Status status = KernelBitmapChangeViewPerspective(bitmap, ANN_VIEW_TOP_LEFT);
  // LayoutFor has no layout for 16-bit colour, so that grows to 24 bits, while 24 and 32 stay.
  // Indexed and grey bitmaps keep their depth.
  if (!Failed(status) && !IsIndexed(bitmap.BitsPerPixel()) && bitmap.Order() != ANN_ORDER_GRAY) {
    status = KernelBitmapChangeColorDepth(bitmap, std::max(bitmap.BitsPerPixel(), 24));
  }
  if (Failed(status)) return status;

  TiffWriter writer{bigEndian};
  TIFF* tiff = writer.get();
  const Layout layout = LayoutFor(bitmap);
  // Stops at the first step that fails, a null `tiff` included; Finish is called either way and
  // turns the outcome into a status.
  const bool complete =
      tiff && WriteDescription(tiff, bitmap, layout) &&
      std::ranges::all_of(tags, [=](const TiffTag& tag) { return WritePrivateTag(tiff, tag); }) &&
      WritePixels(tiff, bitmap, layout);
  return writer.Finish(complete, file);
}

}  // namespace zkann
