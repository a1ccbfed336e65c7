// The keys of one object, each into its field, within the ranges that the setters keep.
#include "io/legacy/object_reader.h"

#include <algorithm>
#include <array>

#include "core/create.h"
#include "geometry/rotate_handles.h"
#include "io/legacy/keys.h"
#include "io/loaded_object.h"
#include "io/scrambler.h"
#include "model/handle_lists.h"
#include "platform/display/metafile.h"

namespace zkann::legacy {
namespace {

using Object = AnnObjectRecord;

constexpr uint32_t kAlphaFillBase = 3000;
constexpr uint32_t kLastPlainFillMode = ANN_FILLMODE_OPAQUE;
constexpr uint32_t kOldRulerFlags = ANN_SHOW_LENGTH | ANN_SHOW_GAUGE;
constexpr int kMaxPaletteBits = 8;
constexpr uint64_t kHandleRecordSize = 37;
constexpr uint64_t kPointSize = 16;
constexpr uint32_t kSignBit = 0x80000000u;

#define ZKANN_TRY(expression)                                   \
  do {                                                          \
    if (const Status status_ = (expression); Failed(status_)) { \
      return status_;                                           \
    }                                                           \
  } while (false)

template <typename T, typename Read>
Status ReadInto(KeyReader& in, Object& object, const Property<T>& property, Read read) {
  std::remove_cvref_t<T> value{};
  ZKANN_TRY((in.*read)(value));
  LoadValue(object, property, value);
  return ANN_SUCCESS;
}

Status Stored(KeyReader& in, Object& object, const Property<bool>& property) {
  return ReadInto(in, object, property, &KeyReader::ReadBool);
}
Status Stored(KeyReader& in, Object& object, const Property<uint32_t>& property) {
  return ReadInto(in, object, property, &KeyReader::ReadUInt);
}
Status Stored(KeyReader& in, Object& object, const Property<COLORREF>& property) {
  return ReadInto(in, object, property, &KeyReader::ReadColor);
}
Status Stored(KeyReader& in, Object& object, const Property<double>& property) {
  return ReadInto(in, object, property, &KeyReader::ReadDouble);
}

Status ReadFace(KeyReader& in, uint32_t declared, std::wstring& face) {
  std::wstring text;
  ZKANN_TRY(in.ReadString(declared, false, text));
  face = text.substr(0, kMaxStoredFaceLength);
  return ANN_SUCCESS;
}

Status ReadFillMode(KeyReader& in, Object& object) {
  uint32_t value = 0;
  ZKANN_TRY(in.ReadUInt(value));
  if (value <= kLastPlainFillMode) {
    object.FillMode = value;
  } else if (value >= kAlphaFillBase && kAlpha.Accepts(value - kAlphaFillBase)) {
    object.FillMode = ANN_FILLMODE_ALPHA;
    object.Alpha = value - kAlphaFillBase;
  }
  return ANN_SUCCESS;
}

Status ReadHandleRecord(KeyReader& in, AnnUserHandle& handle) {
  bool visible = false;
  ZKANN_TRY(in.ReadUInt(handle.Id));
  ZKANN_TRY(in.ReadDouble(handle.ObjectPoint.x));
  ZKANN_TRY(in.ReadDouble(handle.ObjectPoint.y));
  ZKANN_TRY(in.ReadBool(visible));
  ZKANN_TRY(in.ReadColor(handle.PenColor));
  ZKANN_TRY(in.ReadColor(handle.FillColor));
  ZKANN_TRY(in.ReadUInt(handle.Shape));
  ZKANN_TRY(in.ReadUInt(handle.Flags));
  handle.Visible = visible;
  return ANN_SUCCESS;
}

Status ReadCount(KeyReader& in, uint64_t codedSize, uint32_t& count) {
  ZKANN_TRY(in.ReadUInt(count));
  return in.CanHold(count, codedSize) ? ANN_SUCCESS : ANN_ERR_FILE_FORMAT;
}

Status ReadOwnHandles(KeyReader& in, Object& object) {
  uint32_t count = 0;
  ZKANN_TRY(ReadCount(in, kHandleRecordSize, count));
  object.Handles = {};
  for (uint32_t i = 0; i < count; ++i) {
    AnnUserHandle handle = kDefaultHandle;
    ZKANN_TRY(ReadHandleRecord(in, handle));
    // Handles that the type does not have would never be drawn, and only cost memory.
    if (i < AnnDefaultHandleCount(object)) object.Handles.Edit(i) = handle;
  }
  return ANN_SUCCESS;
}

Status ReadUserHandles(KeyReader& in, Object& object) {
  uint32_t count = 0;
  ZKANN_TRY(ReadCount(in, kHandleRecordSize, count));
  for (uint32_t i = 0; i < count; ++i) {
    AnnUserHandle handle{.Size = sizeof(AnnUserHandle)};
    ZKANN_TRY(ReadHandleRecord(in, handle));
    object.UserHandles.push_back(handle);
  }
  return ANN_SUCCESS;
}

Status ReadPoints(KeyReader& in, Object& object) {
  uint32_t count = 0;
  ZKANN_TRY(ReadCount(in, kPointSize, count));
  std::vector<AnnPointD> points(count);
  for (AnnPointD& point : points) {
    ZKANN_TRY(in.ReadDouble(point.x));
    ZKANN_TRY(in.ReadDouble(point.y));
  }
  LoadPoints(object, std::move(points));
  return ANN_SUCCESS;
}

Status ReadBitmapEntry(KeyReader& in, Bitmap& bitmap, bool scrambled) {
  uint32_t bits = 0, width = 0, height = 0, order = 0, view = 0;
  ZKANN_TRY(in.ReadUInt(bits));
  ZKANN_TRY(in.ReadUInt(width));
  ZKANN_TRY(in.ReadUInt(height));
  ZKANN_TRY(in.ReadUInt(order));
  ZKANN_TRY(in.ReadUInt(view));
  if (bits > INT32_MAX || width > INT32_MAX || height > INT32_MAX) return ANN_ERR_FILE_FORMAT;
  const BitmapFormat format{static_cast<int>(width), static_cast<int>(height), static_cast<int>(bits), order,
                            view};
  std::vector<RGBQUAD> palette;
  if (bits <= kMaxPaletteBits) {
    Bytes colors;
    ZKANN_TRY(in.ReadBytes(sizeof(RGBQUAD) << bits, colors));
    palette.resize(size_t{1} << bits);
    std::memcpy(palette.data(), colors.data(), colors.size());
  }
  const std::optional<size_t> size = BitmapByteCount(format);
  if (!size || *size > in.Remaining()) return ANN_ERR_FILE_FORMAT;
  Bitmap read;
  ZKANN_TRY(Bitmap::Allocate(format, palette, read));
  Bytes row;
  for (int y = 0; y < read.Height(); ++y) {
    ZKANN_TRY(in.ReadBytes(read.BytesPerLine(), row));
    if (scrambled) AnnUnscrambleBytes(row);
    std::ranges::copy(row, read.MutableRow(y).begin());
  }
  bitmap = std::move(read);
  return ANN_SUCCESS;
}

Status ReadMetafileEntry(KeyReader& in, AnnMetafileRecord& metafile) {
  AnnMetafileInfo info{};
  bool enhanced = false;
  ZKANN_TRY(in.ReadBool(enhanced));
  info.Enhanced = enhanced;
  if (!enhanced) {
    for (int32_t* field : {&info.WindowLeft, &info.WindowTop, &info.WindowWidth, &info.WindowHeight,
                           &info.ViewportWidth, &info.ViewportHeight}) {
      ZKANN_TRY(in.ReadInt(*field));
    }
  }
  ZKANN_TRY(in.ReadInt(info.XResolution));
  ZKANN_TRY(in.ReadInt(info.YResolution));
  uint32_t size = 0;
  ZKANN_TRY(in.ReadUInt(size));
  Bytes bits;
  ZKANN_TRY(in.ReadBytes(size, bits));
  // A picture that is refused fails the page, which would otherwise lose it at its next save.
  AnnMetafileRecord read;
  ZKANN_TRY(DisplayMetafileFromBytes(bits, info, read));
  metafile = std::move(read);
  return ANN_SUCCESS;
}

Status ReadMenu(KeyReader& in, Object& object) {
  uint32_t count = 0;
  ZKANN_TRY(in.ReadUInt(count));
  if (count & kSignBit) return ANN_ERR_FILE_FORMAT;
  const size_t stored = (size_t{count} + 7) / 8;
  const size_t kept = (std::min<size_t>(count, ANN_MENU_ITEM_COUNT) + 7) / 8;
  for (MenuBitSet* bits : {&object.EditRare().Menu.MenuState, &object.EditRare().Menu.MenuFlags}) {
    Bytes bytes;
    ZKANN_TRY(in.ReadBytes(stored, bytes));
    std::copy_n(bytes.begin(), kept, bits->begin());
  }
  return ANN_SUCCESS;
}

Status ReadRichText(KeyReader& in, Object& object) {
  uint32_t length = 0;
  ZKANN_TRY(in.ReadUInt(length));
  ZKANN_TRY(in.ReadInt(object.EditRtf().RtfScrollX));
  ZKANN_TRY(in.ReadInt(object.EditRtf().RtfScrollY));
  object.EditRtf().RtfData.clear();
  Bytes bytes;
  ZKANN_TRY(in.ReadBytes(length, bytes));
  object.EditRtf().RtfData.assign(bytes.begin(), bytes.end());
  return ANN_SUCCESS;
}

Status ReadUserData(KeyReader& in, Object& object) {
  uint32_t length = 0;
  ZKANN_TRY(in.ReadUInt(length));
  object.EditRare().UserData = {};
  Bytes bytes;
  ZKANN_TRY(in.ReadBytes(length, bytes));
  object.EditRare().UserData = std::move(bytes);
  return ANN_SUCCESS;
}

Status ReadHyperlink(KeyReader& in, Object& object) {
  ZKANN_TRY(Stored(in, object, kLoadedHyperlinkType));
  ZKANN_TRY(in.ReadUInt(object.EditRare().HyperlinkMessage));
  return in.ReadPointerValue(object.EditRare().HyperlinkParam);
}

Status ReadAngle(KeyReader& in, Object& object) {
  ZKANN_TRY(in.ReadBool(object.ProtractorAcute));
  ZKANN_TRY(Stored(in, object, kLoadedAngleUnit));
  ZKANN_TRY(Stored(in, object, kLoadedAnglePrecision));
  return in.ReadDouble(object.ProtractorRadius);
}

Status ReadLock(KeyReader& in, const Key& key, Object& object) {
  const bool wasLocked = AnnHasScrambledRows(object);
  ZKANN_TRY(in.ReadString(key.Size, true, object.EditRare().LockKey));
  if (!wasLocked && AnnHasScrambledRows(object) && !object.Bitmap.empty()) AnnUnscrambleRows(object.Bitmap);
  return ANN_SUCCESS;
}

Status ReadValue(KeyReader& in, const Key& key, Object& object, Placement& placement) {
  switch (key.Code) {
    case key::kFather: return in.ReadUInt(placement.Father);
    case key::kVisible: return Stored(in, object, kVisible);
    case key::kTag: return Stored(in, object, kTag);
    case key::kScalarX: return Stored(in, object, kScalarX);
    case key::kScalarY: return Stored(in, object, kScalarY);
    case key::kOffsetX: return Stored(in, object, kOffsetX);
    case key::kOffsetY: return Stored(in, object, kOffsetY);
    case key::kLock: return ReadLock(in, key, object);
    case key::kUser: return in.ReadString(key.Size, true, object.EditRare().UserNames);
    case key::kHyperlink: return ReadHyperlink(in, object);
    case key::kHyperlinkText: return in.ReadString(key.Size, false, object.EditRare().HyperlinkText);
    case key::kForeColor:
      ZKANN_TRY(in.ReadColor(object.ForeColor));
      object.TextColor = object.ForeColor;
      return ANN_SUCCESS;
    case key::kBackColor: return in.ReadColor(object.BackColor);
    case key::kFontSize: return Stored(in, object, kFontSize);
    case key::kFontBold: return in.ReadBool(object.FontBold);
    case key::kFontItalic: return in.ReadBool(object.FontItalic);
    case key::kFontStrikeThrough: return in.ReadBool(object.FontStrikeThrough);
    case key::kFontUnderline: return in.ReadBool(object.FontUnderline);
    case key::kFontName: return ReadFace(in, key.Size, object.FontName);
    case key::kLineWidth: return Stored(in, object, kLineWidth);
    case key::kLineStyle: return Stored(in, object, kLineStyle);
    case key::kFillPattern: return Stored(in, object, kFillPattern);
    case key::kTransparent: return Stored(in, object, kTransparent);
    case key::kTransparentColor: return Stored(in, object, kTransparentColor);
    case key::kFillMode: return ReadFillMode(in, object);
    case key::kRop2: return Stored(in, object, kRop2);
    case key::kPolyFillMode: return Stored(in, object, kPolyFillMode);
    case key::kText: return in.ReadString(key.Size, false, object.Text);
    case key::kTextAlign: return Stored(in, object, kTextAlign);
    case key::kTextRotate: return Stored(in, object, kTextRotate);
    case key::kBitmap: return ReadBitmapEntry(in, object.Bitmap, AnnHasScrambledRows(object));
    case key::kUnit: return Stored(in, object, kLoadedUnit);
    case key::kAbbrev: return in.ReadString(key.Size, false, object.UnitAbbrev);
    case key::kPrecision: return Stored(in, object, kLoadedPrecision);
    case key::kGaugeLength: return Stored(in, object, kGaugeLength);
    case key::kTicMarkLength: return Stored(in, object, kTicMarkLength);
    case key::kHandles: ZKANN_TRY(Stored(in, object, kShowNodes)); return Stored(in, object, kNodeGap);
    case key::kDefaultHandleProps: return ReadOwnHandles(in, object);
    case key::kUserHandles: return ReadUserHandles(in, object);
    case key::kAngle: return ReadAngle(in, object);
    case key::kAngleAbbrev: return in.ReadString(key.Size, false, object.AngleAbbrev);
    case key::kName: return in.ReadString(key.Size, false, object.NameText);
    case key::kShowName: return in.ReadBool(object.ShowName);
    case key::kNameOffset:
      ZKANN_TRY(in.ReadDouble(object.NameOffset.x));
      return in.ReadDouble(object.NameOffset.y);
    case key::kNameAutoAdjust: return in.ReadBool(object.NameRestrict);
    case key::kNameForeColor: return in.ReadColor(object.NameForeColor);
    case key::kNameBackColor: return in.ReadColor(object.NameBackColor);
    case key::kNameBackTransparent: return in.ReadBool(object.NameBackTransparent);
    case key::kNameFontSize: {
      double size = 0;
      ZKANN_TRY(in.ReadDouble(size));
      if (kNameFontSize.Accepts(size)) object.NameFont.Size = size;
      return ANN_SUCCESS;
    }
    case key::kNameFontBold: return in.ReadBool(object.NameFont.Bold);
    case key::kNameFontItalic: return in.ReadBool(object.NameFont.Italic);
    case key::kNameFontStrikeOut: return in.ReadBool(object.NameFont.StrikeThrough);
    case key::kNameFontUnderline: return in.ReadBool(object.NameFont.Underline);
    case key::kNameFontName: return ReadFace(in, key.Size, object.NameFont.Face);
    case key::kShowRuler: {
      bool shown = false;
      ZKANN_TRY(in.ReadBool(shown));
      object.ShowFlags = shown ? kOldRulerFlags : 0;
      return ANN_SUCCESS;
    }
    case key::kShowFlags: return Stored(in, object, kShowFlags);
    case key::kMetaBitmap: return ReadMetafileEntry(in, object.MetaBitmap);
    case key::kMetaBitmap2: return ReadMetafileEntry(in, object.MetaBitmap2);
    case key::kSecondaryBitmap: {
      // Elsewhere the pushpin's field means something else, so the picture is read and dropped.
      Bitmap picture;
      ZKANN_TRY(ReadBitmapEntry(in, picture, false));
      if (kSecondaryBitmap.AppliesTo(object)) object.SecondaryBitmap = std::move(picture);
      return ANN_SUCCESS;
    }
    case key::kMenuState: return ReadMenu(in, object);
    case key::kGrouping: placement.GroupingRead = true; return in.ReadBool(object.Grouping);
    case key::kEncryptor: return Stored(in, object, kEncryptor);
    case key::kKey: return in.ReadUInt(object.EncryptKey);
    case key::kNeverEncrypted: return Stored(in, object, kNeverEncrypted);
    case key::kSaveEncryptorKey: return Stored(in, object, kSaveEncryptorKey);
    case key::kSaveDecryptorKey: return Stored(in, object, kSaveDecryptorKey);
    case key::kClearEncryptorKey: return Stored(in, object, kClearEncryptorKey);
    case key::kClearDecryptorKey: return Stored(in, object, kClearDecryptorKey);
    case key::kPointerFixed: return Stored(in, object, kPointerFixed);
    case key::kTextExpandTokens: return Stored(in, object, kTextExpandTokens);
    case key::kRestrictToContainer: return Stored(in, object, kRestrictToContainer);
    case key::kPointUseBitmap: return Stored(in, object, kPointUseBitmap);
    case key::kPointRadius: {
      int32_t radius = 0;
      ZKANN_TRY(in.ReadInt(radius));
      LoadValue(object, kPointRadius, radius);
      return ANN_SUCCESS;
    }
    case key::kPointBorderColor: return Stored(in, object, kPointBorderColor);
    case key::kPointFillColor: return Stored(in, object, kPointFillColor);
    case key::kPointTransparentFill: return Stored(in, object, kPointTransparentFill);
    case key::kPointFixedSize: return Stored(in, object, kPointFixedSize);
    case key::kFixed: object.Version = kRecordVersion; return in.ReadBool(object.Fixed);
    case key::kBitmapDpiX: return Stored(in, object, kBitmapDpiX);
    case key::kBitmapDpiY: return Stored(in, object, kBitmapDpiY);
    case key::kRichText: return ReadRichText(in, object);
    case key::kUserData: return ReadUserData(in, object);
    case key::kPoints: return ReadPoints(in, object);
    default: break;
  }
  if (in.form() == Form::Text) return ANN_ERR_FILE_FORMAT;
  in.Skip(key.Size);
  return ANN_SUCCESS;
}

void Complete(Object& object) {
  if (object.Type == ANNOBJECT_TEXT) object.TextShowBorder = false;
  AnnCreateRotateHandles(object);
}

}  // namespace

Status AnnReadObjectBody(KeyReader& in, AnnObjectRecord& object, Placement& placement) {
  object.Version = 0;
  for (;;) {
    Key key;
    ZKANN_TRY(in.ReadKey(key));
    if (key.Code == key::kEndObject) break;
    ZKANN_TRY(ReadValue(in, key, object, placement));
  }
  Complete(object);
  return ANN_SUCCESS;
}

Status AnnReadObject(KeyReader& in, ObjectPtr& object, Placement& placement) {
  uint32_t type = 0;
  ZKANN_TRY(in.ReadUInt(type));
  if (type >= ANNOBJECT_COUNT) return ANN_ERR_FILE_FORMAT;
  ObjectPtr read = NewObject(static_cast<AnnObjectType>(type));
  ZKANN_TRY(AnnReadObjectBody(in, *read, placement));
  object = std::move(read);
  return ANN_SUCCESS;
}

void AnnFixObjectAfterTypeRead(AnnObjectRecord& object) {
  if (object.IsContainer()) {
    object.LineStyle = ANN_LINESTYLE_NULL;
    object.LineWidth = 0;
  }
  if (object.Type == ANNOBJECT_REDACT) object.LineStyle = ANN_LINESTYLE_NULL;
  constexpr size_t kOldCrossPoints = 6;
  if (object.Type == ANNOBJECT_CROSSPRODUCT && object.Points.size() == kOldCrossPoints) {
    const SharedVector<AnnPointD>& p = object.Points;
    object.Points = std::vector<AnnPointD>{p[0], p[5], p[1], p[2], p[3]};
  }
}

}  // namespace zkann::legacy
