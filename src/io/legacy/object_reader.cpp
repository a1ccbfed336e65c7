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

// Fill modes from this number up carry an alpha inside them: 3128 stands for ANN_FILLMODE_ALPHA
// with an Alpha of 128, if kAlpha accepts that.
constexpr uint32_t kAlphaFillBase = 3000;
constexpr uint32_t kLastPlainFillMode = ANN_FILLMODE_OPAQUE;
constexpr uint32_t kOldRulerFlags = ANN_SHOW_LENGTH | ANN_SHOW_GAUGE;
constexpr int kMaxPaletteBits = 8;
// The sum of what ReadHandleRecord reads: 4 for the Id, 16 for the point, 1 for the visible flag,
// 8 for the two colours and 8 for Shape and Flags. Change the two together.
constexpr uint64_t kHandleRecordSize = 37;
constexpr uint64_t kPointSize = 16;
constexpr uint32_t kSignBit = 0x80000000u;

// Evaluates the expression once and leaves the calling function if it failed. What was stored
// before that stays stored, so a reader that must not leave half a value reads into a local first.
#define ZKANN_TRY(expression)                                   \
  do {                                                          \
    if (const Status status_ = (expression); Failed(status_)) { \
      return status_;                                           \
    }                                                           \
  } while (false)

// A failed read returns before the field is touched. A value that reads well but lies outside the
// property's range is dropped by LoadValue, and the result is still ANN_SUCCESS, so one bad number
// does not cost the page.
template <typename T>
Status ReadInto(KeyReader& in, Object& object, const Property<T>& property, Status (KeyReader::*read)(T&)) {
  T value{};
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
Status Stored(KeyReader& in, Object& object, const Property<int32_t>& property) {
  return ReadInto(in, object, property, &KeyReader::ReadInt);
}
Status Stored(KeyReader& in, Object& object, const Property<COLORREF>& property) {
  return ReadInto(in, object, property, &KeyReader::ReadColor);
}
Status Stored(KeyReader& in, Object& object, const Property<double>& property) {
  return ReadInto(in, object, property, &KeyReader::ReadDouble);
}

// Both coordinates are read before either is stored, so a fault in y does not leave a new x beside
// an old y.
Status Stored(KeyReader& in, Object& object, const Property<AnnPointD>& property) {
  AnnPointD point{};
  ZKANN_TRY(in.ReadDouble(point.x));
  ZKANN_TRY(in.ReadDouble(point.y));
  LoadValue(object, property, point);
  return ANN_SUCCESS;
}

// Reads the value of one key; kKeyRows gives one for each code.
using ReadKeyValue = Status (*)(KeyReader& in, const Key& key, Object& object, Placement& placement);

struct KeyRow {
  int Code;
  ReadKeyValue Read;
};

// Into its property's row, within the range that the setter keeps.
template <const auto& kProperty>
Status StoredKey(KeyReader& in, const Key& key, Object& object, Placement&) {
  using T = std::remove_cvref_t<decltype(kProperty.Of(object))>;
  // A string needs the size that came with its key, which the Stored overloads are not given. For
  // the other types the property's value type picks the overload, so a property of a new type
  // needs a new overload.
  if constexpr (std::is_same_v<T, std::wstring>) {
    std::wstring text;
    ZKANN_TRY(in.ReadString(key.Size, false, text));
    LoadValue(object, kProperty, std::move(text));
    return ANN_SUCCESS;
  } else {
    return Stored(in, object, kProperty);
  }
}

// A string of the record that no row's range test governs; the user names are stored scrambled.
template <auto kMember, bool kScrambled = false>
Status TextInto(KeyReader& in, const Key& key, Object& object, Placement&) {
  return in.ReadString(key.Size, kScrambled, SelectMember<kMember>{}(object));
}

// A face that is too long is cut, where the setter would refuse it.
template <const auto& kProperty>
Status FaceInto(KeyReader& in, const Key& key, Object& object, Placement&) {
  std::wstring text;
  ZKANN_TRY(in.ReadString(key.Size, false, text));
  kProperty.Field.Write(object) = text.substr(0, kMaxStoredFaceLength);
  return ANN_SUCCESS;
}

Status ReadFather(KeyReader& in, const Key&, Object&, Placement& placement) {
  return in.ReadUInt(placement.Father);
}

Status ReadGrouping(KeyReader& in, const Key&, Object& object, Placement& placement) {
  // Grouping alone cannot tell a stored false from a key that never came, so the caller learns of
  // the key here.
  placement.GroupingRead = true;
  return in.ReadBool(object.Grouping);
}

// The text takes the colour of the outline, as it had no colour of its own in these forms.
Status ReadForeColor(KeyReader& in, const Key&, Object& object, Placement&) {
  ZKANN_TRY(in.ReadColor(object.ForeColor));
  object.EditTextPart().TextColor = object.ForeColor;
  return ANN_SUCCESS;
}

Status ReadFillMode(KeyReader& in, const Key&, Object& object, Placement&) {
  uint32_t value = 0;
  ZKANN_TRY(in.ReadUInt(value));
  // A number between the plain modes and 3000, or one whose alpha is refused, leaves both fields
  // as they were and is no error. The base is compared first because the subtraction is unsigned:
  // 2999 would wrap to a huge alpha.
  if (value <= kLastPlainFillMode) {
    object.FillMode = value;
  } else if (value >= kAlphaFillBase && kAlpha.Accepts(value - kAlphaFillBase)) {
    object.FillMode = ANN_FILLMODE_ALPHA;
    object.Alpha = value - kAlphaFillBase;
  }
  return ANN_SUCCESS;
}

// The fields carry no names of their own, so the order of these reads is the format itself.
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

// Tests the count before anything is sized by it. Without this, a count of 0xFFFFFFFF would make
// ReadPoints ask for about 64 GiB.
Status ReadCount(KeyReader& in, uint64_t codedSize, uint32_t& count) {
  ZKANN_TRY(in.ReadUInt(count));
  return in.CanHold(count, codedSize) ? ANN_SUCCESS : ANN_ERR_FILE_FORMAT;
}

Status ReadOwnHandles(KeyReader& in, const Key&, Object& object, Placement&) {
  uint32_t count = 0;
  ZKANN_TRY(ReadCount(in, kHandleRecordSize, count));
  // The handles in the file replace the earlier ones, even when the count is 0. For a type whose
  // limit is its number of points, POINTS has to come before this key, both to set that limit and
  // because LoadPoints empties Handles.
  object.Handles = {};
  for (uint32_t i = 0; i < count; ++i) {
    AnnUserHandle handle = kDefaultHandle;
    // Records past the limit are still read, to bring the reader to the next key: with a count of
    // 8 and a limit of 5, all 8 are consumed and the first 5 kept.
    ZKANN_TRY(ReadHandleRecord(in, handle));
    // Handles that the type does not have would never be drawn, and only cost memory.
    if (i < AnnDefaultHandleCount(object)) object.Handles.Edit(i) = handle;
  }
  return ANN_SUCCESS;
}

Status ReadUserHandles(KeyReader& in, const Key&, Object& object, Placement&) {
  uint32_t count = 0;
  ZKANN_TRY(ReadCount(in, kHandleRecordSize, count));
  // Those read before a fault are kept, as they are everywhere else.
  AnnUserHandleList handles = object.UserHandles.ToVector();
  Status status = ANN_SUCCESS;
  for (uint32_t i = 0; i < count && !Failed(status); ++i) {
    // The file does not store Size, so it is set here for each handle. The list began with the
    // handles that the object has already, so a repeated key adds to them.
    AnnUserHandle handle{.Size = sizeof(AnnUserHandle)};
    status = ReadHandleRecord(in, handle);
    if (!Failed(status)) handles.push_back(handle);
  }
  object.UserHandles = handles;
  return status;
}

Status ReadPoints(KeyReader& in, const Key&, Object& object, Placement&) {
  uint32_t count = 0;
  ZKANN_TRY(ReadCount(in, kPointSize, count));
  // The points are gathered apart and handed over after the last one, so a fault among them leaves
  // the object's own points and handles alone.
  std::vector<AnnPointD> points(count);
  for (AnnPointD& point : points) {
    ZKANN_TRY(in.ReadDouble(point.x));
    ZKANN_TRY(in.ReadDouble(point.y));
  }
  LoadPoints(object, std::move(points));
  return ANN_SUCCESS;
}

// The entry is five numbers, then a palette if the depth is 8 bits or less, then the rows.
// `bitmap` is replaced only after the last row is in, so a failure keeps the earlier picture.
Status ReadBitmapEntry(KeyReader& in, Bitmap& bitmap, bool scrambled) {
  uint32_t bits = 0, width = 0, height = 0, order = 0, view = 0;
  ZKANN_TRY(in.ReadUInt(bits));
  ZKANN_TRY(in.ReadUInt(width));
  ZKANN_TRY(in.ReadUInt(height));
  ZKANN_TRY(in.ReadUInt(order));
  ZKANN_TRY(in.ReadUInt(view));
  // BitmapFormat takes signed numbers, and a larger value would turn negative in the casts below.
  if (bits > INT32_MAX || width > INT32_MAX || height > INT32_MAX) return ANN_ERR_FILE_FORMAT;
  const BitmapFormat format{static_cast<int>(width), static_cast<int>(height), static_cast<int>(bits), order,
                            view};
  std::vector<RGBQUAD> palette;
  // The palette has one colour for each value that a pixel can take: 4 bits give 16 colours, which
  // are 64 bytes. The test also bounds the shifts, which a large depth from the file would make
  // undefined.
  if (bits <= kMaxPaletteBits) {
    Bytes colors;
    ZKANN_TRY(in.ReadBytes(sizeof(RGBQUAD) << bits, colors));
    palette.resize(size_t{1} << bits);
    std::memcpy(palette.data(), colors.data(), colors.size());
  }
  // Compared with the data that is left before Allocate runs, so a header that claims a huge
  // picture fails without taking the memory for it.
  const std::optional<size_t> size = BitmapByteCount(format);
  if (!size || *size > in.Remaining()) return ANN_ERR_FILE_FORMAT;
  Bitmap read;
  ZKANN_TRY(Bitmap::Allocate(format, palette, read));
  Bytes row;
  for (int y = 0; y < read.Height(); ++y) {
    ZKANN_TRY(in.ReadBytes(read.BytesPerLine(), row));
    // Scrambling works row by row, so each row is restored by a call of its own and not as part of
    // one long run.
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
  // Only a picture that is not enhanced stores its window and viewport. The list follows the
  // stored order.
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

Status ReadMenu(KeyReader& in, const Key&, Object& object, Placement&) {
  uint32_t count = 0;
  ZKANN_TRY(in.ReadUInt(count));
  if (count & kSignBit) return ANN_ERR_FILE_FORMAT;
  // The count is in bits, rounded up to whole bytes: 10 items take 2 bytes. `stored` is what the
  // file holds, and `kept` is the part that falls within ANN_MENU_ITEM_COUNT.
  const size_t stored = (size_t{count} + 7) / 8;
  const size_t kept = (std::min<size_t>(count, ANN_MENU_ITEM_COUNT) + 7) / 8;
  // The two sets follow one another, each `stored` bytes long. Each is read whole even if its tail
  // is dropped, or the second would start in the middle of the first. Bytes past `kept` stay as
  // they were in the record.
  for (MenuBitSet* bits : {&object.EditRare().Menu.MenuState, &object.EditRare().Menu.MenuFlags}) {
    Bytes bytes;
    ZKANN_TRY(in.ReadBytes(stored, bytes));
    std::copy_n(bytes.begin(), kept, bits->begin());
  }
  return ANN_SUCCESS;
}

Status ReadRichText(KeyReader& in, const Key&, Object& object, Placement&) {
  uint32_t length = 0;
  // The length stands before the two scroll positions and its bytes after them, so it is held
  // until they have been read.
  ZKANN_TRY(in.ReadUInt(length));
  ZKANN_TRY(in.ReadInt(object.EditRtf().RtfScrollX));
  ZKANN_TRY(in.ReadInt(object.EditRtf().RtfScrollY));
  // Emptied before the read, so that a fault leaves no older text beside the new scroll positions.
  object.EditRtf().RtfData.clear();
  Bytes bytes;
  ZKANN_TRY(in.ReadBytes(length, bytes));
  object.EditRtf().RtfData.assign(bytes.begin(), bytes.end());
  return ANN_SUCCESS;
}

Status ReadUserData(KeyReader& in, const Key&, Object& object, Placement&) {
  uint32_t length = 0;
  ZKANN_TRY(in.ReadUInt(length));
  object.EditRare().UserData = {};
  Bytes bytes;
  ZKANN_TRY(in.ReadBytes(length, bytes));
  object.EditRare().UserData = std::move(bytes);
  return ANN_SUCCESS;
}

Status ReadHyperlink(KeyReader& in, const Key&, Object& object, Placement&) {
  // Three values under one key. The type goes through its property's range test; the message and
  // the parameter go into the record as they are.
  ZKANN_TRY(Stored(in, object, kLoadedHyperlinkType));
  ZKANN_TRY(in.ReadUInt(object.EditRare().HyperlinkMessage));
  return in.ReadPointerValue(object.EditRare().HyperlinkParam);
}

Status ReadAngle(KeyReader& in, const Key&, Object& object, Placement&) {
  ZKANN_TRY(in.ReadBool(object.EditMeasureOptions().ProtractorAcute));
  ZKANN_TRY(Stored(in, object, kLoadedAngleUnit));
  ZKANN_TRY(Stored(in, object, kLoadedAnglePrecision));
  return in.ReadDouble(object.EditMeasureOptions().ProtractorRadius);
}

Status ReadLock(KeyReader& in, const Key& key, Object& object, Placement&) {
  // LOCK may come after BITMAP, whose rows were then stored as they stood in the file, and they
  // are unscrambled here. If LOCK comes first, ReadBitmap does it row by row. The state before the
  // read is needed so that a second LOCK does not unscramble the same rows again.
  const bool wasLocked = AnnHasScrambledRows(object);
  ZKANN_TRY(in.ReadString(key.Size, true, object.EditRare().LockKey));
  if (!wasLocked && AnnHasScrambledRows(object) && !object.Pictures().Bitmap.empty())
    AnnUnscrambleRows(object.EditPictures().Bitmap);
  return ANN_SUCCESS;
}

Status ReadBitmap(KeyReader& in, const Key&, Object& object, Placement&) {
  return ReadBitmapEntry(in, object.EditPictures().Bitmap, AnnHasScrambledRows(object));
}

// Elsewhere the pushpin's field means something else, so the picture is read and dropped.
Status ReadSecondaryBitmap(KeyReader& in, const Key&, Object& object, Placement&) {
  Bitmap picture;
  ZKANN_TRY(ReadBitmapEntry(in, picture, false));
  if (kSecondaryBitmap.AppliesTo(object)) object.EditPictures().SecondaryBitmap = std::move(picture);
  return ANN_SUCCESS;
}

template <auto kMember>
Status MetafileInto(KeyReader& in, const Key&, Object& object, Placement&) {
  return ReadMetafileEntry(in, SelectMember<kMember>{}(object));
}

// Despite its name, this key holds no handle records, only whether nodes are shown and their gap.
// The records come under DEFAULTHANDLEPROPS and USERHANDLES.
Status ReadNodes(KeyReader& in, const Key&, Object& object, Placement&) {
  ZKANN_TRY(Stored(in, object, kShowNodes));
  return Stored(in, object, kNodeGap);
}

Status ReadShowRuler(KeyReader& in, const Key&, Object& object, Placement&) {
  bool shown = false;
  ZKANN_TRY(in.ReadBool(shown));
  // The one old flag turns on the length and the gauge together, and a false clears every show
  // flag.
  object.EditMeasureOptions().ShowFlags = shown ? kOldRulerFlags : 0;
  return ANN_SUCCESS;
}

Status ReadFixed(KeyReader& in, const Key&, Object& object, Placement&) {
  // The presence of the key, and not its value, marks the record as a current one:
  // AnnReadObjectBody starts the version at 0, and an object without this key keeps that.
  object.Version = kRecordVersion;
  return in.ReadBool(object.Fixed);
}

// The order of the rows does not matter, as kReaderOfCode sorts them by code. Marks of the
// structure, such as BLOCKBEGIN, have no row and so count as unknown inside an object.
constexpr KeyRow kKeyRows[] = {
#define ZKANN_LEGACY_KEY(name, code, text) {key::k##name, StoredKey<k##name>},
#define ZKANN_PROPERTY(name, field, types, item, event, rules, exports, key, element) ZKANN_COLUMN(name, key)
#include "core/property_list.inc"
#undef ZKANN_PROPERTY
#undef ZKANN_LEGACY_KEY
    {key::kFather, ReadFather},
    {key::kLock, ReadLock},
    {key::kUser, TextInto<&RareValues::UserNames, true>},
    {key::kHyperlink, ReadHyperlink},
    {key::kHyperlinkText, TextInto<&RareValues::HyperlinkText>},
    {key::kForeColor, ReadForeColor},
    {key::kFontName, FaceInto<kFontName>},
    {key::kFillMode, ReadFillMode},
    {key::kBitmap, ReadBitmap},
    {key::kAbbrev, TextInto<&MeasureOptionValues::UnitAbbrev>},
    {key::kHandles, ReadNodes},
    {key::kDefaultHandleProps, ReadOwnHandles},
    {key::kUserHandles, ReadUserHandles},
    {key::kAngle, ReadAngle},
    {key::kAngleAbbrev, TextInto<&MeasureOptionValues::AngleAbbrev>},
    {key::kNameFontName, FaceInto<kNameFontFace>},
    {key::kShowRuler, ReadShowRuler},
    {key::kMetaBitmap, MetafileInto<&PictureValues::MetaBitmap>},
    {key::kMetaBitmap2, MetafileInto<&PictureValues::MetaBitmap2>},
    {key::kSecondaryBitmap, ReadSecondaryBitmap},
    {key::kMenuState, ReadMenu},
    {key::kGrouping, ReadGrouping},
    {key::kFixed, ReadFixed},
    {key::kRichText, ReadRichText},
    {key::kUserData, ReadUserData},
    {key::kPoints, ReadPoints},
};

constexpr int kLastKeyCode = std::ranges::max(kKeyRows, {}, &KeyRow::Code).Code;

// The rows by their codes, which are small. A code given to two rows fails to compile.
constexpr auto kReaderOfCode = [] {
  // Codes without a row keep a null reader, which ReadValue tests for. A throw reached during
  // constant evaluation is what stops the build.
  std::array<ReadKeyValue, kLastKeyCode + 1> readers{};
  for (const KeyRow& row : kKeyRows) {
    if (row.Code < 0 || readers[row.Code]) throw "a key code that is negative or given twice";
    readers[row.Code] = row.Read;
  }
  return readers;
}();

Status ReadValue(KeyReader& in, const Key& key, Object& object, Placement& placement) {
  // The code may come straight from the file, so both bounds are tested before it indexes the
  // table.
  const bool known = key.Code >= 0 && key.Code <= kLastKeyCode && kReaderOfCode[key.Code];
  if (known) return kReaderOfCode[key.Code](in, key, object, placement);
  // A key without a reader fails an object in the text form, while any other form steps over
  // key.Size and goes on.
  if (in.form() == Form::Text) return ANN_ERR_FILE_FORMAT;
  in.Skip(key.Size);
  return ANN_SUCCESS;
}

// Runs after the last key, so a text object ends without a border whatever its keys said.
void Complete(Object& object) {
  if (object.Type == ANNOBJECT_TEXT) object.EditTextPart().TextShowBorder = false;
  AnnCreateRotateHandles(object);
}

}  // namespace

// Only ENDOBJECT or a failure ends the loop, and the keys may come in any order. On a failure the
// object keeps the values read so far and Complete does not run.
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

// The type is tested before the cast, and the object is built apart, so `object` is unchanged on
// failure. `placement` is filled along the way and may have changed by then.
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
  // Six old points become five: the last moves to second place, the fourth stays last, and the
  // fifth is dropped. The new vector is complete before the assignment, which matters because `p`
  // refers to the very list being replaced.
  if (object.Type == ANNOBJECT_CROSSPRODUCT && object.Points.size() == kOldCrossPoints) {
    const SharedVector<AnnPointD>& p = object.Points;
    object.Points = std::vector<AnnPointD>{p[0], p[5], p[1], p[2], p[3]};
  }
}

}  // namespace zkann::legacy
