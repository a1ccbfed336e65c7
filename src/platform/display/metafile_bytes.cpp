// The stored forms of metafiles.
#include "platform/display/metafile_bytes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/display/metafile_records.h"

namespace zkann {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr WORD kClosingFunction = 0;
constexpr int kHundredthsOfMillimetrePerInch = 2540;
constexpr int kHundredthsPerMillimetre = 100;

#pragma pack(push, 2)
// Packing to two bytes gives this its stored size of 22 bytes. With default alignment it would be
// padded to 24, and the parser would step two bytes too far to the METAHEADER behind it.
struct PlaceableHeader {
  uint32_t Key;
  uint16_t Reserved1;
  int16_t Left, Top, Right, Bottom;
  uint16_t UnitsPerInch;
  uint32_t Reserved2;
  uint16_t Checksum;
};

// Six bytes, as stored. Words counts 16-bit words and includes this header, so 3 is the smallest
// possible value.
struct RecordHeader {
  uint32_t Words;
  WORD Function;
};

// Y comes before X because Windows metafile records store parameters in reverse order of the GDI
// call. The whole record is 5 words.
struct PointRecord {
  RecordHeader Header;
  int16_t Y, X;
};
#pragma pack(pop)

// The part of ENHMETAHEADER that every version has.
constexpr size_t kShortestEnhancedHeader = offsetof(ENHMETAHEADER, cbPixelFormat);

// Data too short for either field yields no value, which compares unequal, so it simply isn't
// enhanced.
bool IsEnhanced(ByteView bytes) {
  return ReadAt<DWORD>(bytes, 0) == DWORD{EMR_HEADER} &&
         ReadAt<DWORD>(bytes, offsetof(ENHMETAHEADER, dSignature)) == DWORD{ENHMETA_SIGNATURE};
}

// The header states its own size in words, so 18 bytes must read as 9.
bool IsPlainWindows(ByteView bytes) {
  const auto header = ReadAt<METAHEADER>(bytes, 0);
  constexpr WORD kInMemory = 1, kOnDisk = 2;
  return header && (header->mtType == kInMemory || header->mtType == kOnDisk) &&
         header->mtHeaderSize == sizeof(METAHEADER) / sizeof(WORD);
}

// The subtraction is done in 64 bits, so extreme coordinates cannot overflow. A reversed pair
// gives 0: from 100 to 40 is 0, not -60.
int32_t Span(int64_t from, int64_t to) {
  return static_cast<int32_t>(std::clamp<int64_t>(to - from, 0, INT32_MAX));
}

// Sizes are taken in pairs: a stored width without a height changes nothing. The window origin has
// no test of its own, since zero is a valid origin; it follows the window's size.
void TakeStoredSizes(AnnMetafileInfo& fields, const AnnMetafileInfo& stored) {
  if (stored.WindowWidth != 0 && stored.WindowHeight != 0) {
    fields.WindowLeft = stored.WindowLeft;
    fields.WindowTop = stored.WindowTop;
    fields.WindowWidth = stored.WindowWidth;
    fields.WindowHeight = stored.WindowHeight;
  }
  if (stored.ViewportWidth != 0 && stored.ViewportHeight != 0) {
    fields.ViewportWidth = stored.ViewportWidth;
    fields.ViewportHeight = stored.ViewportHeight;
  }
  if (stored.XResolution != 0 && stored.YResolution != 0) {
    fields.XResolution = stored.XResolution;
    fields.YResolution = stored.YResolution;
  }
}

// One axis of an enhanced metafile, from the frame and the device that it was recorded for.
struct Axis {
  // Frames are in hundredths of a millimetre. For a device of 1920 pixels over 508 mm,
  // deviceLength is 50800, so a frame from 0 to 2540 gives a length of 96 pixels and a resolution
  // of 96. MulDiv answers -1 for a zero divisor; the lower bounds then turn that into a length of
  // 1 and a resolution of 0.
  Axis(LONG frameStart, LONG frameEnd, LONG devicePixels, LONG deviceMillimetres) {
    const int deviceLength = Span(0, int64_t{deviceMillimetres} * kHundredthsPerMillimetre);
    Start = MulDiv(frameStart, devicePixels, deviceLength);
    Length = std::max(1, MulDiv(Span(frameStart, frameEnd), devicePixels, deviceLength));
    Resolution = std::max(0, MulDiv(devicePixels, kHundredthsOfMillimetrePerInch, deviceLength));
  }
  int32_t Start, Length, Resolution;
};

// The offset just after the closing record; 0 when the records do not lead to one.
size_t EnhancedLength(ByteView bytes) {
  const DWORD slots = ReadAt<WORD>(bytes, offsetof(ENHMETAHEADER, nHandles)).value_or(0);
  if (slots < kFirstEnhancedSlot) return 0;
  // The table and the saved states carry over from record to record, so the records must be walked
  // in file order, from the header on.
  EnhancedObjectTable table{slots};
  SavedStates states;
  for (size_t at = 0; const auto record = ReadAt<EMR>(bytes, at);) {
    // The minimum size also makes the walk end: a record of size 0 would leave `at` where it is
    // for ever.
    if (record->nSize < sizeof(EMR) || record->nSize % sizeof(DWORD) != 0) return 0;
    if (!FitsWithin(at, record->nSize, bytes.size())) return 0;
    const ByteView whole = bytes.subspan(at, record->nSize);
    if (!EnhancedRecordHoldsItsCounts(whole) || !table.Admits(whole) || !states.AdmitsEnhanced(whole) ||
        !EnhancedRecordStaysWithinReach(whole))
      return 0;
    at += record->nSize;
    // Bytes behind the closing record are not counted, so the caller drops them.
    if (record->iType == EMR_EOF) return at;
  }
  return 0;
}

std::optional<ParsedMetafile> ParseEnhanced(ByteView bytes, const AnnMetafileInfo& stored) {
  const size_t length = EnhancedLength(bytes);
  // A length other than 0 means that a first record was read, so the optional holds a value. That
  // record must also cover the part of the header copied below.
  if (length == 0 || ReadAt<EMR>(bytes, 0)->nSize < kShortestEnhancedHeader) return std::nullopt;
  ENHMETAHEADER header{};
  std::memcpy(&header, bytes.data(), kShortestEnhancedHeader);
  // The count is widened before it is multiplied; in 32 bits, 0x80000000 characters would wrap to
  // 0 bytes and pass.
  if (!FitsWithin(header.offDescription, uint64_t{header.nDescription} * sizeof(WCHAR), length))
    return std::nullopt;
  // Trailing bytes have been cut off, so the stated size must be that of the walked records.
  header.nBytes = static_cast<DWORD>(length);

  const Axis x{header.rclFrame.left, header.rclFrame.right, header.szlDevice.cx, header.szlMillimeters.cx};
  const Axis y{header.rclFrame.top, header.rclFrame.bottom, header.szlDevice.cy, header.szlMillimeters.cy};
  // Window and viewport start out with the same size in device pixels; stored sizes may then
  // replace either.
  ParsedMetafile parsed{
      Bytes(bytes.begin(), bytes.begin() + length),
      {nullptr, TRUE, x.Start, y.Start, x.Length, y.Length, x.Length, y.Length, x.Resolution, y.Resolution}};
  std::memcpy(parsed.Bits.data(), &header, kShortestEnhancedHeader);
  TakeStoredSizes(parsed.Fields, stored);
  return parsed;
}

struct WindowsRecords {
  Bytes All;
  uint64_t LongestWords = 0;
  std::optional<PointRecord> Origin;
  std::optional<PointRecord> Extent;
};

// Appends a record as Windows can play it, a short font record made whole, and answers it.
ByteView AppendSoundRecord(Bytes& all, const RecordHeader& header, ByteView parameters) {
  // The record can come out longer than it was read, so its word count is computed anew. If 3
  // parameter words must become 5, the record takes 8 words with its header. The answered view
  // points into `all` and holds only until the next append.
  const uint64_t words = WindowsRecordSoundWords(header.Function, parameters);
  const size_t start = all.size();
  all.resize(start + sizeof(RecordHeader) + static_cast<size_t>(words) * sizeof(WORD));
  const RecordHeader sound{static_cast<uint32_t>((all.size() - start) / sizeof(WORD)), header.Function};
  std::memcpy(all.data() + start, &sound, sizeof sound);
  std::memcpy(all.data() + start + sizeof sound, parameters.data(),
              std::min<size_t>(parameters.size(), all.size() - start - sizeof sound));
  return ByteView{all}.subspan(start);
}

// Copies records up to the closing one, checking each in its rewritten form, since that is what
// will be played. Running out of data before a closing record gives nothing.
std::optional<WindowsRecords> ScanWindowsRecords(ByteView bytes, WORD slots) {
  WindowsRecords found;
  SavedStates states;
  for (size_t at = 0; const auto header = ReadAt<RecordHeader>(bytes, at);) {
    const uint64_t length = uint64_t{header->Words} * sizeof(WORD);
    if (length < sizeof(RecordHeader) || !FitsWithin(at, length, bytes.size())) break;
    const ByteView record = AppendSoundRecord(
        found.All, *header,
        bytes.subspan(at + sizeof(RecordHeader), static_cast<size_t>(length) - sizeof(RecordHeader)));
    const ByteView parameters = record.subspan(sizeof(RecordHeader));
    if (!WindowsRecordHoldsItsCounts(header->Function, parameters) ||
        !WindowsRecordKeepsToItsTable(header->Function, parameters, slots) ||
        !states.AdmitsWindows(header->Function, parameters))
      return std::nullopt;
    const auto point = ReadAt<PointRecord>(record, 0);
    // Only the first origin and the first extent count; later ones may belong to nested drawing.
    if (header->Function == META_SETWINDOWORG && !found.Origin) found.Origin = point;
    if (header->Function == META_SETWINDOWEXT && !found.Extent) found.Extent = point;
    found.LongestWords = std::max<uint64_t>(found.LongestWords, record.size() / sizeof(WORD));
    // `at` moves through the input, so it advances by the length read there, not by that of the
    // rewritten record.
    at += static_cast<size_t>(length);
    if (header->Function == kClosingFunction) return found;
  }
  return std::nullopt;
}

AnnMetafileInfo WindowsFields(const WindowsRecords& records,
                              const std::optional<PlaceableHeader>& placeable) {
  // The placeable header is applied first and an extent among the records then replaces its
  // window, but not its viewport. A placeable width of 1440 at 1440 units per inch gives a
  // viewport of 96 pixels. Window sizes may be negative for a mirrored axis; the viewport takes
  // their absolute value.
  AnnMetafileInfo fields{};
  fields.XResolution = fields.YResolution = USER_DEFAULT_SCREEN_DPI;
  if (placeable) {
    fields.WindowLeft = placeable->Left;
    fields.WindowTop = placeable->Top;
    fields.WindowWidth = placeable->Right - placeable->Left;
    fields.WindowHeight = placeable->Bottom - placeable->Top;
    if (placeable->UnitsPerInch != 0) {
      fields.ViewportWidth =
          MulDiv(std::abs(fields.WindowWidth), fields.XResolution, placeable->UnitsPerInch);
      fields.ViewportHeight =
          MulDiv(std::abs(fields.WindowHeight), fields.YResolution, placeable->UnitsPerInch);
    }
  }
  if (records.Extent) {
    fields.WindowLeft = records.Origin ? records.Origin->X : 0;
    fields.WindowTop = records.Origin ? records.Origin->Y : 0;
    fields.WindowWidth = records.Extent->X;
    fields.WindowHeight = records.Extent->Y;
  }
  return fields;
}

void AppendPointRecord(Bytes& bits, WORD function, int32_t x, int32_t y) {
  const PointRecord record{
      {sizeof record / sizeof(WORD), function}, static_cast<int16_t>(y), static_cast<int16_t>(x)};
  Append(bits, BytesOf(record));
}

std::optional<ParsedMetafile> ParseWindows(ByteView bytes, const AnnMetafileInfo& stored) {
  std::optional<PlaceableHeader> placeable = ReadAt<PlaceableHeader>(bytes, 0);
  // The read succeeds on any data that is long enough, so the key decides whether the header is
  // really there.
  if (placeable && placeable->Key != kPlaceableKey) placeable.reset();
  if (placeable) bytes = bytes.subspan(sizeof(PlaceableHeader));
  if (!IsPlainWindows(bytes)) return std::nullopt;
  const std::optional<WindowsRecords> records =
      ScanWindowsRecords(bytes.subspan(sizeof(METAHEADER)), ReadAt<METAHEADER>(bytes, 0)->mtNoObjects);
  if (!records) return std::nullopt;

  // The bits begin with room for the header, which is filled in last because its sizes depend on
  // what follows.
  ParsedMetafile parsed{Bytes(sizeof(METAHEADER)), WindowsFields(*records, placeable)};
  AnnMetafileInfo& fields = parsed.Fields;
  TakeStoredSizes(fields, stored);
  METAHEADER header = *ReadAt<METAHEADER>(bytes, 0);
  // This comes after the stored sizes are taken, so they win over the placeable header. Records
  // with their own extent are left alone.
  if (!records->Extent && fields.WindowWidth != 0 && fields.WindowHeight != 0) {
    AppendPointRecord(parsed.Bits, META_SETWINDOWORG, fields.WindowLeft, fields.WindowTop);
    AppendPointRecord(parsed.Bits, META_SETWINDOWEXT, fields.WindowWidth, fields.WindowHeight);
    header.mtMaxRecord = std::max<DWORD>(header.mtMaxRecord, sizeof(PointRecord) / sizeof(WORD));
  }
  header.mtMaxRecord = std::max<DWORD>(header.mtMaxRecord, static_cast<DWORD>(records->LongestWords));
  Append(parsed.Bits, records->All);
  // Counted in words with the header: 18 bytes, two point records of 10 and a closing record of 6
  // make 44 bytes, or 22 words.
  header.mtSize = static_cast<DWORD>(parsed.Bits.size() / sizeof(WORD));
  std::memcpy(parsed.Bits.data(), &header, sizeof header);
  return parsed;
}

}  // namespace

// Looks at the beginning only and walks no records, so parsing can still refuse what this accepts.
// Recognising the enhanced kind takes the first 44 bytes.
bool LooksLikeMetafile(ByteView start) noexcept {
  return IsEnhanced(start) || ReadAt<uint32_t>(start, 0) == kPlaceableKey || IsPlainWindows(start);
}

Bytes PlaceableMetafileHeader(const RECT& bounds, uint16_t unitsPerInch) {
  PlaceableHeader header{.Key = kPlaceableKey,
                         .Reserved1 = 0,
                         .Left = static_cast<int16_t>(bounds.left),
                         .Top = static_cast<int16_t>(bounds.top),
                         .Right = static_cast<int16_t>(bounds.right),
                         .Bottom = static_cast<int16_t>(bounds.bottom),
                         .UnitsPerInch = unitsPerInch,
                         .Reserved2 = 0,
                         .Checksum = 0};
  // The words before the checksum, exclusive-ored.
  std::array<uint16_t, offsetof(PlaceableHeader, Checksum) / sizeof(uint16_t)> words;
  std::memcpy(words.data(), &header, sizeof words);
  // The ten words copied above stop short of the checksum, so changing it here does not affect the
  // sum.
  for (const uint16_t word : words) header.Checksum ^= word;
  Bytes bytes;
  Append(bytes, BytesOf(header));
  return bytes;
}

std::optional<ParsedMetafile> ParseMetafile(ByteView bytes, const AnnMetafileInfo& stored) {
  // Keeps every length below within the 32-bit fields that it is cast to.
  if (bytes.size() > INT32_MAX) return std::nullopt;
  return IsEnhanced(bytes) ? ParseEnhanced(bytes, stored) : ParseWindows(bytes, stored);
}

}  // namespace zkann
