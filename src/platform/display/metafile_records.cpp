// The records of metafiles that state how much they hold.
#include "platform/display/metafile_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace zkann {
namespace {

constexpr uint64_t kWordsPerPoint = 2;
constexpr uint64_t kWordsPerPaletteEntry = 2;
constexpr uint64_t kBitsPerStrideUnit = 32;
constexpr uint64_t kBytesPerStrideUnit = 4;
constexpr int kMostBitsPerPixel = 32;
constexpr DWORD kCoreHeaderSize = 12;
// Where the file's extended pen begins, whose handle field is 32 bits wide in the file on either build.
constexpr uint64_t kExtendedPenAt = sizeof(EMR) + 5 * sizeof(DWORD);

// The parameters as words, which the records count in.
class Words {
 public:
  explicit Words(ByteView parameters) : bytes_(parameters) {}

  uint64_t size() const { return bytes_.size() / sizeof(WORD); }
  uint16_t operator[](uint64_t at) const { return ReadAt<uint16_t>(bytes_, at * sizeof(WORD)).value_or(0); }
  bool Has(uint64_t words) const { return words <= size(); }
  ByteView From(uint64_t at) const {
    return at * sizeof(WORD) <= bytes_.size() ? bytes_.subspan(static_cast<size_t>(at * sizeof(WORD)))
                                              : ByteView{};
  }

 private:
  ByteView bytes_;
};

uint64_t WordsForBytes(uint64_t bytes) { return (bytes + 1) / sizeof(WORD); }

bool PointsFit(const Words& words) {
  const auto count = static_cast<int16_t>(words[0]);
  return words.Has(1) && count >= 0 && words.Has(1 + count * kWordsPerPoint);
}

bool PolygonsFit(const Words& words) {
  const auto count = static_cast<int16_t>(words[0]);
  if (!words.Has(1) || count < 0 || !words.Has(uint64_t{1} + count)) return false;
  uint64_t points = 0;
  for (int16_t i = 0; i < count; ++i) points += words[1 + i];
  return words.Has(1 + count + points * kWordsPerPoint);
}

bool TextFits(const Words& words) {
  return words.Has(1) && words.Has(1 + WordsForBytes(words[0]) + kWordsPerPoint);
}

// y, x, length, options, the rectangle that two options ask for, the characters and then maybe the advances.
bool SpacedTextFits(const Words& words) {
  constexpr uint64_t kFixed = 4, kRectWords = 4;
  if (!words.Has(kFixed)) return false;
  const uint64_t length = words[2];
  const uint64_t rect = (words[3] & (ETO_OPAQUE | ETO_CLIPPED)) ? kRectWords : 0;
  const uint64_t text = kFixed + rect + WordsForBytes(length);
  if (!words.Has(text)) return false;
  // Windows takes the advances when there is room for them, and reads them all.
  const uint64_t rest = words.size() - text;
  const uint64_t advances = (words[3] & ETO_PDY) ? 2 * length : length;
  return rest == 0 || rest >= advances;
}

bool PaletteFits(const Words& words) {
  return words.Has(2) && words.Has(2 + words[1] * kWordsPerPaletteEntry);
}

bool EscapeFits(const Words& words) { return words.Has(2) && words.Has(2 + WordsForBytes(words[1])); }

// The header, then each scan: its count of edges, top, bottom, the edges and the count again.
bool RegionFits(const Words& words) {
  constexpr uint64_t kHeader = 11, kScanCountAt = 5, kScanFrame = 4;
  if (!words.Has(kHeader)) return false;
  uint64_t at = kHeader;
  for (uint16_t scan = 0; scan < words[kScanCountAt]; ++scan) {
    if (!words.Has(at + 1)) return false;
    at += kScanFrame + words[at];
    if (!words.Has(at)) return false;
  }
  return true;
}

// The bytes that a device-independent bitmap's header and colours take, and those of as many lines of pixels
// as are played; none when the header itself is short or makes no sense.
struct BitmapSizes {
  uint64_t Header, Pixels;
  int64_t Width, Height;
};

std::optional<BitmapSizes> BitmapNeeds(ByteView dib, WORD usage, std::optional<uint64_t> linesPlayed) {
  const std::optional<DWORD> headerSize = ReadAt<DWORD>(dib, 0);
  if (!headerSize || *headerSize < kCoreHeaderSize) return std::nullopt;
  int64_t width = 0, height = 0;
  uint64_t bitCount = 0, compression = BI_RGB, colorsUsed = 0, imageSize = 0;
  uint64_t entrySize = usage == DIB_PAL_COLORS ? sizeof(WORD) : sizeof(RGBQUAD);
  uint64_t colorsAt = *headerSize;
  if (*headerSize == kCoreHeaderSize) {
    const auto core = ReadAt<BITMAPCOREHEADER>(dib, 0);
    if (!core) return std::nullopt;
    width = core->bcWidth;
    height = core->bcHeight;
    bitCount = core->bcBitCount;
    if (usage != DIB_PAL_COLORS) entrySize = sizeof(RGBTRIPLE);
  } else {
    const auto info = ReadAt<BITMAPINFOHEADER>(dib, 0);
    if (!info || *headerSize < sizeof *info) return std::nullopt;
    width = info->biWidth;
    height = std::abs(int64_t{info->biHeight});
    bitCount = info->biBitCount;
    compression = info->biCompression;
    colorsUsed = info->biClrUsed;
    imageSize = info->biSizeImage;
    if (compression == BI_BITFIELDS && *headerSize == sizeof *info) colorsAt += 3 * sizeof(DWORD);
  }
  if (width <= 0 || height <= 0 || bitCount == 0 || bitCount > kMostBitsPerPixel) return std::nullopt;
  const uint64_t colors = colorsUsed != 0 ? colorsUsed : bitCount <= 8 ? uint64_t{1} << bitCount : 0;
  uint64_t pixels = imageSize;
  if (compression == BI_RGB || compression == BI_BITFIELDS) {
    const uint64_t stride = (static_cast<uint64_t>(width) * bitCount + kBitsPerStrideUnit - 1) /
                            kBitsPerStrideUnit * kBytesPerStrideUnit;
    const uint64_t lines = std::min<uint64_t>(static_cast<uint64_t>(height), linesPlayed.value_or(height));
    // A recorder copies as many bytes as the header's size of the image says, where it says any.
    pixels = linesPlayed ? stride * lines : std::max(stride * lines, imageSize);
  } else if (imageSize == 0) {
    return std::nullopt;
  }
  return BitmapSizes{colorsAt + colors * entrySize, pixels, width, height};
}

// A device-independent bitmap: its header, its colours and its pixels, one after the other.
bool BitmapFits(ByteView dib, WORD usage, std::optional<uint64_t> linesPlayed = std::nullopt) {
  const std::optional<BitmapSizes> needs = BitmapNeeds(dib, usage, linesPlayed);
  return needs && FitsWithin(needs->Header, needs->Pixels, dib.size());
}

// A pattern brush's old bitmap has a gap of this many bytes before its bits.
constexpr uint64_t kPatternBrushGap = 18;

// The old device-dependent bitmap: type, width, height, bytes a line, planes and bits a pixel; then, for a
// brush, a gap.
bool OldBitmapFits(const Words& words, uint64_t at, uint64_t gap = 0) {
  constexpr uint64_t kHeaderWords = 5;
  if (!words.Has(at + kHeaderWords)) return false;
  const uint64_t height = words[at + 2], lineBytes = words[at + 3];
  const uint64_t planes = words[at + 4] & 0xFF;
  return FitsWithin(kHeaderWords * sizeof(WORD) + gap, lineBytes * height * planes, words.From(at).size());
}

// A font's height, width, escapement, orientation and weight, and its eight one-byte fields; then its face
// name.
constexpr uint64_t kFontFieldWords = 5 + 4;
constexpr uint64_t kFontWords = kFontFieldWords + LF_FACESIZE / sizeof(WORD);

// The words that Windows reads for a record of fixed size, whatever its length says; 0 for the others.
uint64_t FixedWords(WORD function) {
  // A pen's style, width as a point and colour; a brush's style, colour and hatch.
  constexpr uint64_t kPenWords = 5, kBrushWords = 4;
  switch (function) {
    case META_CREATEFONTINDIRECT: return kFontWords;
    case META_CREATEPENINDIRECT: return kPenWords;
    case META_CREATEBRUSHINDIRECT: return kBrushWords;
    case META_ARC:
    case META_PIE:
    case META_CHORD: return 8;
    case META_ROUNDRECT:
    case META_PATBLT: return 6;
    case META_EXTFLOODFILL: return 5;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_SETPIXEL:
    case META_FLOODFILL:
    case META_FRAMEREGION:
    case META_INTERSECTCLIPRECT:
    case META_EXCLUDECLIPRECT:
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT: return 4;
    case META_LINETO:
    case META_MOVETO:
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG:
    case META_OFFSETCLIPRGN:
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
    case META_SETTEXTJUSTIFICATION:
    case META_SETMAPPERFLAGS:
    case META_FILLREGION: return 2;
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_SELECTCLIPREGION:
    case META_SELECTPALETTE:
    case META_INVERTREGION:
    case META_PAINTREGION:
    case META_RESTOREDC:
    case META_RESIZEPALETTE:
    case META_SETBKMODE:
    case META_SETMAPMODE:
    case META_SETROP2:
    case META_SETPOLYFILLMODE:
    case META_SETSTRETCHBLTMODE:
    case META_SETTEXTALIGN:
    case META_SETTEXTCHAREXTRA: return 1;
    default: return 0;
  }
}

// The block transfers hold a bitmap unless they are as short as the form without one.
bool HoldsBitmap(WORD function, const Words& words) {
  constexpr int kParameterCountShift = 8;
  return words.size() != static_cast<uint64_t>(function >> kParameterCountShift);
}

// An enhanced record's points, each of `pointSize` bytes, after its bounds and their count.
bool EnhancedPointsFit(ByteView record, uint64_t pointSize) {
  constexpr uint64_t kCountAt = offsetof(EMRPOLYLINE, cptl), kPointsAt = offsetof(EMRPOLYLINE, aptl);
  const std::optional<DWORD> count = ReadAt<DWORD>(record, kCountAt);
  return count && FitsWithin(kPointsAt, *count * pointSize, record.size());
}

// Figures by their point counts, and then all their points.
bool EnhancedFiguresFit(ByteView record, uint64_t pointSize) {
  constexpr uint64_t kFiguresAt = offsetof(EMRPOLYPOLYLINE, nPolys),
                     kPointsAt = offsetof(EMRPOLYPOLYLINE, cptl);
  constexpr uint64_t kCountsAt = offsetof(EMRPOLYPOLYLINE, aPolyCounts);
  const std::optional<DWORD> figures = ReadAt<DWORD>(record, kFiguresAt);
  const std::optional<DWORD> points = ReadAt<DWORD>(record, kPointsAt);
  if (!figures || !points || !FitsWithin(kCountsAt, uint64_t{*figures} * sizeof(DWORD), record.size()))
    return false;
  uint64_t counted = 0;
  for (DWORD i = 0; i < *figures; ++i) counted += *ReadAt<DWORD>(record, kCountsAt + i * sizeof(DWORD));
  return counted <= *points &&
         FitsWithin(kCountsAt + uint64_t{*figures} * sizeof(DWORD), *points * pointSize, record.size());
}

// Points and then a byte of its kind for each.
bool EnhancedDrawingFits(ByteView record, uint64_t pointSize) {
  const std::optional<DWORD> count = ReadAt<DWORD>(record, offsetof(EMRPOLYDRAW, cptl));
  return count && FitsWithin(offsetof(EMRPOLYDRAW, aptl), *count * (pointSize + 1), record.size());
}

// A string's characters and its advances, which its offsets place anywhere in the record.
bool EnhancedStringFits(ByteView record, uint64_t at, uint64_t charSize) {
  const auto text = ReadAt<EMRTEXT>(record, at);
  if (!text) return false;
  const uint64_t advances = (text->fOptions & ETO_PDY) ? 2 : 1;
  return FitsWithin(text->offString, text->nChars * charSize, record.size()) &&
         (text->offDx == 0 || FitsWithin(text->offDx, text->nChars * advances * sizeof(LONG), record.size()));
}

bool EnhancedTextFits(ByteView record, uint64_t charSize) {
  return EnhancedStringFits(record, offsetof(EMREXTTEXTOUTW, emrtext), charSize);
}

// A count of strings, each described as a single text record describes its one.
bool EnhancedTextsFit(ByteView record, uint64_t charSize) {
  constexpr uint64_t kCountAt = offsetof(EMRPOLYTEXTOUTW, cStrings),
                     kTextsAt = offsetof(EMRPOLYTEXTOUTW, aemrtext);
  const std::optional<LONG> count = ReadAt<LONG>(record, kCountAt);
  if (!count || *count < 0 || !FitsWithin(kTextsAt, uint64_t(*count) * sizeof(EMRTEXT), record.size()))
    return false;
  for (uint64_t i = 0; i < static_cast<uint64_t>(*count); ++i)
    if (!EnhancedStringFits(record, kTextsAt + i * sizeof(EMRTEXT), charSize)) return false;
  return true;
}

// The fields of a record that place a bitmap in it.
template <typename Record>
struct BitmapFields {
  DWORD Record::*HeaderAt;
  DWORD Record::*HeaderSize;
  DWORD Record::*PixelsAt;
  DWORD Record::*PixelsSize;
  DWORD Record::*Usage;
};

// A bitmap's header and pixels are within the record, and the pixels that its header asks for are within the
// size stated for them, since Windows takes the header's word over the size. A record without a header has no
// bitmap.
template <typename Record>
bool EnhancedBitmapFits(ByteView record, const BitmapFields<Record>& fields,
                        std::optional<uint64_t> linesPlayed = std::nullopt) {
  const std::optional<Record> read = ReadAt<Record>(record, 0);
  if (!read) return false;
  const DWORD headerAt = (*read).*fields.HeaderAt, headerSize = (*read).*fields.HeaderSize;
  const DWORD pixelsSize = (*read).*fields.PixelsSize;
  if (!FitsWithin(headerAt, headerSize, record.size()) ||
      !FitsWithin((*read).*fields.PixelsAt, pixelsSize, record.size()))
    return false;
  if (headerSize == 0) return true;
  const std::optional<BitmapSizes> needs = BitmapNeeds(record.subspan(headerAt, headerSize),
                                                       static_cast<WORD>((*read).*fields.Usage), linesPlayed);
  return needs && needs->Header <= headerSize && needs->Pixels <= pixelsSize;
}

template <typename Record>
bool EnhancedSourceFits(ByteView record, std::optional<uint64_t> linesPlayed = std::nullopt) {
  return EnhancedBitmapFits<Record>(
      record,
      {&Record::offBmiSrc, &Record::cbBmiSrc, &Record::offBitsSrc, &Record::cbBitsSrc, &Record::iUsageSrc},
      linesPlayed);
}

// Wine maps a stretched transfer between its source and its destination with products of 32 bits, so a
// source rectangle that reaches far beyond its bitmap made its player write outside the pixels it had.
// Windows draws nothing of a source outside the bitmap, so where a transform leaves the source as it is, the
// rectangle must lie on the bitmap.
template <typename Record>
bool EnhancedStretchSourceFits(ByteView record) {
  if (!EnhancedSourceFits<Record>(record)) return false;
  const Record read = *ReadAt<Record>(record, 0);
  if (read.cbBmiSrc == 0) return true;
  if constexpr (requires { read.xformSrc; }) {
    const XFORM& m = read.xformSrc;
    if (m.eM11 != 1 || m.eM12 != 0 || m.eM21 != 0 || m.eM22 != 1 || m.eDx != 0 || m.eDy != 0) return true;
  }
  const std::optional<BitmapSizes> bitmap = BitmapNeeds(record.subspan(read.offBmiSrc, read.cbBmiSrc),
                                                        static_cast<WORD>(read.iUsageSrc), std::nullopt);
  const auto liesOn = [](int64_t start, int64_t extent, int64_t side) {
    return std::min(start, start + extent) >= 0 && std::max(start, start + extent) <= side;
  };
  return bitmap && liesOn(read.xSrc, read.cxSrc, bitmap->Width) &&
         liesOn(read.ySrc, read.cySrc, bitmap->Height);
}

template <typename Record>
bool EnhancedMaskFits(ByteView record) {
  return EnhancedSourceFits<Record>(record) &&
         EnhancedBitmapFits<Record>(record, {&Record::offBmiMask, &Record::cbBmiMask, &Record::offBitsMask,
                                             &Record::cbBitsMask, &Record::iUsageMask});
}

template <typename Record>
bool EnhancedBrushFits(ByteView record) {
  return EnhancedBitmapFits<Record>(
      record, {&Record::offBmi, &Record::cbBmi, &Record::offBits, &Record::cbBits, &Record::iUsage});
}

// A region's header and as many rectangles as it says, within the `size` bytes stated for it and within what
// follows them in the record. Windows takes the header's count over the size.
bool EnhancedRegionFits(ByteView record, uint64_t sizeAt, uint64_t dataAt) {
  const std::optional<DWORD> size = ReadAt<DWORD>(record, sizeAt);
  if (!size || !FitsWithin(dataAt, *size, record.size())) return false;
  const auto header = ReadAt<RGNDATAHEADER>(record, dataAt);
  return header && header->dwSize >= sizeof *header &&
         FitsWithin(header->dwSize, uint64_t{header->nCount} * sizeof(RECT), *size);
}

// Bytes of the size that the record states, which a recorder copies whole.
bool EnhancedDataFits(ByteView record, uint64_t sizeAt, uint64_t dataAt) {
  const std::optional<DWORD> size = ReadAt<DWORD>(record, sizeAt);
  return size && FitsWithin(dataAt, *size, record.size());
}

// A clip region's record may leave the region out, which selects none.
bool EnhancedClipRegionFits(ByteView record) {
  constexpr uint64_t kDataAt = offsetof(EMREXTSELECTCLIPRGN, RgnData);
  return record.size() < kDataAt + sizeof(RGNDATAHEADER) ||
         EnhancedRegionFits(record, offsetof(EMREXTSELECTCLIPRGN, cbRgnData), kDataAt);
}

// As many palette entries as the record's count says, after it.
template <typename Count>
bool EnhancedEntriesFit(ByteView record, uint64_t countAt, uint64_t entriesAt) {
  const std::optional<Count> count = ReadAt<Count>(record, countAt);
  return count && FitsWithin(entriesAt, uint64_t{*count} * sizeof(PALETTEENTRY), record.size());
}

// The bytes that the player reads of each kind of record, whatever its size says: its fixed part, before any
// counted array. Records that are not listed, or that state their lengths, are checked elsewhere or not read.
struct FixedPart {
  DWORD Type;
  uint64_t Size;
};

constexpr uint64_t kExtendedPenFixedSize = kExtendedPenAt + offsetof(EXTLOGPEN32, elpStyleEntry);

constexpr FixedPart kFixedParts[] = {
    {EMR_POLYBEZIER, offsetof(EMRPOLYLINE, aptl)},
    {EMR_POLYGON, offsetof(EMRPOLYLINE, aptl)},
    {EMR_POLYLINE, offsetof(EMRPOLYLINE, aptl)},
    {EMR_POLYBEZIERTO, offsetof(EMRPOLYLINE, aptl)},
    {EMR_POLYLINETO, offsetof(EMRPOLYLINE, aptl)},
    {EMR_POLYPOLYLINE, offsetof(EMRPOLYPOLYLINE, aPolyCounts)},
    {EMR_POLYPOLYGON, offsetof(EMRPOLYPOLYLINE, aPolyCounts)},
    {EMR_SETWINDOWEXTEX, sizeof(EMRSETWINDOWEXTEX)},
    {EMR_SETWINDOWORGEX, sizeof(EMRSETWINDOWORGEX)},
    {EMR_SETVIEWPORTEXTEX, sizeof(EMRSETVIEWPORTEXTEX)},
    {EMR_SETVIEWPORTORGEX, sizeof(EMRSETVIEWPORTORGEX)},
    {EMR_SETBRUSHORGEX, sizeof(EMRSETBRUSHORGEX)},
    {EMR_SETPIXELV, sizeof(EMRSETPIXELV)},
    {EMR_SETMAPPERFLAGS, sizeof(EMRSETMAPPERFLAGS)},
    {EMR_SETMAPMODE, sizeof(EMRSETMAPMODE)},
    {EMR_SETBKMODE, sizeof(EMRSETBKMODE)},
    {EMR_SETPOLYFILLMODE, sizeof(EMRSETPOLYFILLMODE)},
    {EMR_SETROP2, sizeof(EMRSETROP2)},
    {EMR_SETSTRETCHBLTMODE, sizeof(EMRSETSTRETCHBLTMODE)},
    {EMR_SETTEXTALIGN, sizeof(EMRSETTEXTALIGN)},
    {EMR_SETCOLORADJUSTMENT, sizeof(EMRSETCOLORADJUSTMENT)},
    {EMR_SETTEXTCOLOR, sizeof(EMRSETTEXTCOLOR)},
    {EMR_SETBKCOLOR, sizeof(EMRSETBKCOLOR)},
    {EMR_OFFSETCLIPRGN, sizeof(EMROFFSETCLIPRGN)},
    {EMR_MOVETOEX, sizeof(EMRMOVETOEX)},
    {EMR_EXCLUDECLIPRECT, sizeof(EMREXCLUDECLIPRECT)},
    {EMR_INTERSECTCLIPRECT, sizeof(EMRINTERSECTCLIPRECT)},
    {EMR_SCALEVIEWPORTEXTEX, sizeof(EMRSCALEVIEWPORTEXTEX)},
    {EMR_SCALEWINDOWEXTEX, sizeof(EMRSCALEWINDOWEXTEX)},
    {EMR_RESTOREDC, sizeof(EMRRESTOREDC)},
    {EMR_SETWORLDTRANSFORM, sizeof(EMRSETWORLDTRANSFORM)},
    {EMR_MODIFYWORLDTRANSFORM, sizeof(EMRMODIFYWORLDTRANSFORM)},
    {EMR_SELECTOBJECT, sizeof(EMRSELECTOBJECT)},
    {EMR_CREATEPEN, sizeof(EMRCREATEPEN)},
    {EMR_CREATEBRUSHINDIRECT, sizeof(EMRCREATEBRUSHINDIRECT)},
    {EMR_DELETEOBJECT, sizeof(EMRDELETEOBJECT)},
    {EMR_ANGLEARC, sizeof(EMRANGLEARC)},
    {EMR_ELLIPSE, sizeof(EMRELLIPSE)},
    {EMR_RECTANGLE, sizeof(EMRRECTANGLE)},
    {EMR_ROUNDRECT, sizeof(EMRROUNDRECT)},
    {EMR_ARC, sizeof(EMRARC)},
    {EMR_CHORD, sizeof(EMRCHORD)},
    {EMR_PIE, sizeof(EMRPIE)},
    {EMR_SELECTPALETTE, sizeof(EMRSELECTPALETTE)},
    {EMR_CREATEPALETTE, offsetof(EMRCREATEPALETTE, lgpl.palPalEntry)},
    {EMR_SETPALETTEENTRIES, offsetof(EMRSETPALETTEENTRIES, aPalEntries)},
    {EMR_RESIZEPALETTE, sizeof(EMRRESIZEPALETTE)},
    {EMR_EXTFLOODFILL, sizeof(EMREXTFLOODFILL)},
    {EMR_LINETO, sizeof(EMRLINETO)},
    {EMR_ARCTO, sizeof(EMRARCTO)},
    {EMR_POLYDRAW, offsetof(EMRPOLYDRAW, aptl)},
    {EMR_SETARCDIRECTION, sizeof(EMRSETARCDIRECTION)},
    {EMR_SETMITERLIMIT, sizeof(EMRSETMITERLIMIT)},
    {EMR_FILLPATH, sizeof(EMRFILLPATH)},
    {EMR_STROKEANDFILLPATH, sizeof(EMRSTROKEANDFILLPATH)},
    {EMR_STROKEPATH, sizeof(EMRSTROKEPATH)},
    {EMR_SELECTCLIPPATH, sizeof(EMRSELECTCLIPPATH)},
    {EMR_GDICOMMENT, offsetof(EMRGDICOMMENT, Data)},
    {EMR_FILLRGN, offsetof(EMRFILLRGN, RgnData)},
    {EMR_FRAMERGN, offsetof(EMRFRAMERGN, RgnData)},
    {EMR_INVERTRGN, offsetof(EMRINVERTRGN, RgnData)},
    {EMR_PAINTRGN, offsetof(EMRPAINTRGN, RgnData)},
    {EMR_EXTSELECTCLIPRGN, offsetof(EMREXTSELECTCLIPRGN, RgnData)},
    {EMR_BITBLT, sizeof(EMRBITBLT)},
    {EMR_STRETCHBLT, sizeof(EMRSTRETCHBLT)},
    {EMR_MASKBLT, sizeof(EMRMASKBLT)},
    {EMR_PLGBLT, sizeof(EMRPLGBLT)},
    {EMR_SETDIBITSTODEVICE, sizeof(EMRSETDIBITSTODEVICE)},
    {EMR_STRETCHDIBITS, sizeof(EMRSTRETCHDIBITS)},
    {EMR_EXTCREATEFONTINDIRECTW, offsetof(EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(LOGFONTW)},
    {EMR_EXTTEXTOUTA, sizeof(EMREXTTEXTOUTA)},
    {EMR_EXTTEXTOUTW, sizeof(EMREXTTEXTOUTW)},
    {EMR_POLYBEZIER16, offsetof(EMRPOLYLINE16, apts)},
    {EMR_POLYGON16, offsetof(EMRPOLYLINE16, apts)},
    {EMR_POLYLINE16, offsetof(EMRPOLYLINE16, apts)},
    {EMR_POLYBEZIERTO16, offsetof(EMRPOLYLINE16, apts)},
    {EMR_POLYLINETO16, offsetof(EMRPOLYLINE16, apts)},
    {EMR_POLYPOLYLINE16, offsetof(EMRPOLYPOLYLINE16, aPolyCounts)},
    {EMR_POLYPOLYGON16, offsetof(EMRPOLYPOLYLINE16, aPolyCounts)},
    {EMR_POLYDRAW16, offsetof(EMRPOLYDRAW16, apts)},
    {EMR_CREATEMONOBRUSH, sizeof(EMRCREATEMONOBRUSH)},
    {EMR_CREATEDIBPATTERNBRUSHPT, sizeof(EMRCREATEDIBPATTERNBRUSHPT)},
    {EMR_EXTCREATEPEN, kExtendedPenFixedSize},
    {EMR_POLYTEXTOUTA, offsetof(EMRPOLYTEXTOUTA, aemrtext)},
    {EMR_POLYTEXTOUTW, offsetof(EMRPOLYTEXTOUTW, aemrtext)},
    {EMR_SETICMMODE, sizeof(EMRSETICMMODE)},
    {EMR_CREATECOLORSPACE, sizeof(EMRCREATECOLORSPACE)},
    {EMR_SETCOLORSPACE, sizeof(EMRSETCOLORSPACE)},
    {EMR_DELETECOLORSPACE, sizeof(EMRDELETECOLORSPACE)},
    {EMR_ALPHABLEND, sizeof(EMRALPHABLEND)},
    {EMR_SETLAYOUT, sizeof(EMR) + sizeof(DWORD)},
    {EMR_TRANSPARENTBLT, sizeof(EMRTRANSPARENTBLT)},
    {EMR_GRADIENTFILL, offsetof(EMRGRADIENTFILL, Ver)},
    {EMR_CREATECOLORSPACEW, offsetof(EMRCREATECOLORSPACEW, Data)},
};

bool HoldsItsFixedPart(ByteView record, DWORD type) {
  const auto* part = std::ranges::find(kFixedParts, type, &FixedPart::Type);
  return part == std::end(kFixedParts) || record.size() >= part->Size;
}

// Vertices, then triangles or rectangles of indices that each name one of them.
bool GradientFits(ByteView record) {
  const auto fill = ReadAt<EMRGRADIENTFILL>(record, 0);
  if (!fill) return false;
  const uint64_t verticesAt = offsetof(EMRGRADIENTFILL, Ver);
  const uint64_t corners = fill->ulMode == GRADIENT_FILL_TRIANGLE ? 3 : 2;
  const uint64_t meshAt = verticesAt + uint64_t{fill->nVer} * sizeof(TRIVERTEX);
  if (!FitsWithin(verticesAt, uint64_t{fill->nVer} * sizeof(TRIVERTEX), record.size()) ||
      !FitsWithin(meshAt, uint64_t{fill->nTri} * corners * sizeof(ULONG), record.size()))
    return false;
  for (uint64_t i = 0; i < uint64_t{fill->nTri} * corners; ++i) {
    if (*ReadAt<ULONG>(record, meshAt + i * sizeof(ULONG)) >= fill->nVer) return false;
  }
  return true;
}

}  // namespace

bool EnhancedRecordHoldsItsCounts(ByteView record) {
  constexpr uint64_t kLongPoint = sizeof(POINTL), kShortPoint = 2 * sizeof(int16_t);
  const DWORD type = ReadAt<EMR>(record, 0)->iType;
  if (!HoldsItsFixedPart(record, type)) return false;
  switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO: return EnhancedPointsFit(record, kLongPoint);
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: return EnhancedPointsFit(record, kShortPoint);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON: return EnhancedFiguresFit(record, kLongPoint);
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: return EnhancedFiguresFit(record, kShortPoint);
    case EMR_POLYDRAW: return EnhancedDrawingFits(record, kLongPoint);
    case EMR_POLYDRAW16: return EnhancedDrawingFits(record, kShortPoint);
    case EMR_EXTTEXTOUTW: return EnhancedTextFits(record, sizeof(WCHAR));
    case EMR_EXTTEXTOUTA: return EnhancedTextFits(record, sizeof(char));
    case EMR_POLYTEXTOUTW: return EnhancedTextsFit(record, sizeof(WCHAR));
    case EMR_POLYTEXTOUTA: return EnhancedTextsFit(record, sizeof(char));
    case EMR_BITBLT: return EnhancedSourceFits<EMRBITBLT>(record);
    case EMR_STRETCHBLT: return EnhancedStretchSourceFits<EMRSTRETCHBLT>(record);
    case EMR_SETDIBITSTODEVICE: {
      const auto read = ReadAt<EMRSETDIBITSTODEVICE>(record, 0);
      return read && EnhancedSourceFits<EMRSETDIBITSTODEVICE>(record, read->cScans);
    }
    case EMR_STRETCHDIBITS: return EnhancedStretchSourceFits<EMRSTRETCHDIBITS>(record);
    case EMR_ALPHABLEND: return EnhancedStretchSourceFits<EMRALPHABLEND>(record);
    case EMR_TRANSPARENTBLT: return EnhancedStretchSourceFits<EMRTRANSPARENTBLT>(record);
    case EMR_MASKBLT: return EnhancedMaskFits<EMRMASKBLT>(record);
    case EMR_PLGBLT: return EnhancedMaskFits<EMRPLGBLT>(record);
    case EMR_CREATEDIBPATTERNBRUSHPT: return EnhancedBrushFits<EMRCREATEDIBPATTERNBRUSHPT>(record);
    case EMR_CREATEMONOBRUSH: return EnhancedBrushFits<EMRCREATEMONOBRUSH>(record);
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
      return EnhancedRegionFits(record, offsetof(EMRINVERTRGN, cbRgnData), offsetof(EMRINVERTRGN, RgnData));
    case EMR_FILLRGN:
      return EnhancedRegionFits(record, offsetof(EMRFILLRGN, cbRgnData), offsetof(EMRFILLRGN, RgnData));
    case EMR_FRAMERGN:
      return EnhancedRegionFits(record, offsetof(EMRFRAMERGN, cbRgnData), offsetof(EMRFRAMERGN, RgnData));
    case EMR_EXTSELECTCLIPRGN: return EnhancedClipRegionFits(record);
    case EMR_GRADIENTFILL: return GradientFits(record);
    case EMR_GDICOMMENT:
      return EnhancedDataFits(record, offsetof(EMRGDICOMMENT, cbData), offsetof(EMRGDICOMMENT, Data));
    case EMR_CREATEPALETTE:
      return EnhancedEntriesFit<WORD>(record, offsetof(EMRCREATEPALETTE, lgpl.palNumEntries),
                                      offsetof(EMRCREATEPALETTE, lgpl.palPalEntry));
    case EMR_SETPALETTEENTRIES:
      return EnhancedEntriesFit<DWORD>(record, offsetof(EMRSETPALETTEENTRIES, cEntries),
                                       offsetof(EMRSETPALETTEENTRIES, aPalEntries));
    default: return true;
  }
}

uint64_t WindowsRecordSoundWords(WORD function, ByteView parameters) {
  const Words words{parameters};
  return function == META_CREATEFONTINDIRECT && words.Has(kFontFieldWords) && !words.Has(kFontWords)
             ? kFontWords
             : words.size();
}

bool WindowsRecordHoldsItsCounts(WORD function, ByteView parameters) {
  const Words words{parameters};
  // Where a bitmap follows the fixed parameters of a block transfer.
  constexpr uint64_t kBitBltBitmap = 8, kStretchBltBitmap = 10, kStretchDibBitmap = 11, kToDeviceBitmap = 9;
  if (!words.Has(FixedWords(function))) return false;
  switch (function) {
    case META_POLYGON:
    case META_POLYLINE: return PointsFit(words);
    case META_POLYPOLYGON: return PolygonsFit(words);
    case META_TEXTOUT: return TextFits(words);
    case META_EXTTEXTOUT: return SpacedTextFits(words);
    case META_CREATEPALETTE:
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE: return PaletteFits(words);
    case META_ESCAPE: return EscapeFits(words);
    case META_CREATEREGION: return RegionFits(words);
    case META_DIBCREATEPATTERNBRUSH:
      return words.Has(2) && BitmapFits(words.From(2), words[0] == BS_PATTERN ? DIB_RGB_COLORS : words[1]);
    case META_CREATEPATTERNBRUSH: return OldBitmapFits(words, 0, kPatternBrushGap);
    case META_BITBLT: return !HoldsBitmap(function, words) || OldBitmapFits(words, kBitBltBitmap);
    case META_STRETCHBLT: return !HoldsBitmap(function, words) || OldBitmapFits(words, kStretchBltBitmap);
    case META_DIBBITBLT:
      return !HoldsBitmap(function, words) || BitmapFits(words.From(kBitBltBitmap), DIB_RGB_COLORS);
    case META_DIBSTRETCHBLT:
      return !HoldsBitmap(function, words) || BitmapFits(words.From(kStretchBltBitmap), DIB_RGB_COLORS);
    case META_STRETCHDIB:
      return words.Has(kStretchDibBitmap) && BitmapFits(words.From(kStretchDibBitmap), words[2]);
    case META_SETDIBTODEV:
      return words.Has(kToDeviceBitmap) && BitmapFits(words.From(kToDeviceBitmap), words[0], words[1]);
    default: return true;
  }
}

namespace {

// Where a record names a slot of an enhanced metafile's object table, whether it may name a stock object
// instead, and what it does to the slot. Deleting a colour space empties only a slot that holds one: Wine's
// player leaves the slot as it is, so that what another record made there would be put over and leak.
enum class SlotUse { Uses, Fills, Empties, EmptiesColorSpace };

struct TableSlot {
  uint64_t At;
  bool StockAllowed;
  SlotUse Use = SlotUse::Uses;
};

std::optional<TableSlot> EnhancedSlot(DWORD type) {
  constexpr uint64_t kFirst = sizeof(EMR);
  switch (type) {
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE: return TableSlot{kFirst, true};
    case EMR_SETPALETTEENTRIES:
    case EMR_RESIZEPALETTE:
    case EMR_SETCOLORSPACE: return TableSlot{kFirst, false};
    case EMR_DELETEOBJECT: return TableSlot{kFirst, false, SlotUse::Empties};
    case EMR_DELETECOLORSPACE: return TableSlot{kFirst, false, SlotUse::EmptiesColorSpace};
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_CREATEMONOBRUSH:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEPALETTE:
    case EMR_CREATECOLORSPACE:
    case EMR_CREATECOLORSPACEW: return TableSlot{kFirst, false, SlotUse::Fills};
    case EMR_FILLRGN: return TableSlot{offsetof(EMRFILLRGN, ihBrush), false};
    case EMR_FRAMERGN: return TableSlot{offsetof(EMRFRAMERGN, ihBrush), false};
    default: return std::nullopt;
  }
}

// The parameters of a Windows record that name slots of its object table. Windows and Wine read a palette's
// slot from different words, so both must be sound.
std::vector<uint64_t> WindowsSlots(WORD function, const Words& words) {
  switch (function) {
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_INVERTREGION:
    case META_PAINTREGION: return {0};
    case META_SELECTCLIPREGION: return words[0] != 0 ? std::vector<uint64_t>{0} : std::vector<uint64_t>{};
    case META_SELECTPALETTE: return words.Has(2) ? std::vector<uint64_t>{0, 1} : std::vector<uint64_t>{0};
    case META_FILLREGION: return {0, 1};
    case META_FRAMEREGION: return {2, 3};
    default: return {};
  }
}

}  // namespace

EnhancedObjectTable::EnhancedObjectTable(DWORD slots) : held_(slots, Held::Nothing) {}

bool EnhancedObjectTable::Admits(ByteView record) {
  const std::optional<TableSlot> slot = EnhancedSlot(ReadAt<EMR>(record, 0)->iType);
  if (!slot) return true;
  const std::optional<DWORD> index = ReadAt<DWORD>(record, slot->At);
  if (!index) return false;
  if (slot->StockAllowed && (*index & ENHMETA_STOCK_OBJECT) != 0) return true;
  if (*index < kFirstEnhancedSlot || *index >= held_.size()) return false;
  Held& held = held_[*index];
  const DWORD type = ReadAt<EMR>(record, 0)->iType;
  switch (slot->Use) {
    case SlotUse::Uses: break;
    // The player puts a new object over the one in the slot without deleting it, which leaks.
    case SlotUse::Fills:
      if (held != Held::Nothing) return false;
      held = type == EMR_CREATECOLORSPACE || type == EMR_CREATECOLORSPACEW ? Held::ColorSpace : Held::Object;
      break;
    case SlotUse::Empties: held = Held::Nothing; break;
    case SlotUse::EmptiesColorSpace:
      if (held == Held::ColorSpace) held = Held::Nothing;
      break;
  }
  return true;
}

bool WindowsRecordKeepsToItsTable(WORD function, ByteView parameters, WORD slots) {
  const Words words{parameters};
  const std::vector<uint64_t> named = WindowsSlots(function, words);
  return std::all_of(named.begin(), named.end(),
                     [&](uint64_t at) { return words.Has(at + 1) && words[at] < slots; });
}

namespace {

// Wine's player takes time in proportion to a pen's width in the picture's own units, and faulted on one of a
// million; Windows' own recorder writes pens of a few hundred.
constexpr uint64_t kWidestPen = uint64_t{1} << 16;
// Wine's font engine takes minutes to make a font millions of units tall; a font of a million units is
// already tens of metres in the finest units that pictures use.
constexpr int64_t kLargestFont = int64_t{1} << 20;

bool WithinReach(int64_t coordinate) {
  return coordinate >= -kFarthestCoordinate && coordinate <= kFarthestCoordinate;
}

bool FontWithinReach(ByteView record) {
  const auto font = ReadAt<LOGFONTW>(record, offsetof(EMREXTCREATEFONTINDIRECTW, elfw));
  const auto within = [](LONG size) { return std::abs(int64_t{size}) <= kLargestFont; };
  return font && within(font->lfHeight) && within(font->lfWidth);
}

bool PenWithinReach(ByteView record, uint64_t widthAt) {
  const std::optional<DWORD> width = ReadAt<DWORD>(record, widthAt);
  return width && static_cast<LONG>(*width) >= 0 && *width <= kWidestPen;
}

}  // namespace

bool EnhancedRecordStaysWithinReach(ByteView record) {
  switch (ReadAt<EMR>(record, 0)->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: return FontWithinReach(record);
    case EMR_CREATEPEN: return PenWithinReach(record, offsetof(EMRCREATEPEN, lopn.lopnWidth.x));
    case EMR_EXTCREATEPEN: return PenWithinReach(record, kExtendedPenAt + offsetof(EXTLOGPEN32, elpWidth));
    default: break;
  }
  const std::optional<FigureExtent> extent = EnhancedFigureExtent(record, ExtentFor::Entry);
  return !extent || (WithinReach(extent->Left) && WithinReach(extent->Top) && WithinReach(extent->Right) &&
                     WithinReach(extent->Bottom));
}

bool SavedStates::Admits(int64_t restored) {
  if (restored >= 0 || static_cast<uint64_t>(-restored) > depth_) return false;
  depth_ -= static_cast<uint64_t>(-restored);
  return true;
}

bool SavedStates::AdmitsEnhanced(ByteView record) {
  const DWORD type = ReadAt<EMR>(record, 0)->iType;
  if (type == EMR_SAVEDC) ++depth_;
  if (type != EMR_RESTOREDC) return true;
  const std::optional<LONG> restored = ReadAt<LONG>(record, offsetof(EMRRESTOREDC, iRelative));
  return restored && Admits(*restored);
}

bool SavedStates::AdmitsWindows(WORD function, ByteView parameters) {
  if (function == META_SAVEDC) ++depth_;
  if (function != META_RESTOREDC) return true;
  const std::optional<int16_t> restored = ReadAt<int16_t>(parameters, 0);
  return restored && Admits(*restored);
}

namespace {

class ExtentOf {
 public:
  void Add(int64_t x, int64_t y) {
    extent_ = extent_ ? FigureExtent{std::min(extent_->Left, x), std::min(extent_->Top, y),
                                     std::max(extent_->Right, x), std::max(extent_->Bottom, y)}
                      : FigureExtent{x, y, x, y};
  }
  // `count` points of two numbers of `Number` from `at`.
  template <typename Number>
  ExtentOf& Points(ByteView record, uint64_t at, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
      const auto x = ReadAt<Number>(record, at + 2 * i * sizeof(Number));
      const auto y = ReadAt<Number>(record, at + (2 * i + 1) * sizeof(Number));
      if (x && y) Add(*x, *y);
    }
    return *this;
  }
  // A place and a size, each of two 32-bit numbers.
  ExtentOf& Placed(ByteView record, uint64_t placeAt, uint64_t sizeAt) {
    const auto x = ReadAt<LONG>(record, placeAt), y = ReadAt<LONG>(record, placeAt + sizeof(LONG));
    const auto cx = ReadAt<LONG>(record, sizeAt), cy = ReadAt<LONG>(record, sizeAt + sizeof(LONG));
    if (x && y && cx && cy) Add(*x, *y), Add(int64_t{*x} + *cx, int64_t{*y} + *cy);
    return *this;
  }
  std::optional<FigureExtent> Take() const { return extent_; }

 private:
  std::optional<FigureExtent> extent_;
};

template <typename Number>
std::optional<FigureExtent> PointsExtent(ByteView record, uint64_t countAt, uint64_t pointsAt) {
  const std::optional<DWORD> count = ReadAt<DWORD>(record, countAt);
  return count ? ExtentOf{}.Points<Number>(record, pointsAt, *count).Take() : std::nullopt;
}

template <typename Number>
std::optional<FigureExtent> FiguresExtent(ByteView record) {
  const std::optional<DWORD> figures = ReadAt<DWORD>(record, offsetof(EMRPOLYPOLYLINE, nPolys));
  const std::optional<DWORD> points = ReadAt<DWORD>(record, offsetof(EMRPOLYPOLYLINE, cptl));
  if (!figures || !points) return std::nullopt;
  const uint64_t at = offsetof(EMRPOLYPOLYLINE, aPolyCounts) + uint64_t{*figures} * sizeof(DWORD);
  return ExtentOf{}.Points<Number>(record, at, *points).Take();
}

// A flood fill's start is checked as the picture enters; where it leads depends on what has been drawn.
std::optional<FigureExtent> EnteringOnlyExtent(ByteView record) {
  if (ReadAt<EMR>(record, 0)->iType != EMR_EXTFLOODFILL) return std::nullopt;
  constexpr uint64_t kStart = 1;
  return ExtentOf{}.Points<LONG>(record, offsetof(EMREXTFLOODFILL, ptlStart), kStart).Take();
}

// Where a block transfer lands is known only as it plays: Windows draws no more of it than shows.
std::optional<FigureExtent> PlayingOnlyExtent(ByteView record) {
  constexpr uint64_t kParallelogramCorners = 3;
  switch (ReadAt<EMR>(record, 0)->iType) {
    case EMR_PLGBLT:
      return ExtentOf{}.Points<LONG>(record, offsetof(EMRPLGBLT, aptlDest), kParallelogramCorners).Take();
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_TRANSPARENTBLT:
    case EMR_ALPHABLEND:
      return ExtentOf{}.Placed(record, offsetof(EMRBITBLT, xDest), offsetof(EMRBITBLT, cxDest)).Take();
    case EMR_STRETCHDIBITS:
      return ExtentOf{}
          .Placed(record, offsetof(EMRSTRETCHDIBITS, xDest), offsetof(EMRSTRETCHDIBITS, cxDest))
          .Take();
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<FigureExtent> EnhancedFigureExtent(ByteView record, ExtentFor use) {
  constexpr uint64_t kOnePoint = 1, kTwoPoints = 2, kFourPoints = 4;
  const bool entering = use == ExtentFor::Entry;
  switch (ReadAt<EMR>(record, 0)->iType) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYDRAW:
      return PointsExtent<LONG>(record, offsetof(EMRPOLYLINE, cptl), offsetof(EMRPOLYLINE, aptl));
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
    case EMR_POLYDRAW16:
      return PointsExtent<int16_t>(record, offsetof(EMRPOLYLINE16, cpts), offsetof(EMRPOLYLINE16, apts));
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON: return FiguresExtent<LONG>(record);
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: return FiguresExtent<int16_t>(record);
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
      return ExtentOf{}.Points<LONG>(record, offsetof(EMRELLIPSE, rclBox), kTwoPoints).Take();
    case EMR_ROUNDRECT: {
      // The corners' size is no place, but Windows takes it as far as a place.
      ExtentOf extent;
      extent.Points<LONG>(record, offsetof(EMRROUNDRECT, rclBox), kTwoPoints);
      if (entering) extent.Points<LONG>(record, offsetof(EMRROUNDRECT, szlCorner), kOnePoint);
      return extent.Take();
    }
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE: return ExtentOf{}.Points<LONG>(record, offsetof(EMRARC, rclBox), kFourPoints).Take();
    case EMR_ANGLEARC: {
      const auto arc = ReadAt<EMRANGLEARC>(record, 0);
      if (!arc) return std::nullopt;
      ExtentOf extent;
      extent.Add(int64_t{arc->ptlCenter.x} - arc->nRadius, int64_t{arc->ptlCenter.y} - arc->nRadius);
      extent.Add(int64_t{arc->ptlCenter.x} + arc->nRadius, int64_t{arc->ptlCenter.y} + arc->nRadius);
      return extent.Take();
    }
    case EMR_MOVETOEX:
    case EMR_LINETO: return ExtentOf{}.Points<LONG>(record, offsetof(EMRLINETO, ptl), kOnePoint).Take();
    case EMR_SETPIXELV:
      return ExtentOf{}.Points<LONG>(record, offsetof(EMRSETPIXELV, ptlPixel), kOnePoint).Take();
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
      return ExtentOf{}
          .Points<LONG>(record, offsetof(EMREXTTEXTOUTW, emrtext.ptlReference), kOnePoint)
          .Take();
    default: break;
  }
  return entering ? EnteringOnlyExtent(record) : PlayingOnlyExtent(record);
}

std::optional<FigureExtent> WindowsFigureExtent(WORD function, ByteView parameters) {
  const Words words{parameters};
  // The parameters run backwards: a place is its y and then its x, and a box bottom, right, top and left.
  const auto places = [&](uint64_t at, uint64_t count) {
    ExtentOf extent;
    for (uint64_t i = at; i < at + kWordsPerPoint * count && words.Has(i + kWordsPerPoint);
         i += kWordsPerPoint)
      extent.Add(static_cast<int16_t>(words[i + 1]), static_cast<int16_t>(words[i]));
    return extent.Take();
  };
  // A height, a width, and then the place that they are measured from.
  const auto placed = [&](uint64_t at) -> std::optional<FigureExtent> {
    if (!words.Has(at + 4)) return std::nullopt;
    const int64_t height = static_cast<int16_t>(words[at]), width = static_cast<int16_t>(words[at + 1]);
    const int64_t y = static_cast<int16_t>(words[at + 2]), x = static_cast<int16_t>(words[at + 3]);
    ExtentOf extent;
    extent.Add(x, y);
    extent.Add(x + width, y + height);
    return extent.Take();
  };
  // The form of a block transfer without a bitmap has a word more before its sizes.
  const uint64_t unused = HoldsBitmap(function, words) ? 0 : 1;
  switch (function) {
    case META_POLYGON:
    case META_POLYLINE: {
      // Points of a figure go x first.
      ExtentOf extent;
      for (uint64_t i = 0; i < words[0] && words.Has(1 + (i + 1) * kWordsPerPoint); ++i)
        extent.Add(static_cast<int16_t>(words[1 + i * kWordsPerPoint]),
                   static_cast<int16_t>(words[2 + i * kWordsPerPoint]));
      return extent.Take();
    }
    case META_POLYPOLYGON: {
      uint64_t points = 0;
      for (uint64_t i = 0; i < words[0]; ++i) points += words[1 + i];
      ExtentOf extent;
      const uint64_t at = 1 + words[0];
      for (uint64_t i = 0; i < points && words.Has(at + (i + 1) * kWordsPerPoint); ++i)
        extent.Add(static_cast<int16_t>(words[at + i * kWordsPerPoint]),
                   static_cast<int16_t>(words[at + i * kWordsPerPoint + 1]));
      return extent.Take();
    }
    case META_RECTANGLE:
    case META_ELLIPSE: return places(0, 2);
    case META_ROUNDRECT: return places(2, 2);
    case META_ARC:
    case META_PIE:
    case META_CHORD: return places(0, 4);
    case META_LINETO:
    case META_MOVETO:
    case META_EXTTEXTOUT: return places(0, 1);
    case META_SETPIXEL: return places(2, 1);
    case META_TEXTOUT: return places(1 + WordsForBytes(words[0]), 1);
    case META_PATBLT: return placed(2);
    case META_BITBLT:
    case META_DIBBITBLT: return placed(4 + unused);
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT: return placed(6 + unused);
    case META_STRETCHDIB: return placed(7);
    case META_SETDIBTODEV: return placed(5);
    default: return std::nullopt;
  }
}

FigureExtents EnhancedFigureExtents(ByteView bits) {
  FigureExtents extents;
  for (uint64_t at = 0; const auto record = ReadAt<EMR>(bits, at);) {
    if (record->nSize < sizeof(EMR) || !FitsWithin(at, record->nSize, bits.size())) break;
    extents.push_back(
        EnhancedFigureExtent(bits.subspan(static_cast<size_t>(at), record->nSize), ExtentFor::Play));
    at += record->nSize;
  }
  return extents;
}

FigureExtents WindowsFigureExtents(ByteView bits) {
  constexpr uint64_t kParametersAt = offsetof(METARECORD, rdParm);
  FigureExtents extents;
  const std::optional<METAHEADER> header = ReadAt<METAHEADER>(bits, 0);
  if (!header) return extents;
  for (uint64_t at = uint64_t{header->mtHeaderSize} * sizeof(WORD);;) {
    const std::optional<DWORD> words = ReadAt<DWORD>(bits, at);
    const std::optional<WORD> function = ReadAt<WORD>(bits, at + sizeof(DWORD));
    const uint64_t length = words.value_or(0) * uint64_t{sizeof(WORD)};
    if (!function || length < kParametersAt || !FitsWithin(at, length, bits.size())) break;
    const ByteView parameters =
        bits.subspan(static_cast<size_t>(at + kParametersAt), static_cast<size_t>(length - kParametersAt));
    extents.push_back(WindowsFigureExtent(*function, parameters));
    at += length;
  }
  return extents;
}

namespace {

// The header of an old bitmap, its type, width, height, bytes a line, planes and bits a pixel, and then its
// lines from the top. Nothing for a bitmap that Windows does not make, or whose lines are shorter than its
// pixels, which Windows would read beyond.
std::optional<OldBitmap> ReadOldBitmap(const Words& words, uint64_t at, uint64_t gap = 0) {
  constexpr uint64_t kHeaderWords = 5;
  constexpr uint64_t kBitsPerByte = 8;
  constexpr int kByteShift = 8;
  constexpr WORD kByte = 0xFF;
  if (!words.Has(at + kHeaderWords)) return std::nullopt;
  const auto width = static_cast<int16_t>(words[at + 1]), height = static_cast<int16_t>(words[at + 2]);
  const uint64_t lineBytes = words[at + 3];
  const WORD planes = words[at + 4] & kByte, depth = static_cast<WORD>(words[at + 4] >> kByteShift);
  constexpr WORD kDepths[] = {1, 4, 8, 16, 24, 32};
  if (width <= 0 || height <= 0 || planes != 1 || std::ranges::count(kDepths, depth) == 0)
    return std::nullopt;
  const uint64_t pixelBytes =
      (uint64_t{static_cast<uint16_t>(width)} * depth + kBitsPerByte - 1) / kBitsPerByte;
  if (lineBytes < pixelBytes) return std::nullopt;
  const ByteView afterHeader = words.From(at + kHeaderWords);
  if (afterHeader.size() < gap) return std::nullopt;
  const ByteView bits = afterHeader.subspan(static_cast<size_t>(gap));
  const uint64_t stride = (pixelBytes + kBytesPerStrideUnit - 1) / kBytesPerStrideUnit * kBytesPerStrideUnit;
  OldBitmap bitmap{width, height, depth, Bytes(static_cast<size_t>(stride * static_cast<uint64_t>(height)))};
  for (uint64_t line = 0; line < static_cast<uint64_t>(height) && (line + 1) * lineBytes <= bits.size();
       ++line)
    std::memcpy(bitmap.Lines.data() + line * stride, bits.data() + line * lineBytes, pixelBytes);
  return bitmap;
}

}  // namespace

std::optional<OldBitmap> WindowsOldPattern(ByteView parameters) {
  return ReadOldBitmap(Words{parameters}, 0, kPatternBrushGap);
}

std::optional<OldBitmapTransfer> WindowsOldBitmapTransfer(WORD function, ByteView parameters) {
  if (function != META_BITBLT && function != META_STRETCHBLT) return std::nullopt;
  const Words words{parameters};
  const bool holds = HoldsBitmap(function, words);
  // The raster operation, the source's size only where it stretches, where the source is, the form without a
  // bitmap's unused word, and then the destination.
  const bool stretches = function == META_STRETCHBLT;
  constexpr uint64_t kRopWords = 2;
  const uint64_t sourceAt = kRopWords + (stretches ? 2 : 0);
  const uint64_t destinationAt = sourceAt + 2 + (holds ? 0 : 1);
  const uint64_t bitmapAt = destinationAt + 4;
  if (!words.Has(holds ? bitmapAt : destinationAt + 4)) return std::nullopt;
  const auto number = [&](uint64_t at) { return int{static_cast<int16_t>(words[at])}; };
  OldBitmapTransfer transfer{.XDest = number(destinationAt + 3),
                             .YDest = number(destinationAt + 2),
                             .WidthDest = number(destinationAt + 1),
                             .HeightDest = number(destinationAt),
                             .XSrc = number(sourceAt + 1),
                             .YSrc = number(sourceAt),
                             .WidthSrc = 0,
                             .HeightSrc = 0,
                             .Rop = words[0] | DWORD{words[1]} << 16,
                             .HoldsBitmap = holds,
                             .Bitmap = std::nullopt};
  transfer.WidthSrc = stretches ? number(kRopWords + 1) : transfer.WidthDest;
  transfer.HeightSrc = stretches ? number(kRopWords) : transfer.HeightDest;
  if (holds) transfer.Bitmap = ReadOldBitmap(words, bitmapAt);
  return transfer;
}

bool ChangesMapping(DWORD type) {
  switch (type) {
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETMAPMODE:
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
    case EMR_RESTOREDC:
    case EMR_SETLAYOUT: return true;
    default: return false;
  }
}

}  // namespace zkann
