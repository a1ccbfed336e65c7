// Images through the Windows Imaging Component.
#include "platform/file/wic_image.h"

#include <wincodec.h>

#include <algorithm>
#include <array>

#include "platform/file/image_limits.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/com.h"
#include "platform/kernel/pixels.h"

namespace zkann {
namespace {

using Factory = ComPtr<IWICImagingFactory>;
using WicColors = std::array<WICColor, 1 << kMaxIndexedBits>;

// Decodes a page into a Bitmap, and encodes a Bitmap as PNG or JPEG in memory. Loading looks the
// frame's pixel format up in a table: rows in a listed format are copied as they are, and others
// go through a converter to 32 bits, then down to 24 if no pixel is translucent. Encoding first
// changes the bitmap to a depth that the codec takes, writes a frame to a memory stream and reads
// the stream back. Both entry points declare the ComScope ahead of the COM pointers, so it is
// destroyed after them.
struct PixelFormat {
  const GUID& Id;
  int BitsPerPixel;
  uint32_t Order;
  // Where this is false, the bitmap is allocated with an empty colour list, even for the indexed
  // depths that hold grey.
  bool HasPalette;
};

// The formats whose rows a bitmap holds as they are. Of several for one depth and order, the first is
// written.
const PixelFormat kPixelFormats[] = {
    {GUID_WICPixelFormat1bppIndexed, 1, ANN_ORDER_BGR, true},
    {GUID_WICPixelFormatBlackWhite, 1, ANN_ORDER_BGR, false},
    {GUID_WICPixelFormat4bppIndexed, 4, ANN_ORDER_BGR, true},
    {GUID_WICPixelFormat4bppGray, 4, ANN_ORDER_BGR, false},
    {GUID_WICPixelFormat8bppIndexed, 8, ANN_ORDER_BGR, true},
    {GUID_WICPixelFormat8bppGray, 8, ANN_ORDER_BGR, false},
    {GUID_WICPixelFormat16bppBGR555, 16, ANN_ORDER_BGR, false},
    {GUID_WICPixelFormat16bppGray, 16, ANN_ORDER_GRAY, false},
    {GUID_WICPixelFormat24bppBGR, 24, ANN_ORDER_BGR, false},
    {GUID_WICPixelFormat32bppBGRA, 32, ANN_ORDER_BGR, false},
    {GUID_WICPixelFormat32bppBGR, 32, ANN_ORDER_BGR, false},
};

// The first version's identifier, which every Windows with the component knows.
Factory CreateFactory() { return Factory::Create(CLSID_WICImagingFactory1); }

// Null for a format that is not listed, which sends LoadWicImage by way of the converter.
const PixelFormat* FindFormat(const GUID& id) {
  const auto* found =
      std::ranges::find_if(kPixelFormats, [&](const PixelFormat& format) { return format.Id == id; });
  return found == std::end(kPixelFormats) ? nullptr : found;
}

// Relies on a match being there, so PrepareForCodec has to run first. Formats with a palette match
// by depth alone, and 32 bits find BGRA ahead of BGR.
const PixelFormat& FormatFor(const Bitmap& bitmap) {
  return *std::ranges::find_if(kPixelFormats, [&](const PixelFormat& format) {
    return format.BitsPerPixel == bitmap.BitsPerPixel() &&
           (format.HasPalette || format.Order == bitmap.Order());
  });
}

// Gives an empty list when the palette cannot be read. WIC keeps red above blue in a colour and
// COLORREF keeps blue above red, hence the exchange.
std::vector<RGBQUAD> ColorsOf(const Factory& factory, IWICBitmapSource* source) {
  ComPtr<IWICPalette> palette;
  WicColors entries{};
  UINT count = 0;
  if (FAILED(factory->CreatePalette(palette.put())) || FAILED(source->CopyPalette(palette.get())) ||
      FAILED(palette->GetColors(entries.size(), entries.data(), &count))) {
    return {};
  }
  std::vector<RGBQUAD> colors(count);
  for (UINT i = 0; i < count; ++i) colors[i] = EntryOfColor(SwapRedAndBlue(entries[i]));
  return colors;
}

// Asks for the bottom row alone, which tests the stated height without memory for the whole
// picture. Four bytes a pixel are enough for the widest listed format.
bool HasLastRow(IWICBitmapSource* source, const BitmapFormat& format) {
  const WICRect last{0, format.Height - 1, format.Width, 1};
  Bytes row(format.Width * sizeof(RGBQUAD));
  const UINT size = static_cast<UINT>(row.size());
  return SUCCEEDED(source->CopyPixels(&last, size, size, row.data()));
}

Status ReadPixels(const Factory& factory, IWICBitmapSource* source, const PixelFormat& pixelFormat,
                  Bitmap& bitmap) {
  UINT width = 0, height = 0;
  if (FAILED(source->GetSize(&width, &height)) || !IsPlausibleImageSize(width, height))
    return ANN_ERR_FILE_FORMAT;
  const BitmapFormat format{static_cast<int>(width), static_cast<int>(height), pixelFormat.BitsPerPixel,
                            pixelFormat.Order};
  // Must come before the allocation, which is what it guards.
  if (MustProveItsSize(format) && !HasLastRow(source, format)) return ANN_ERR_FILE_FORMAT;
  const std::vector<RGBQUAD> colors =
      pixelFormat.HasPalette ? ColorsOf(factory, source) : std::vector<RGBQUAD>{};
  if (const Status status = Bitmap::Allocate(format, colors, bitmap); Failed(status)) return status;

  // The decoder fills the whole bitmap in one call, with the bitmap's own line length as the
  // stride.
  const std::span<uint8_t> pixels = bitmap.MutablePixels();
  if (FAILED(source->CopyPixels(nullptr, static_cast<UINT>(bitmap.BytesPerLine()),
                                static_cast<UINT>(pixels.size()), pixels.data()))) {
    return ANN_ERR_FILE_FORMAT;
  }
  double x = 0, y = 0;
  // A missing resolution does not fail the load, since the pixels are already there.
  if (SUCCEEDED(source->GetResolution(&x, &y)))
    bitmap.SetResolution({WholeResolution(x), WholeResolution(y)});
  return ANN_SUCCESS;
}

// A bit of kOpaque that one pixel lacks is lost from `all` for good, so the comparison holds only
// if no pixel lacks any.
bool IsOpaque(const Bitmap& bitmap) {
  const PixelReader pixels{bitmap};
  uint32_t all = kOpaque;
  ForEachPoint(RectOfSize(bitmap.UprightSize()), [&](int x, int y) { all &= pixels.Get(x, y); });
  return all == kOpaque;
}

// By way of 32 bits, the one format into which every other converts.
Status ReadAsTrueColor(const Factory& factory, IWICBitmapSource* source, Bitmap& bitmap) {
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return ANN_ERR_FILE_FORMAT;
  }
  const Status status =
      ReadPixels(factory, converter.get(), *FindFormat(GUID_WICPixelFormat32bppBGRA), bitmap);
  // The fourth byte is dropped only when it says nothing. A failed read is passed on unchanged,
  // and a bitmap with a translucent pixel stays at 32 bits.
  return !Failed(status) && IsOpaque(bitmap) ? KernelBitmapChangeColorDepth(bitmap, 24) : status;
}

// Gives a null pointer when any step fails. The stream works on the caller's bytes without copying
// them, so `file` must outlive the decoder. Its length has to fit into a DWORD.
ComPtr<IWICBitmapDecoder> OpenDecoder(const Factory& factory, ByteView file) {
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  // The stream could write to the bytes, but a decoder only reads.
  if (file.size() <= MAXDWORD && SUCCEEDED(factory->CreateStream(stream.put())) &&
      SUCCEEDED(
          stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size())))) {
    factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put());
  }
  return decoder;
}

// Brings a bitmap into a format that the codec stores without converting it.
Status PrepareForCodec(Bitmap& bitmap, uint32_t format) {
  const Status status = KernelBitmapChangeViewPerspective(bitmap, ANN_VIEW_TOP_LEFT);
  const bool png = format == ANN_IMAGE_PNG;
  // An indexed bitmap can go into a PNG with its palette, so it is finished here. For JPEG it goes
  // on and becomes 24 bits.
  if (Failed(status) || (png && IsIndexed(bitmap.BitsPerPixel()))) return status;
  // Not 16-bit grey, whose bytes some encoders write in the wrong order.
  if (png && bitmap.Order() == ANN_ORDER_GRAY) return KernelBitmapChangeColorDepth(bitmap, kMaxIndexedBits);
  // Only PNG keeps alpha: a 32-bit bitmap that uses it stays at 32 bits there, and becomes 24 for
  // JPEG.
  return KernelBitmapChangeColorDepth(bitmap, png && KernelBitmapUsesAlpha(bitmap) ? 32 : 24);
}

bool WritePalette(const Factory& factory, IWICBitmapFrameEncode* frame, std::span<const RGBQUAD> colors) {
  // Bitmaps without a colour table need no palette, which counts as success.
  if (colors.empty()) return true;
  WicColors entries{};
  // WIC reads the top byte of an entry as alpha, so it is filled in to keep the colours from
  // turning transparent.
  std::ranges::transform(colors, entries.begin(),
                         [](RGBQUAD color) { return SwapRedAndBlue(ColorOfEntry(color)) | kOpaque; });
  ComPtr<IWICPalette> palette;
  return SUCCEEDED(factory->CreatePalette(palette.put())) &&
         SUCCEEDED(palette->InitializeCustom(entries.data(), static_cast<UINT>(colors.size()))) &&
         SUCCEEDED(frame->SetPalette(palette.get()));
}

bool WriteFrame(const Factory& factory, IWICBitmapFrameEncode* frame, const Bitmap& bitmap) {
  const GUID& wanted = FormatFor(bitmap).Id;
  // SetPixelFormat overwrites this with the nearest format that the encoder offers. If that
  // differs, the rows would be taken for something else, so the frame is given up.
  GUID granted = wanted;
  const SIZE resolution = bitmap.Resolution();
  const ByteView pixels = bitmap.Pixels();
  // The order matters: the frame must be initialised before its properties are set, these must
  // precede the pixels, and Commit ends the frame.
  return SUCCEEDED(frame->Initialize(nullptr)) &&
         SUCCEEDED(frame->SetSize(bitmap.Width(), bitmap.Height())) &&
         (resolution.cx == 0 || resolution.cy == 0 ||
          SUCCEEDED(frame->SetResolution(resolution.cx, resolution.cy))) &&
         SUCCEEDED(frame->SetPixelFormat(&granted)) && granted == wanted &&
         WritePalette(factory, frame, bitmap.Colors()) &&
         SUCCEEDED(frame->WritePixels(bitmap.Height(), static_cast<UINT>(bitmap.BytesPerLine()),
                                      static_cast<UINT>(pixels.size()), const_cast<BYTE*>(pixels.data()))) &&
         SUCCEEDED(frame->Commit());
}

bool ReadStream(IStream* stream, Bytes& contents) {
  STATSTG state{};
  // Writing has left the position at the end of the stream, so reading must first go back to the
  // start.
  if (FAILED(stream->Stat(&state, STATFLAG_NONAME)) || FAILED(stream->Seek({}, STREAM_SEEK_SET, nullptr)))
    return false;
  contents.resize(state.cbSize.LowPart);
  ULONG count = 0;
  // Compared with the full 64-bit size. A stream of 4 GiB and 10 bytes would have a low part of
  // 10, and reading 10 bytes would not pass for success.
  return SUCCEEDED(stream->Read(contents.data(), state.cbSize.LowPart, &count)) &&
         count == state.cbSize.QuadPart;
}

}  // namespace

Status LoadWicImage(ByteView file, int page, Bitmap& bitmap) {
  const ComScope com;
  const Factory factory = CreateFactory();
  if (!factory) return ANN_ERR_LIBRARY_FAULT;
  const ComPtr<IWICBitmapDecoder> decoder = OpenDecoder(factory, file);
  UINT pageCount = 0;
  if (!decoder || FAILED(decoder->GetFrameCount(&pageCount)) || pageCount == 0) return ANN_ERR_FILE_FORMAT;
  // Pages count from 1 and WIC's frames from 0. A negative page becomes a huge unsigned number and
  // is not found either.
  if (static_cast<UINT>(page) > pageCount) return ANN_ERR_PAGE_NOT_FOUND;

  ComPtr<IWICBitmapFrameDecode> frame;
  GUID id{};
  if (FAILED(decoder->GetFrame(page - 1, frame.put())) || FAILED(frame->GetPixelFormat(&id)))
    return ANN_ERR_FILE_FORMAT;
  const PixelFormat* format = FindFormat(id);
  return format ? ReadPixels(factory, frame.get(), *format, bitmap)
                : ReadAsTrueColor(factory, frame.get(), bitmap);
}

Status EncodeWicImage(Bitmap bitmap, uint32_t format, Bytes& file) {
  if (const Status status = PrepareForCodec(bitmap, format); Failed(status)) return status;
  const ComScope com;
  const Factory factory = CreateFactory();
  if (!factory) return ANN_ERR_LIBRARY_FAULT;
  const GUID& container = format == ANN_IMAGE_PNG ? GUID_ContainerFormatPng : GUID_ContainerFormatJpeg;
  ComPtr<IStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  // The encoder is committed after its frame, and the stream is read only after both. TRUE lets
  // the stream free its memory when it is released.
  const bool encoded = SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) &&
                       SUCCEEDED(factory->CreateEncoder(container, nullptr, encoder.put())) &&
                       SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
                       SUCCEEDED(encoder->CreateNewFrame(frame.put(), nullptr)) &&
                       WriteFrame(factory, frame.get(), bitmap) && SUCCEEDED(encoder->Commit()) &&
                       ReadStream(stream.get(), file);
  // Any failed step gives the same status, and `file` is meaningful only on success, as ReadStream
  // may have resized it before failing.
  return encoded ? ANN_SUCCESS : ANN_ERR_FILE_WRITE;
}

}  // namespace zkann
