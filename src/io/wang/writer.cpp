// Each object becomes at most one mark, with the named blocks that it needs.
#include "io/wang/writer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/rich_text.h"
#include "geometry/bounds.h"
#include "geometry/ellipse.h"
#include "geometry/pixels.h"
#include "geometry/points.h"
#include "io/stored_text.h"
#include "io/tree_builder.h"
#include "io/wang/layout.h"
#include "io/xml/object_element.h"
#include "model/automation_area.h"
#include "model/pictures.h"
#include "model/tree.h"
#include "picture_ids.h"
#include "platform/display/metafile.h"
#include "platform/kernel/bitmap_dib.h"
#include "platform/kernel/strings.h"

namespace zkann::wang {
namespace {

using Object = AnnObjectRecord;

constexpr uint32_t kPermissions = 0xFF83F;
constexpr int32_t kWrittenBoldWeight = 700;
constexpr int32_t kWrittenNormalWeight = 400;
// Room for the longest index in decimal digits: 4294967295 has ten, so filling up to this size
// never cuts one.
constexpr size_t kIndexSize = 10;
constexpr size_t kReservedRotationSize = 32;

// Marks keep 32-bit offsets from their corner: those of points that lie farther away stop at the range's end.
int32_t OffsetFrom(LONG origin, LONG value) {
  // The difference of two LONG values can need 33 bits, so it is taken in 64 and clamped: from
  // -2000000000 to 2000000000 is 4000000000, which becomes 2147483647.
  constexpr int64_t kLeast = std::numeric_limits<int32_t>::min(), kMost = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(int64_t{value} - origin, kLeast, kMost));
}

// Asked for the plain form alone. A container gets no mark of its own there, yet WriteTree still
// goes on to its children.
constexpr TypeSet kLeftOutOfPlainMarks{ANNOBJECT_CONTAINER,       ANNOBJECT_AUDIO,      ANNOBJECT_BUTTON,
                                       ANNOBJECT_HOTSPOT,         ANNOBJECT_AUTOMATION, ANNOBJECT_VIDEO,
                                       ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_CURVE,      ANNOBJECT_CURVECLOSED,
                                       ANNOBJECT_ENCRYPT};
constexpr TypeSet kTransparentMarks{ANNOBJECT_AUDIO, ANNOBJECT_STAMP, ANNOBJECT_VIDEO, ANNOBJECT_ENCRYPT};
constexpr TypeSet kPictureTypes{ANNOBJECT_STAMP, ANNOBJECT_POINT, ANNOBJECT_PUSHPIN};
constexpr TypeSet kDrawnPictureTypes{ANNOBJECT_HOTSPOT, ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_ENCRYPT,
                                     ANNOBJECT_VIDEO, ANNOBJECT_AUDIO};
constexpr TypeSet kMediaTypes{ANNOBJECT_AUDIO, ANNOBJECT_VIDEO};
constexpr TypeSet kClosedTypes{ANNOBJECT_POLYGON, ANNOBJECT_CURVECLOSED};

struct Mark {
  uint32_t Type = 0;
  uint32_t LineSize = 0;
};

uint32_t RoundedWidth(const Object& object) { return static_cast<uint32_t>(AnnRound(object.LineWidth)); }

// The kind chosen here steers what WriteMark appends later: line kinds get points, text kinds get
// a text block, and image kinds get a resolution block before their DIB. Types without a case,
// such as polygons and ellipses, become freehand lines.
Mark MarkOf(const Object& object) {
  switch (object.Type) {
    case ANNOBJECT_CONTAINER: return {kHollowRectangle, 1};
    case ANNOBJECT_POINTER:
    case ANNOBJECT_LINE:
    case ANNOBJECT_RULER: return {kStraightLine, RoundedWidth(object)};
    case ANNOBJECT_AUDIO:
    case ANNOBJECT_HOTSPOT:
    case ANNOBJECT_AUTOMATION:
    case ANNOBJECT_VIDEO:
    case ANNOBJECT_FREEHANDHOTSPOT:
    case ANNOBJECT_ENCRYPT: return {kImageEmbedded, 1};
    case ANNOBJECT_BUTTON:
    case ANNOBJECT_NOTE:
    case ANNOBJECT_PUSHPIN: return {kAttachANote, 0};
    case ANNOBJECT_HILITE: return {kFilledRectangle, RoundedWidth(object)};
    case ANNOBJECT_RECT:
      // When no device rectangle comes back, the object is written as a line through its corners,
      // which MarkPoints supplies and closes.
      if (!AnnRectToDeviceRect(kIdentityMatrix, object.RectPoints))
        return {kFreehandLine, RoundedWidth(object)};
      return {object.FillPattern != 0 || object.FillMode != 0 ? kFilledRectangle : kHollowRectangle,
              RoundedWidth(object)};
    case ANNOBJECT_REDACT: return {kFilledRectangle, 0};
    case ANNOBJECT_STAMP:
      if (!object.Pictures().Bitmap.empty() || !object.Pictures().MetaBitmap.empty())
        return {kImageEmbedded, 0};
      return {kTextStamp, RoundedWidth(object)};
    case ANNOBJECT_TEXT: return {kTypedText, 0};
    case ANNOBJECT_POINT: return {kImageEmbedded, 0};
    case ANNOBJECT_TEXTPOINTER:
    case ANNOBJECT_RTF: return {kTypedText, RoundedWidth(object)};
    default: return {kFreehandLine, RoundedWidth(object)};
  }
}

// The line of a line mark; a closed one ends where it began.
std::vector<POINT> MarkPoints(const Object& object) {
  std::vector<POINT> points;
  bool closed = true;
  switch (object.Type) {
    case ANNOBJECT_POINTER: return AnnPointsToDevice(kIdentityMatrix, object.Geometry().ArrowSegment);
    case ANNOBJECT_ELLIPSE: points = AnnEllipseOutlinePoints(kIdentityMatrix, object.RectPoints); break;
    case ANNOBJECT_RECT:
      points = AnnPointsToDevice(kIdentityMatrix, AnnRectToCorners(kIdentityMatrix, object.RectPoints));
      break;
    case ANNOBJECT_CROSSPRODUCT: {
      constexpr size_t kCrossPoints = 5;
      const std::span<const AnnPointD> p{object.Points.data(), object.Points.size()};
      if (p.size() < kCrossPoints) return {};
      // One line has to draw the whole figure, so it passes p[2] twice: in from p[0], out to p[3],
      // across to p[4], back to p[2] and on to p[1]. With fewer than five points the mark gets an
      // empty list.
      return AnnPointsToDevice(kIdentityMatrix, std::vector<AnnPointD>{p[0], p[2], p[3], p[4], p[2], p[1]});
    }
    default:
      points = AnnPointsToDevice(kIdentityMatrix, {object.Points.data(), object.Points.size()});
      closed = kClosedTypes.Has(object.Type);
  }
  // A triangle of three points is stored as four. The check for an empty list comes first because
  // front() needs an element.
  if (closed && !points.empty()) points.push_back(points.front());
  return points;
}

// A mark carries the words of rich text without their formatting; rich text without content has none.
std::wstring MarkText(const Object& object) {
  if (object.Type == ANNOBJECT_RTF) return AnnRtfPlainText(object).value_or(std::wstring{});
  return object.TextPart().Text;
}

// COLORREF keeps red in its lowest byte, while the stored order is blue, green, red and a zero:
// RGB(255, 128, 0) becomes 0, 128, 255, 0.
StoredColor StoredColorOf(COLORREF color) {
  return {GetBValue(color), GetGValue(color), GetRValue(color), 0};
}

// Which colour counts as the first depends on the mark: for filled rectangles and notes it is the
// object's background, for the others its foreground. With ANN_OPTION_TEXT_OPTIONS on, the text's
// own colour replaces the foreground for the types named below.
void SetColors(const Object& object, uint32_t markType, MarkAttributes& mark) {
  const bool textOptions = HasOption(ANN_OPTION_TEXT_OPTIONS);
  COLORREF first = object.ForeColor;
  COLORREF second = object.BackColor;
  if (markType == kFilledRectangle || markType == kAttachANote) {
    first = object.BackColor;
    second = object.ForeColor;
    if (object.Type == ANNOBJECT_BUTTON) {
      first = GetSysColor(COLOR_BTNFACE);
      second = textOptions ? object.TextPart().TextColor : object.ForeColor;
    }
    if (object.Type == ANNOBJECT_REDACT) second = object.BackColor;
    if (textOptions && (object.Type == ANNOBJECT_NOTE || object.Type == ANNOBJECT_PUSHPIN))
      second = object.TextPart().TextColor;
  } else if (textOptions && (object.Type == ANNOBJECT_STAMP || object.Type == ANNOBJECT_TEXT ||
                             object.Type == ANNOBJECT_TEXTPOINTER)) {
    first = object.TextPart().TextColor;
  }
  mark.Color1 = StoredColorOf(first);
  mark.Color2 = StoredColorOf(second);
}

// Turns a size in device units into points. At 72 points to the inch and a resolution of 96, a
// size of 16 gives 12.
int32_t AnnFontSizeToHeight(double size, double resolution) {
  return AnnRound(size * kPointsPerInch / resolution);
}

void SetFont(const Object& object, double resolution, UINT codePage, StoredFont& font) {
  if (object.IsContainer() || object.TextPart().FontName.empty()) return;
  font.Height = AnnFontSizeToHeight(object.FontSize, resolution);
  font.Weight = object.TextPart().FontBold ? kWrittenBoldWeight : kWrittenNormalWeight;
  font.Italic = object.TextPart().FontItalic;
  font.Underline = object.TextPart().FontUnderline;
  font.StrikeOut = object.TextPart().FontStrikeThrough;
  font.CharSet = kOldCharSet;
  const std::string face = ToNarrow(object.TextPart().FontName, codePage);
  // A longer name is cut so that the last byte of the field is never written and stays free for
  // the closing zero.
  std::copy_n(face.begin(), std::min(face.size(), kFaceSize - 1), font.Face.begin());
}

RECT MarkBounds(const Object& object) {
  return object.Type == ANNOBJECT_TEXTPOINTER ? DeviceBoxWithPen(object, kIdentityMatrix)
                                              : AnnGetDeviceRect(object, kIdentityMatrix);
}

// Nothing for an object that the plain form leaves out.
std::optional<MarkAttributes> AnnWangMakeAttributes(const Object& object, double resolution, UINT codePage,
                                                    bool plain) {
  if (plain && kLeftOutOfPlainMarks.Has(object.Type)) return std::nullopt;
  const Mark kind = MarkOf(object);
  MarkAttributes mark;
  mark.Type = kind.Type;
  mark.LineSize = kind.LineSize;
  SetColors(object, kind.Type, mark);
  mark.Highlighting = object.Rop2 == ANN_ROP2_MASK;
  mark.Transparent = kTransparentMarks.Has(object.Type) || object.Pictures().Transparent;
  mark.Visible = object.Visible;
  mark.Permissions = kPermissions;
  const RECT bounds = MarkBounds(object);
  mark.Left = bounds.left;
  mark.Top = bounds.top;
  mark.Right = bounds.right;
  mark.Bottom = bounds.bottom;
  SetFont(object, resolution, codePage, mark.Font);
  return mark;
}

// Builds the marks in one buffer. A mark is an attribute block followed by the named blocks that
// belong to it, so the order of the WriteMark calls fixes the order of the marks and their
// indexes. After a failure the buffer may end in an unfinished mark.
class MarkWriter {
 public:
  MarkWriter(const SaveRequest& request, double resolution, UINT codePage)
      : plain_{request.Format == ANN_FORMAT_WANG_PLAIN},
        keepExtended_{request.KeepExtended},
        resolution_{resolution},
        codePage_{codePage} {
    // The header is in the buffer from the start, which is why Empty compares with its size and
    // not with zero.
    FieldWriter{out_}.Put(uint32_t{0}).Put(kLayout32);
  }

  bool Empty() const { return out_.size() == kHeaderSize; }
  Bytes Take() { return std::move(out_); }

  // Answers the index that the object's mark was given, when it was written.
  Status WriteMark(const Object& object, uint32_t father, std::optional<uint32_t>& index) {
    const std::optional<MarkAttributes> mark = AnnWangMakeAttributes(object, resolution_, codePage_, plain_);
    // An object left out is no failure: `index` stays empty and next_ does not move, so the
    // indexes of written marks have no gaps.
    if (!mark) return ANN_SUCCESS;
    FieldWriter out{out_};
    out.Put(uint32_t{kMarkBlock}).Put(kAttributesSize32);
    WriteAttributes(out, *mark);
    NamedBlock(kGroupBlock, AsBytes(kUntitledGroup));
    index = next_++;
    std::string text = std::to_string(*index);
    // Fills the rest with zero bytes: index 12 is stored as "12" and eight zeros.
    text.resize(kIndexSize);
    NamedBlock(kIndexBlock, AsBytes(text));
    if (const Status status = WritePicture(object, *mark); Failed(status)) return status;
    if (mark->Type == kStraightLine || mark->Type == kFreehandLine) WritePoints(object, *mark);
    // The first test relies on the numeric order of the mark kinds from kTypedText to
    // kAttachANote. Sounds and clips are image marks, so the second test asks for the object's
    // type to give them their text as well.
    const bool hasText =
        (mark->Type >= kTypedText && mark->Type <= kAttachANote) || (!plain_ && kMediaTypes.Has(object.Type));
    if (hasText) WriteText(object);
    if (plain_) return ANN_SUCCESS;
    return WritePrivateBlock(object, father);
  }

 private:
  void NamedBlock(std::string_view name, ByteView data) {
    // Names have a fixed width and are filled up with zeros. A name must fit in kNameSize, as the
    // copy does not cut it.
    std::array<uint8_t, kNameSize> stored{};
    std::ranges::copy(name, stored.begin());
    FieldWriter{out_}
        .Put(uint32_t{kNamedBlock})
        .Put(kNameFieldSize)
        .Put(ByteView{stored})
        .Put(static_cast<uint32_t>(data.size()))
        .Put(data);
  }

  // Shares its block name with WritePoints. The two never meet in one mark, since this serves
  // image kinds and that one line kinds.
  void WriteRotation(const Bitmap& bitmap) {
    const SIZE resolution = bitmap.Resolution();
    Bytes data;
    FieldWriter out{data};
    out.Put(uint32_t{1}).Put(kUnitScale);
    for (int i = 0; i < 2; ++i)
      out.Put(static_cast<uint32_t>(resolution.cx)).Put(static_cast<uint32_t>(resolution.cy));
    out.Zeros(kReservedRotationSize);
    NamedBlock(kMarkDataBlock, data);
  }

  Status WriteDib(const Bitmap& bitmap, uint32_t markType) {
    const Bytes dib = KernelBitmapToDib(bitmap);
    if (dib.empty()) return ANN_ERR_NO_MEMORY;
    // A pushpin is a note, so its bitmap is stored without the resolution block.
    if (markType == kImageEmbedded || markType == kImageReference) WriteRotation(bitmap);
    NamedBlock(kDibBlock, dib);
    return ANN_SUCCESS;
  }

  Status WritePicture(const Object& object, const MarkAttributes& mark) {
    // The object's own bitmap wins, at its own size. Otherwise a metafile is looked for, and an
    // object with neither, such as a stamp of words or a line, gets no picture block and no error.
    if (kPictureTypes.Has(object.Type) && !object.Pictures().Bitmap.empty())
      return WriteDib(object.Pictures().Bitmap, mark.Type);
    AnnMetafileRecord metafile;
    if (object.Type == ANNOBJECT_STAMP) {
      metafile = object.Pictures().MetaBitmap;
    } else if (kMediaTypes.Has(object.Type)) {
      // A sound or a clip shows as the picture that it has while it stands still.
      metafile = ResourceMetafile(object.Type == ANNOBJECT_AUDIO ? IDR_AUDIO_STOPPED : IDR_VIDEO_STOPPED);
    } else if (kDrawnPictureTypes.Has(object.Type)) {
      metafile = object.Pictures().MetaBitmap.empty() ? DefaultMetafile(object.Type, false)
                                                      : object.Pictures().MetaBitmap;
    }
    if (metafile.empty()) return ANN_SUCCESS;
    // The metafile is drawn on white at the size of the mark's rectangle. Edges in reverse order
    // count as zero instead of giving a negative size.
    const SIZE size{std::max(0, OffsetFrom(mark.Left, mark.Right)),
                    std::max(0, OffsetFrom(mark.Top, mark.Bottom))};
    Bitmap picture;
    if (const Status status = DisplayMetafileToBitmap(metafile, size, kWhite, picture); Failed(status))
      return status;
    return picture.empty() ? Status{ANN_SUCCESS} : WriteDib(picture, mark.Type);
  }

  void WritePoints(const Object& object, const MarkAttributes& mark) {
    const std::vector<POINT> points = MarkPoints(object);
    Bytes data;
    FieldWriter out{data};
    const auto count = static_cast<uint32_t>(points.size());
    out.Put(count).Put(count);
    for (const POINT& point : points) {
      // With a mark at left 100 and top 50, the point (130, 45) is stored as 30 and -5.
      out.Put(OffsetFrom(mark.Left, point.x)).Put(OffsetFrom(mark.Top, point.y));
    }
    NamedBlock(kMarkDataBlock, data);
  }

  // A text that the code page cannot hold whole keeps what it can, with "?" for the rest.
  void WriteText(const Object& object) {
    const std::string narrow = ToNarrow(MarkText(object), codePage_);
    // Counts the closing zero that Zeros(1) adds: "Hi" has a length of 3.
    const auto length = static_cast<uint32_t>(narrow.size() + 1);
    Bytes data;
    FieldWriter out{data};
    out.Put(int32_t{0}).Put(kUnitScale).Put(kUnitScale).Put(length).Put(AsBytes(narrow)).Zeros(1);
    NamedBlock(kTextBlock, data);
  }

  // Holds the object as an XML element together with `father`, the index of the mark around it,
  // which ties the flat list of marks back to the tree.
  Status WritePrivateBlock(const Object& object, uint32_t father) {
    Bytes element;
    if (const Status status = xml::AnnXmlWriteObjectStream(object, keepExtended_, father, element);
        Failed(status))
      return status;
    // The element's byte-order mark is what tells it from an object of the text form.
    NamedBlock(kPrivateBlock, element);
    return ANN_SUCCESS;
  }

  Bytes out_;
  bool plain_;
  bool keepExtended_;
  double resolution_;
  UINT codePage_;
  uint32_t next_ = 0;
};

// Writes a container before its children, so its index is known when they need it as their father.
// The filter is asked for leaves and childless containers; a container with children is written
// without asking, and filter.Inside supplies the filter for what lies in it.
Status WriteTree(MarkWriter& out, Object& object, const SaveFilter& filter, bool nests, uint32_t father,
                 size_t depth) {
  std::optional<uint32_t> index;
  if (!object.IsContainer() || !object.FirstChild) {
    return filter.Passes(object) ? out.WriteMark(object, father, index) : Status{ANN_SUCCESS};
  }
  // Deeper nesting would not be read back; the plain form keeps none.
  if (nests && depth == kMaxNesting) return ANN_ERR_INVALID_PARAMETER;
  if (const Status status = out.WriteMark(object, father, index); Failed(status)) return status;
  for (Object* child = object.FirstChild; child; child = child->NextSibling) {
    // When the plain form leaves a container out, its children keep the father passed in from
    // above.
    if (const Status status =
            WriteTree(out, *child, filter.Inside(object), nests, index.value_or(father), depth + 1);
        Failed(status)) {
      return status;
    }
  }
  return ANN_SUCCESS;
}

double WriterResolution(const Object& object) {
  if (const Object* automation = object.AutomationHandle.get())
    return automation->Automation().EffectiveDpiY();
  return Library().ScreenDpiY;
}

bool Converts(std::wstring_view text, UINT codePage) {
  // WideCharToMultiByte gives 0 for an empty input, which would look like a failure below.
  if (text.empty()) return true;
  BOOL usedDefault = FALSE;
  // Only measures, as no output buffer is given. WC_NO_BEST_FIT_CHARS keeps a look-alike character
  // from passing as a true conversion, so that usedDefault reports it.
  const int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                       static_cast<int>(text.size()), nullptr, 0, nullptr, &usedDefault);
  return size > 0 && !usedDefault;
}

// The system's code page comes first, so text that it can hold names no language. Text that none
// of the three can hold names none either.
std::string_view LanguageOf(std::wstring_view text) {
  if (Converts(text, CP_ACP)) return {};
  if (Converts(text, kJapaneseCodePage)) return kJapanese;
  if (Converts(text, kArabicCodePage)) return kArabic;
  return {};
}

}  // namespace

Status AnnWangWriteList(AnnObjectRecord& object, const SaveRequest& request, Bytes& result) {
  // One code page serves all marks, so the language is sought over the whole tree before the first
  // mark is written.
  MarkWriter out{request, WriterResolution(object), CodePageOfLanguageName(AnnGetObjectsLanguage(object))};
  if (const Status status = WriteTree(out, object, request.Filter, request.Format == ANN_FORMAT_WANG, 0, 0);
      Failed(status))
    return status;
  result = out.Empty() ? Bytes{} : out.Take();
  return ANN_SUCCESS;
}

std::string_view AnnGetObjectsLanguage(const AnnObjectRecord& top) {
  // The first text that needs a language decides for the tree. If a later one needs the other code
  // page, the characters that the chosen one lacks turn into "?".
  for (const AnnObjectRecord* object = &top; object; object = NextInSubtree(*object, top)) {
    if (object->IsContainer()) continue;
    std::string_view language = LanguageOf(object->Name().NameText);
    if (language.empty()) language = LanguageOf(MarkText(*object));
    if (!language.empty()) return language;
  }
  return {};
}

UINT CodePageOfLanguageName(std::string_view language) { return CodePageOfLanguage(language); }

}  // namespace zkann::wang
