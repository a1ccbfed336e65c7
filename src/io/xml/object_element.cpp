// The table of an object's elements, in the order in which they are written.
#include "io/xml/object_element.h"

#include <algorithm>
#include <array>

#include "core/create.h"
#include "geometry/rotate_handles.h"
#include "io/xml/elements.h"
#include "io/xml/parsed_text.h"

namespace zkann::xml {
namespace {

using Object = AnnObjectRecord;

constexpr std::string_view kTypePrefix = "AnnObject";
// Indexed by AnnObjectType when writing and searched when reading, so the order must be that of
// the enum: AnnObjectLine is entry 8. Too few names would still compile and leave empty entries at
// the end.
constexpr std::array<std::string_view, ANNOBJECT_COUNT> kTypeNames{
    "Container",    "Pointer",     "Audio",      "Button",      "Ellipse",    "Freehand",
    "Hilite",       "Hotspot",     "Line",       "Note",        "Polygon",    "Polyline",
    "Rect",         "Redact",      "Stamp",      "Text",        "Automation", "Ruler",
    "Crossproduct", "Point",       "Protractor", "Video",       "Pushpin",    "Freehandhotspot",
    "Curve",        "Curveclosed", "Encrypt",    "Textpointer", "Polyruler",  "Rtf",
};

// A missing X or Y counts as 0.
template <const auto& kX, const auto& kY>
constexpr ObjectField Pair(std::string_view name) {
  // Reads into a pair of zeros and loads the properties only when both axes have parsed, so a bad
  // Y does not leave a new X behind. The types of the X row decide for both.
  return {name,
          [](Writer& out, const Object& object) {
            WritePair(out, {kX.Of(object), kY.Of(object)});
          },
          [](const Input& in, Object& object) {
            AnnPointD pair{};
            if (!ReadPair(in, pair)) return false;
            LoadValue(object, kX, pair.x);
            LoadValue(object, kY, pair.y);
            return true;
          },
          nullptr, kX.Types};
}

constexpr ObjectField kHyperlinkFields[] = {
    ElementOf<kLoadedHyperlinkType>(),
    Member<&RareValues::HyperlinkMessage>("Msg"),
    Member<&RareValues::HyperlinkParam>("Param"),
    Member<&RareValues::HyperlinkText>("Text"),
};

// With no link type the whole element is left out, including a message, parameter or text that the
// object may still hold.
bool HasHyperlink(const Object& object) { return object.Rare().HyperlinkType != ANN_LINK_NONE; }

// The flags share one number, so reading changes only its own bit: with flags 5 and bit 2, a true
// value gives 7 and a false one leaves 5. An absent attribute leaves the bit as it was.
template <uint32_t kBit>
constexpr ObjectField ShowFlag(std::string_view name) {
  return {
      name,
      [](Writer& out, const Object& object) { out.Value((object.MeasureOptions().ShowFlags & kBit) != 0); },
      [](const Input& in, Object& object) {
        bool shown = false;
        if (!Read(in, shown)) return false;
        object.EditMeasureOptions().ShowFlags =
            shown ? object.MeasureOptions().ShowFlags | kBit : object.MeasureOptions().ShowFlags & ~kBit;
        return true;
      }};
}

void WriteShowAngle(Writer& out, const Object& object) {
  out.Value(object.Rare().ExtendedProperties.Angle.ShowAngle != 0);
}

// Unlike the other Show attributes this one lives in the extended properties. Reading it puts the
// angle group in force even for 0, and a save that drops the extended properties leaves the
// attribute out.
bool ReadShowAngle(const Input& in, Object& object) {
  bool shown = false;
  if (!Read(in, shown)) return false;
  object.EditRare().ExtendedProperties.Angle.ShowAngle = shown;
  object.EditRare().ExtendedProperties.Mask |= ANN_DOTNET_ANGLE;
  return true;
}

constexpr ObjectField kRulerFields[] = {
    ElementOf<kLoadedUnit>(),
    Member<&MeasureOptionValues::UnitAbbrev>("UnitAbbrev"),
    ElementOf<kLoadedPrecision>(),
    ElementOf<kGaugeLength>(),
    ElementOf<kTicMarkLength>(),
    ShowFlag<ANN_SHOW_LENGTH>("ShowLength"),
    ShowFlag<ANN_SHOW_GAUGE>("ShowGauge"),
    ShowFlag<ANN_SHOW_TICMARKS>("ShowTicMarks"),
    {"ShowAngle", WriteShowAngle, ReadShowAngle, HasExtended<ANN_DOTNET_ANGLE>},
};

constexpr ObjectField kProtractorFields[] = {
    Member<&MeasureOptionValues::ProtractorAcute>("Acute"),
    ElementOf<kLoadedAngleUnit>(),
    ElementOf<kLoadedAnglePrecision>(),
    Member<&MeasureOptionValues::ProtractorRadius>("Radius"),
    Member<&MeasureOptionValues::AngleAbbrev>("Abbrev"),
};

constexpr ObjectField kNodeFields[] = {ElementOf<kShowNodes>(), ElementOf<kNodeGap>()};

// The side that the object is on picks the flag that counts: with Encryptor set and
// SaveEncryptorKey off, the key is written as 0 whatever SaveDecryptorKey says. The element itself
// is still written.
void WriteEncryptKey(Writer& out, const Object& object) {
  const bool saved = object.Encryption().Encryptor ? object.Encryption().SaveEncryptorKey
                                                   : object.Encryption().SaveDecryptorKey;
  out.Value(saved ? object.Encryption().EncryptKey : 0);
}

constexpr ObjectField kEncryptFields[] = {
    ElementOf<kEncryptor>(),
    {"Key", WriteEncryptKey,
     [](const Input& in, Object& object) { return Read(in, object.EditEncryption().EncryptKey); }},
    ElementOf<kNeverEncrypted>(),
    ElementOf<kSaveEncryptorKey>(),
    ElementOf<kSaveDecryptorKey>(),
    ElementOf<kClearEncryptorKey>(),
    ElementOf<kClearDecryptorKey>(),
    ElementOf<kViewPerspective>().If(
        [](const Object& object) { return object.Encryption().ViewPerspective != 0; }),
};

constexpr ObjectField kPointFields[] = {
    ElementOf<kPointUseBitmap>(), ElementOf<kPointRadius>(),          ElementOf<kPointBorderColor>(),
    ElementOf<kPointFillColor>(), ElementOf<kPointTransparentFill>(), ElementOf<kPointFixedSize>(),
};

// One value fills both flags, so handles that the file shows are also marked stale. The input is
// not used up by reading and can be parsed twice.
bool ReadShowHandles(const Input& in, Object& object) {
  return Read(in, object.ShowRotateHandles) && Read(in, object.RotateHandlesStale);
}

constexpr ObjectField kRotateFields[] = {{"ShowHandles", nullptr, ReadShowHandles}};

// Written apart, since its value is not the object's.
constexpr ObjectField kFather{"Father", nullptr,
                              [](const Input& in, Object&) { return Read(in, in.State.Father); }};

// The order here is the order of writing. Reading follows the order of the file, so the notes on
// what comes before what hold only for files laid out this way. The types and conditions of a row
// limit writing alone; an element is read into an object of any type. Elements out of order are
// still found, at the cost of a longer search.
const ObjectField kObjectFields[] = {
    kFather,
    ElementOf<kVisible>(),
    ElementOf<kTag>(),
    Pair<kScalarX, kScalarY>("Scalar"),
    Pair<kOffsetX, kOffsetY>("Offset"),
    kLockElement,  // Before the bitmap, whose rows it unscrambles.
    kUserElement,
    AttributeGroup<kHyperlinkFields>("Hyperlink").If(HasHyperlink),
    kForeColorElement,  // Before the pen and the brush, which outrank the colours.
    kBackColorElement,
    kPenElement,
    kBrushElement,
    kFontElement,
    kLineWidthElement,
    kLineStyleElement,
    ElementOf<kFillPattern>(),
    ElementOf<kTransparent>(),
    ElementOf<kTransparentColor>(),
    ElementOf<kFillMode>(),
    ElementOf<kAlpha>(),
    ElementOf<kRop2>(),
    ElementOf<kPolyFillMode>(),
    kTextOptionsElement,
    kBitmapElement,
    AttributeGroup<kRulerFields>("RulerOptions").For(kRulerOptionTypes),
    AttributeGroup<kNodeFields>("HandleOptions").For(kNodeOptionTypes),
    kUserHandlesElement,
    kRotateHandlesElement,
    ElementOf<kShowRotateHandles>(),
    AttributeGroup<kProtractorFields>("ProtractorOptions").For(kProtractorOptionTypes),
    kNameElement,
    kWpfOptionsElement,
    kMetaBitmapElement,
    kMetaBitmap2Element,
    kSecondaryBitmapElement,
    kMenuElement,
    ElementOf<kGrouping>(),
    ElementGroup<kEncryptFields>("EncryptOptions").For(kEncryptOptionTypes),
    ElementOf<kPointerFixed>(),
    ElementOf<kRestrictToContainer>(),
    ElementGroup<kPointFields>("PointOptions").For(kPointOptionTypes),
    Member<&Object::Fixed>("Fixed").For(kFixableTypes.With({ANNOBJECT_ENCRYPT})),
    // Only when set, so that files without them stay as they were; readers pass over names they don't know.
    ElementOf<kLineFixedWidth>().If([](const Object& object) { return object.LineFixedWidth; }),
    ElementOf<kTextFixedSize>().If([](const Object& object) { return object.TextFixedSize; }),
    Pair<kBitmapDpiX, kBitmapDpiY>("BitmapDpi"),
    kRtfOptionsElement,
    kUserDataElement,
    ElementOf<kShowStampBorder>().For({ANNOBJECT_STAMP}),
    kPointsElement,  // Before the own handles, which it resets.
    kDefaultHandlesElement,
    // Only other writers use these.
    kLocationElement,
    ElementGroup<kRotateFields>("RotateOptions").ReadOnly(),
    ElementOf<kTextExpandTokens>().ReadOnly(),
};

// For readers that know only the extended pen and the text colour.
void DerivePenFromPlainProperties(Object& object) {
  // Overwrites the pen's width, unit, colour and alpha but leaves its dash style. It also changes
  // the text colour, so it must be given a copy and not the page's own object.
  constexpr uint32_t kPlainPenUnit = 1;
  AnnDotnetPen& pen = object.EditRare().ExtendedProperties.Pen;
  object.EditRare().ExtendedProperties.Mask |= ANN_DOTNET_PEN;
  pen.UsePen = object.Type == ANNOBJECT_STAMP || object.Type == ANNOBJECT_NOTE;
  pen.Width = object.LineWidth;
  pen.Unit = kPlainPenUnit;
  pen.PenColor = object.EditTextPart().TextColor = object.ForeColor;
  pen.PenAlpha = ANN_MAX_ALPHA;
}

// The type must be below ANNOBJECT_COUNT, since it indexes the names unchecked. It is written as
// the element's own text, which is where AnnXmlReadObjectType looks for it.
void WriteObjectElement(Writer& out, const Object& object, uint32_t father) {
  out.Open(kObjectName);
  out.Line({kTypePrefix, kTypeNames[object.Type]});
  // The father comes from the caller. The loop below passes over the kFather row, which has no
  // writer, so the element is not written twice.
  out.Open(kFather.Name);
  out.Value(father);
  out.Close(kFather.Name);
  for (const ObjectField& field : kObjectFields) {
    if (field.Types.Has(object.Type)) WriteElement(out, field, object);
  }
  out.Close(kObjectName);
}

// Accepts the prefixed name in any case or a plain number: AnnObjectLine and 8 give the same type.
// An unknown name finds the end of the table, which is ANNOBJECT_COUNT, and a number that does not
// parse leaves that starting value, so the single range check below turns away both.
std::optional<AnnObjectType> AnnXmlReadObjectType(const Input& in) {
  uint32_t type = ANNOBJECT_COUNT;
  const std::string_view text = in.Text();
  if (StartsWithCaseless(text, kTypePrefix)) {
    const std::string_view name = text.substr(kTypePrefix.size());
    const auto isName = [name](std::string_view candidate) { return EqualCaseless(candidate, name); };
    type = static_cast<uint32_t>(std::ranges::find_if(kTypeNames, isName) - kTypeNames.begin());
  } else {
    Read(in, type);
  }
  if (type >= ANNOBJECT_COUNT) return std::nullopt;
  return static_cast<AnnObjectType>(type);
}

}  // namespace

void AnnXmlWriteObject(Writer& out, const AnnObjectRecord& object, bool keepExtended, uint32_t father) {
  // Types without a fore colour have nothing to derive a pen from and are written as they are.
  const bool derivesPen = !HasOption(ANN_OPTION_TEXT_OPTIONS) && kForeColor.AppliesTo(object);
  const bool dropsExtended = !keepExtended && object.Rare().ExtendedProperties.Mask != 0;
  if (!derivesPen && !dropsExtended) return WriteObjectElement(out, object, father);
  // A save leaves the page as the host sees it, so what the file shows otherwise is made on a copy.
  AnnObjectRecord written;
  // Copies only the values, not the rest of the record, so no row of the table may depend on
  // anything beyond them.
  static_cast<ObjectValues&>(written) = object;
  // The mask must be cleared before the pen is derived, which sets the pen's bit again. With a pen
  // and a brush in force, keepExtended false and text options off, the copy ends up with the pen
  // alone.
  if (dropsExtended) written.EditRare().ExtendedProperties.Mask = 0;
  if (derivesPen) DerivePenFromPlainProperties(written);
  WriteObjectElement(out, written, father);
}

// An unknown type returns before `object` is touched. After a value that does not parse, `object`
// already holds the new, partly read object, so callers must go by the status. A Father element is
// parsed but its value is not handed on.
Status AnnXmlCreateObject(pugi::xml_node element, UINT codePage, bool inBlock, ObjectPtr& object) {
  ReadState state{codePage};
  const Input in = ElementInput(element, state);
  const std::optional<AnnObjectType> type = AnnXmlReadObjectType(in);
  if (!type) return ANN_ERR_UNKNOWN_TYPE;
  // The handles wait until the elements are in, as they depend on values that are still to be
  // read.
  object = NewObject(*type, RotateHandles::Later);
  // Set before reading, so that a grouping value in the file replaces it.
  object->Grouping = inBlock;
  if (!ReadElements(in, kObjectFields, *object)) return ANN_ERR_INVALID_PARAMETER;
  AnnCreateRotateHandles(*object);
  AnnNormalizeRotatedBounds(*object);
  return ANN_SUCCESS;
}

Status AnnXmlWriteObjectStream(const AnnObjectRecord& object, bool keepExtended, uint32_t father,
                               Bytes& result) {
  Writer out;
  AnnXmlWriteObject(out, object, keepExtended, father);
  return out.Finish(result);
}

// Fills an object that the caller already has. Data without an Object element is a success that
// changes nothing and does not call setType. Rotate handles are not created here, as they are in
// AnnXmlCreateObject.
Status AnnXmlReadObjectStream(ByteView data, AnnObjectRecord& object,
                              FunctionRef<void(AnnObjectType)> setType, uint32_t& father) {
  const ParsedText text{data};
  // Starts from the caller's father, so a file without a Father element hands the same value back.
  ReadState state{text.CodePage(), father};
  const Input in = ElementInput(text.Find(kObjectName), state);
  if (!in.Node) return ANN_SUCCESS;
  const std::optional<AnnObjectType> type = AnnXmlReadObjectType(in);
  if (!type) return ANN_ERR_UNKNOWN_TYPE;
  // Has to come before the elements are read: whatever the change of type resets in the object is
  // then filled from the file, and not the other way round.
  setType(*type);
  const bool read = ReadElements(in, kObjectFields, object);
  // Handed back even when an element failed. The object then keeps what was read before the bad
  // value.
  father = state.Father;
  return read ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
}

}  // namespace zkann::xml
