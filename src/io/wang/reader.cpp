// Marks and their named blocks into objects; private blocks give an object back whole; indices nest them.
#include "io/wang/reader.h"

#include <cmath>
#include <unordered_map>

#include "core/create.h"
#include "geometry/points.h"
#include "geometry/rotate_handles.h"
#include "geometry/text_pointer.h"
#include "geometry/transform.h"
#include "geometry/update.h"
#include "io/legacy/keys.h"
#include "io/legacy/object_reader.h"
#include "io/loaded_object.h"
#include "io/stored_text.h"
#include "io/tree_builder.h"
#include "io/wang/layout.h"
#include "io/xml/object_element.h"
#include "model/tree.h"
#include "platform/file/image_file.h"
#include "platform/kernel/bitmap_dib.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/strings.h"

namespace zkann::wang {
namespace {

using Object = AnnObjectRecord;

// Turns the blocks of an annotation tag into one object tree. Reader walks them in order: a mark
// record starts a new entry, and the named blocks after it refine that entry's object until the
// next mark, or the end of the data, completes it. Order matters, since a block works on what
// earlier ones left, such as the box that point offsets start from or a type that a private block
// changed. Once all entries are complete, AnnWangBuildContainer nests them by the indices that
// they name and hands out a single root.
constexpr uint32_t kMaxBlockLength = 0x7FFFFFFF;
constexpr uint32_t kMaxIndexLength = 30;
constexpr size_t kMaxFileNameLength = 264;
// Values 1 to 4 are quarter turns, starting with none; 5 to 8 are the same turns of a mirrored
// picture.
constexpr uint32_t kMaxRotation = 8;
constexpr uint32_t kMirroredRotation = 4;
// Heavier reads as bold: halfway between normal (400) and bold (700).
constexpr int32_t kHeaviestNormalWeight = 550;
constexpr int32_t kTenthsPerHalfTurn = 1800;  // Text is turned in tenths of a degree.

struct Layout {
  bool Narrow = false;  // The 16-bit layout.
  size_t Word() const { return Narrow ? 2 : 4; }
};

// One object read, with what places it.
struct Entry {
  ObjectPtr Object;
  uint32_t SaveIndex = 0;
  // An object whose blocks name no father keeps 0, and so goes to a container before it whose
  // SaveIndex is 0, if there is one.
  uint32_t Father = 0;
  // While false, Complete sets Grouping from the object's place in the data.
  bool GroupingRead = false;
  size_t Depth = 0;  // Of the blocks within its subtree, as nested so far.
};

bool GetWord(FieldReader& in, const Layout& layout, uint32_t& value) {
  return layout.Narrow ? in.GetNarrow(value) : in.Get(value);
}

// In the 16-bit layout 0xFFFF comes out as -1 here, but as 65535 from GetWord; offsets and angles
// need the sign.
bool GetSignedWord(FieldReader& in, const Layout& layout, int32_t& value) {
  return layout.Narrow ? in.GetNarrow(value) : in.Get(value);
}

// The bytes are stored blue first and RGB takes red first: {0, 0, 255, 0} becomes RGB(255, 0, 0).
COLORREF ColorOf(const StoredColor& color) { return RGB(color[2], color[1], color[0]); }

std::optional<AnnObjectType> ObjectTypeOf(uint32_t markType, bool highlighting) {
  switch (markType) {
    case kImageEmbedded:
    case kImageReference:
    case kTextStamp:
    case kForm: return ANNOBJECT_STAMP;
    case kStraightLine: return ANNOBJECT_LINE;
    case kFreehandLine: return ANNOBJECT_FREEHAND;
    case kHollowRectangle: return ANNOBJECT_RECT;
    case kFilledRectangle: return highlighting ? ANNOBJECT_HILITE : ANNOBJECT_RECT;
    case kTypedText:
    case kTextFromFile: return ANNOBJECT_TEXT;
    case kAttachANote: return ANNOBJECT_NOTE;
    default: return std::nullopt;
  }
}

double ScreenResolution() { return Library().ScreenDpiY; }

// A negative height counts screen pixels, a positive one points. For an image of 200 dpi, 12 gives
// 12 * 200 / 72 = 33.3, and -16 on a 96 dpi screen gives 16 * 200 / 96 = 33.3 as well. Converting
// to double before the negation keeps the lowest int32_t from overflowing.
double AnnFontHeightToSize(int32_t height, double resolution) {
  if (height < 0) return -static_cast<double>(height) * resolution / ScreenResolution();
  return height * resolution / kPointsPerInch;
}

std::wstring FaceOf(const StoredFont& font, UINT codePage) {
  const std::string_view face = UpToZero({font.Face.data(), font.Face.size()});
  return ToWide(face, codePage).substr(0, kMaxStoredFaceLength);
}

void AnnWangDefaultFont(StoredFont& font) {
  const bool noFace = font.Face[0] == 0;
  const auto defaultHeight = static_cast<int32_t>(Library().DefaultFontSize);
  // This test must come before the two fills below, which end the state that it looks for: neither
  // a face nor a height.
  if (noFace && font.Height == 0) {
    font.CharSet = kOldCharSet;
    font.OutPrecision = font.ClipPrecision = font.Quality = font.PitchAndFamily = 0;
  }
  if (noFace) std::ranges::copy(std::string_view{"Arial"}, font.Face.begin());
  if (font.Height == 0) font.Height = defaultHeight;
}

// Null for a mark type without an object type. The caller then has no current entry, and the
// mark's named blocks are passed over.
ObjectPtr AnnWangCreateObject(const MarkAttributes& mark, double resolution, UINT codePage) {
  const std::optional<AnnObjectType> type = ObjectTypeOf(mark.Type, mark.Highlighting != 0);
  if (!type) return nullptr;
  ObjectPtr object = NewObject(*type);
  if (*type == ANNOBJECT_TEXT) object->EditTextPart().TextShowBorder = false;
  if (mark.Type == kHollowRectangle) object->FillMode = ANN_FILLMODE_TRANSPARENT;
  if (mark.Type == kFilledRectangle)
    object->FillMode = mark.Highlighting ? ANN_FILLMODE_TRANSLUCENT : ANN_FILLMODE_OPAQUE;
  // Filled rectangles and notes hold their background in Color1, the other marks their foreground.
  // The text colour below follows the foreground after this choice, so a note's text takes Color2.
  const bool backFirst = mark.Type == kFilledRectangle || mark.Type == kAttachANote;
  object->ForeColor = ColorOf(backFirst ? mark.Color2 : mark.Color1);
  object->BackColor = ColorOf(backFirst ? mark.Color1 : mark.Color2);
  object->EditTextPart().TextColor = object->ForeColor;
  object->Rop2 = mark.Highlighting ? ANN_ROP2_MASK : ANN_ROP2_COPY;
  StoreIfChanged<&PictureValues::Transparent>(*object, mark.Transparent != 0);
  StoreIfChanged<&PictureValues::TransparentColor>(*object, kWhite);

  StoredFont font = mark.Font;
  // Works on a copy, and before the face and height are used, so that both have a value when they
  // are converted.
  AnnWangDefaultFont(font);
  object->EditTextPart().FontName = FaceOf(font, codePage);
  object->EditTextPart().FontItalic = font.Italic;
  object->EditTextPart().FontUnderline = font.Underline;
  object->EditTextPart().FontStrikeThrough = font.StrikeOut;
  object->EditTextPart().FontBold = font.Weight > kHeaviestNormalWeight;
  LoadValue(*object, kFontSize, AnnFontHeightToSize(font.Height, resolution));

  const ThreePointRect box =
      AnnRectToParallelogram({static_cast<double>(mark.Left), static_cast<double>(mark.Top),
                              static_cast<double>(mark.Right), static_cast<double>(mark.Bottom)});
  object->RectPoints = box;
  LoadPoints(*object, {box.begin(), box.end()});
  object->Visible = true;
  LoadValue(*object, kLineWidth, static_cast<double>(mark.LineSize));
  object->Grouping = false;
  return object;
}

// Decimal digits up to the first other byte: "12" and a zero byte give 12, and text without a
// leading digit gives 0. Data cut short is accepted as long as one byte is there.
Status ReadIndex(ByteView data, uint32_t declared, Entry& entry) {
  if (declared > kMaxIndexLength) return ANN_ERR_FILE_FORMAT;
  if (declared > 0 && data.empty()) return ANN_ERR_FILE_FORMAT;
  const std::string_view text = AsText(data);
  uint32_t index = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    index = index * 10 + static_cast<uint32_t>(c - '0');
  }
  entry.SaveIndex = index;
  return ANN_SUCCESS;
}

// The block's declared length chooses the count; points that the data then lacks are a short read.
Status ReadPoints(ByteView data, uint32_t declared, const Layout& layout, Object& object) {
  FieldReader in{data};
  uint32_t maximum = 0;
  uint32_t used = 0;
  if (!GetWord(in, layout, maximum) || !GetWord(in, layout, used)) return ANN_ERR_FILE_FORMAT;
  const size_t pointSize = 2 * layout.Word();
  // Cannot wrap: data is never longer than declared, and both words were just read from it.
  const size_t rest = declared - in.Position();
  const size_t room = rest / pointSize;
  size_t count = 0;
  // The block may have room for the maximum, or hold exactly the used points. In the 32-bit
  // layout, declared 24 leaves 16 bytes after the two words, room for 2 points: maximum 2 takes 2,
  // maximum 5 with used 2 also takes 2, and maximum 5 with used 3 is an error.
  if (room >= maximum) {
    count = maximum;
  } else if (room == used && rest == used * pointSize) {
    count = used;
  } else {
    return ANN_ERR_FILE_FORMAT;
  }
  // Checked before the vector is sized, so a large count in a short block cannot lead to a large
  // allocation.
  if (in.Remaining() / pointSize < count) return ANN_ERR_FILE_FORMAT;
  // Points are stored as offsets from the first corner of the mark's box, so the box has to be in
  // place before this block is read.
  const AnnPointD origin{std::trunc(object.RectPoints[0].x), std::trunc(object.RectPoints[0].y)};
  std::vector<AnnPointD> points(count);
  for (AnnPointD& point : points) {
    int32_t x = 0;
    int32_t y = 0;
    if (!GetSignedWord(in, layout, x) || !GetSignedWord(in, layout, y)) return ANN_ERR_FILE_FORMAT;
    point = {origin.x + x, origin.y + y};
  }
  // A used count beyond the points that are there would have the object read past them.
  points.resize(std::min<size_t>(points.size(), used));
  LoadPoints(object, std::move(points));
  return ANN_SUCCESS;
}

Status ReadRotation(ByteView data, const Layout& layout, Object& object) {
  FieldReader in{data};
  uint32_t rotation = 0;
  if (!GetWord(in, layout, rotation)) return ANN_ERR_FILE_FORMAT;
  // An unknown rotation counts as unturned. A value of 7 is mirrored and leaves 3, a turn of 90 *
  // (3 - 1) = 180 degrees. The mirroring is only noted here; Complete applies it to the picture.
  if (rotation == 0 || rotation > kMaxRotation) rotation = 1;
  if (rotation > kMirroredRotation) {
    object.Mirrored = true;
    rotation -= kMirroredRotation;
  }
  if (rotation == 1) return ANN_SUCCESS;
  AnnUpdateObject(object);
  return AnnRotateObjectBy(object, DegreesToRadians(90.0 * (rotation - 1)), std::nullopt, Redraw::None);
}

Status ReadDib(ByteView data, uint32_t declared, Object& object) {
  // A picture needs all its declared bytes. On success it replaces one that an earlier block gave,
  // and Complete drops it again from types that hold none.
  if (data.size() < declared) return ANN_ERR_FILE_FORMAT;
  return KernelBitmapFromDib(data, object.EditPictures().Bitmap);
}

// Scales a turned object back to the size of its mark's box.
void AnnRefitAfterRotate(Object& object, const AnnRectD& before) {
  AnnUpdateObject(object);
  const AnnRectD after = object.Derived().LogicalBounds;
  const double width = after.right - after.left;
  const double height = after.bottom - after.top;
  // Without an extent there is no factor to scale by, and the division below would be by zero; the
  // object stays turned but unscaled.
  if (width == 0 || height == 0) return;
  const AnnPointD center{(after.left + after.right) / 2, (after.top + after.bottom) / 2};
  // A box of 100 by 40 after a quarter turn is 40 by 100; the factors 100 / 40 = 2.5 and 40 / 100
  // = 0.4 give 100 by 40 again, about the same centre.
  AnnApplyMatrixToObject(
      AnnScaleAboutPoint((before.right - before.left) / width, (before.bottom - before.top) / height, center),
      object);
}

Status ReadText(ByteView data, uint32_t declared, const Layout& layout, UINT codePage, Object& object) {
  // Four words come before the text: the orientation, and three that are skipped. Checking
  // declared against them first keeps the subtraction below from wrapping.
  const size_t header = 4 * layout.Word();
  if (declared < header) return ANN_ERR_FILE_FORMAT;
  FieldReader in{data};
  int32_t orientation = 0;
  if (!GetSignedWord(in, layout, orientation) || !in.Skip(3 * layout.Word())) return ANN_ERR_FILE_FORMAT;
  object.EditTextPart().Text.clear();
  const size_t length = declared - header;
  if (in.Remaining() < length) return ANN_ERR_NO_MEMORY;
  object.EditTextPart().Text = ToWide(UpToZero(AsText(in.Rest().first(length))), codePage);
  if (orientation == 0) return ANN_SUCCESS;
  AnnUpdateObject(object);
  // The bounds must be taken after the update and before the turn, since AnnRefitAfterRotate
  // scales the turned object back to them.
  const AnnRectD before = object.Derived().LogicalBounds;
  // The sign is reversed and tenths of a degree become radians: 900 gives -900 * pi / 1800, a
  // quarter turn.
  if (const Status status = AnnRotateObjectBy(object, -orientation * kStoredPi / kTenthsPerHalfTurn,
                                              std::nullopt, Redraw::None);
      Failed(status)) {
    return status;
  }
  AnnRefitAfterRotate(object, before);
  return ANN_SUCCESS;
}

// A picture that cannot be loaded is no error; a name that the data cuts short is.
Status LoadFileName(ByteView data, uint32_t declared, Object& object) {
  // A longer name is cut to the limit, not refused; only the bytes up to that limit must be
  // present.
  const size_t size = std::min<size_t>(declared, kMaxFileNameLength);
  if (data.size() < size) return ANN_ERR_FILE_FORMAT;
  const std::string_view name = UpToZero(AsText(data.first(size)));
  Bitmap picture;
  // The temporary wide string lives until the call returns, which is as long as its c_str() is
  // needed here.
  if (!Failed(FileLibLoadImage(ImageSource{ToWide(name).c_str()}, 1, picture)))
    object.EditPictures().Bitmap = picture;
  return ANN_SUCCESS;
}

// The box of a text pointer and the corner that its pointer leaves from follow from its first points,
// whatever the block said of them.
void AnchorTextPointer(Object& object) {
  // The points up to and including the tip must exist, because they are copied and indexed below.
  if (object.Type != ANNOBJECT_TEXTPOINTER || object.Points.size() <= kTextPointerTip) return;
  std::vector<AnnPointD> points(object.Points.begin(), object.Points.begin() + kTextPointerTip + 1);
  object.RectPoints = AnnBoundsFromPoints(points[0], points[1]);
  const AnnRectD box = AnnGetRectBounds(kIdentityMatrix, object.RectPoints);
  // The attachment is computed from the box and the tip and put right after the tip; points that
  // the block listed beyond the tip are dropped.
  points.push_back(AnnTextPointerPoints(box, points[kTextPointerTip])[kTextPointerAttachment]);
  object.Points = std::move(points);
}

// A new type gets the area that it needs; the fields that the mark gave stay.
void ChangeType(Object& object, AnnObjectType type) {
  object.ChangeType(type);
  AnnGiveTypeParts(object);
  AnnInitTypeArea(object);
  legacy::AnnFixObjectAfterTypeRead(object);
}

Status ReadPrivateBlock(ByteView data, legacy::Form form, UINT codePage, Entry& entry) {
  Object& object = *entry.Object;
  legacy::KeyReader in{data, form, codePage};
  if (form == legacy::Form::Text) {
    // The text form may hold an XML object instead of keys. The first token tells: a UTF-8 byte
    // order mark followed directly by "<Object>".
    const std::string_view token = in.Token();
    if (token.starts_with(kUtf8Bom) && token.substr(kUtf8Bom.size()).starts_with("<Object>")) {
      // The picture that the mark's own blocks gave goes first, so the stamp ends up with what the
      // XML brings.
      if (object.Type == ANNOBJECT_STAMP) object.EditPictures().Bitmap = {};
      const Status status = xml::AnnXmlReadObjectStream(
          data, object, [&](AnnObjectType type) { ChangeType(object, type); }, entry.Father);
      entry.GroupingRead = object.IsContainer();
      return status;
    }
    // The trial token has been consumed, so the key reader must start again from the first byte.
    in.SetPosition(0);
  }
  legacy::Key key;
  if (const Status status = in.ReadKey(key); Failed(status)) return status;
  if (key.Code != legacy::key::kBeginObject) return ANN_ERR_FILE_FORMAT;
  uint32_t type = 0;
  if (const Status status = in.ReadUInt(type); Failed(status)) return status;
  // The range check has to come before the cast, as ChangeType sets up the object by this value.
  if (type >= ANNOBJECT_COUNT) return ANN_ERR_FILE_FORMAT;
  ChangeType(object, static_cast<AnnObjectType>(type));
  legacy::Placement placement;
  const Status status = legacy::AnnReadObjectBody(in, object, placement);
  // The placement is taken over even when the body failed, so an object that was read in part can
  // still find its father.
  entry.Father = placement.Father;
  entry.GroupingRead = placement.GroupingRead;
  return status;
}

// An object without a picture answers as a reversal of none does, and is given no part for it.
Status ReversePicture(Object& object) {
  if (!object.Pictures().Bitmap.empty()) return KernelBitmapReverse(object.EditPictures().Bitmap);
  Bitmap none;
  return KernelBitmapReverse(none);
}

// Runs once for each entry, after its last block, because a private block may have changed the
// type that these rules depend on.
void Complete(Entry& entry, bool first) {
  Object& object = *entry.Object;
  if (!kBitmapTypes.Has(object.Type) && !object.Pictures().Bitmap.empty()) object.EditPictures().Bitmap = {};
  // A stamp keeps either a text or a picture; with both, the picture wins.
  if (object.Type == ANNOBJECT_STAMP && !object.TextPart().Text.empty() && !object.Pictures().Bitmap.empty())
    object.EditTextPart().Text.clear();
  if (object.Type == ANNOBJECT_POINTER) {
    constexpr uint32_t kArrowFactor = 3;
    constexpr uint32_t kArrowAddend = 2;
    if (object.Geometry().ArrowFactor == 0) object.EditGeometry().ArrowFactor = kArrowFactor;
    if (object.Geometry().ArrowAddend == 0) object.EditGeometry().ArrowAddend = kArrowAddend;
  }
  // The reversal goes into the picture itself, so the flag is cleared, or the object would count
  // as mirrored twice. If the reversal fails, the flag stays.
  if (object.Mirrored && !Failed(ReversePicture(object))) object.Mirrored = false;
  // Unless the data said otherwise, the first object gets false and each later one true.
  if (!entry.GroupingRead) object.Grouping = !first;
  AnnCreateRotateHandles(object);
}

// Each container takes the objects after it that name its index, in runs, in order. Going from the last
// object to the first, the objects that wait for a parent are kept by the index that they name, so that every
// object is placed once.
Status AnnWangBuildContainer(std::vector<Entry>& entries, const LoadRequest& request, ObjectPtr& root) {
  std::unordered_map<uint32_t, std::vector<size_t>> waiting;  // Last first.
  std::vector<bool> placed(entries.size());
  // Take 0: container with index 5, 1: father 5, 2: container with index 5, 3: father 5. Going
  // back, 3 waits, 2 adopts it, 1 waits and 0 adopts it, so each container gets the run that
  // follows it.
  for (size_t i = entries.size(); i-- > 0;) {
    Entry& entry = entries[i];
    if (entry.Object->IsContainer()) {
      if (const auto found = waiting.find(entry.SaveIndex); found != waiting.end()) {
        // The indices were collected last first; going through them in reverse links the children
        // in stored order.
        for (auto child = found->second.rbegin(); child != found->second.rend(); ++child) {
          Entry& adopted = entries[*child];
          // The depth of an adopted entry is final, since the containers that it could adopt from
          // lie after it and were handled before.
          entry.Depth = std::max(entry.Depth, adopted.Depth + 1);
          AnnLinkObject(*entry.Object, *adopted.Object.release());
          placed[*child] = true;
        }
        // Without this, an earlier container with the same index would adopt these entries again,
        // though their objects have been released.
        waiting.erase(found);
        if (entry.Depth > kMaxNesting) return ANN_ERR_FILE_FORMAT;
      }
    }
    // Comes after the adoption, so a container that names its own index as father does not adopt
    // itself.
    waiting[entry.Father].push_back(i);
  }
  std::vector<size_t> top;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!placed[i]) top.push_back(i);
  }
  // Data without objects is a success that leaves root as it was.
  if (top.empty()) return ANN_SUCCESS;
  // A lone container serves as the root itself; a lone object of another type is still wrapped
  // below.
  if (top.size() == 1 && entries[top[0]].Object->IsContainer()) {
    root = std::move(entries[top[0]].Object);
    return ANN_SUCCESS;
  }
  // A size of 0 or above 32000 becomes 32000. The page's edges are inclusive, so a width of 800
  // gives a right edge of 799.
  const auto side = [](uint32_t size) {
    return size < 1 || size > kMaxPageSide ? kMaxPageSide : static_cast<double>(size);
  };
  const double width = side(request.ImageWidth);
  const double height = side(request.ImageHeight);
  const AnnRectD page{0, 0, width - 1, height - 1};
  ObjectPtr container = AnnCreateContainer(nullptr, &page, true);
  for (const size_t i : top) AnnLinkObject(*container, *entries[i].Object.release());
  root = std::move(container);
  return ANN_SUCCESS;
}

class Reader {
 public:
  // The data must hold at least the header, which IsData establishes; otherwise subspan would
  // start past the end.
  Reader(ByteView data, const LoadRequest& request)
      : in_{data.subspan(kHeaderSize)},
        request_{request},
        resolution_{request.ImageResolution < 1 ? ScreenResolution() : request.ImageResolution} {
    FieldReader header{data};
    uint32_t reserved = 0;
    uint32_t layout = 0;
    header.Get(reserved);
    header.Get(layout);
    layout_.Narrow = layout == kLayout16;
  }

  Status Read(ObjectPtr& root) {
    for (;;) {
      uint32_t type = 0;
      // Fewer than 4 bytes left end the data without an error.
      if (!in_.Get(type)) break;
      Status status = ANN_SUCCESS;
      if (type == kMarkBlock) {
        status = ReadMark();
      } else if (type == kNamedBlock || type == kDefaultNamedBlock) {
        status = ReadNamedBlock(type == kDefaultNamedBlock);
      } else {
        // The length of an unknown block type is not known, so it cannot be skipped and the load
        // ends here.
        status = ANN_ERR_FILE_FORMAT;
      }
      if (Failed(status)) return status;
    }
    // No further mark follows to complete the last entry.
    CompleteCurrent();
    return AnnWangBuildContainer(entries_, request_, root);
  }

 private:
  // The pointer is good only until ReadMark adds an entry, which may move the vector's contents.
  Entry* Current() { return current_ ? &entries_.back() : nullptr; }

  void CompleteCurrent() {
    if (current_) Complete(entries_.back(), entries_.size() == 1);
    current_ = false;
  }

  Status ReadMark() {
    // Must come before the new entry is added, because it works on the last one and tells the
    // first object by the count.
    CompleteCurrent();
    uint32_t size = 0;
    MarkAttributes mark;
    const uint32_t expected = layout_.Narrow ? kAttributesSize16 : kAttributesSize32;
    if (!in_.Get(size) || size != expected) return ANN_ERR_FILE_FORMAT;
    const bool read = layout_.Narrow ? ReadAttributes16(in_, mark) : ReadAttributes32(in_, mark);
    if (!read) return ANN_ERR_FILE_FORMAT;
    if (ObjectPtr object = AnnWangCreateObject(mark, resolution_, request_.CodePage)) {
      entries_.push_back({std::move(object)});
      current_ = true;
    }
    return ANN_SUCCESS;
  }

  Status ReadNamedBlock(bool isDefault) {
    std::array<char, kNameSize> name{};
    uint32_t length = 0;
    if (!in_.Skip(sizeof(uint32_t)) || !in_.Get(name) || !in_.Get(length)) return ANN_ERR_FILE_FORMAT;
    if (layout_.Narrow && !in_.Skip(sizeof(uint32_t))) return ANN_ERR_FILE_FORMAT;
    // A length of 2^31 or more reads as a step backwards in older readers, and as no length here.
    if (length > kMaxBlockLength) return ANN_ERR_FILE_FORMAT;
    // The data may be shorter than declared. The declared length is passed on beside it, so each
    // block's reader can decide whether that is an error.
    const ByteView data = in_.Rest().first(std::min<size_t>(length, in_.Remaining()));
    in_.Skip(data.size());
    Entry* entry = Current();
    // The position has already moved past the data, so blocks without a current object and default
    // blocks are skipped whole.
    if (isDefault || !entry) return ANN_SUCCESS;
    return ReadBlockData(UpToZero({name.data(), name.size()}), data, length, *entry);
  }

  Status ReadBlockData(std::string_view name, ByteView data, uint32_t length, Entry& entry) {
    Object& object = *entry.Object;
    if (name == kIndexBlock) return ReadIndex(data, length, entry);
    if (name == kMarkDataBlock) {
      // The same block name holds a rotation for stamps and points for line types, going by the
      // type that the object has at this moment.
      if (object.Type == ANNOBJECT_STAMP) return ReadRotation(data, layout_, object);
      if (kPointBlockTypes.Has(object.Type)) return ReadPoints(data, length, layout_, object);
      return ANN_SUCCESS;
    }
    if (name == kFileNameBlock) {
      return object.Type == ANNOBJECT_STAMP ? LoadFileName(data, length, object) : Status{ANN_SUCCESS};
    }
    if (name == kDibBlock || name == kOldDibBlock) return ReadDib(data, length, object);
    if (name == kTextBlock) return ReadText(data, length, layout_, request_.CodePage, object);
    // A damaged private block costs only what the mark did not carry.
    if (name == kPrivateBlock) {
      std::ignore = ReadPrivateBlock(data, legacy::Form::Text, request_.CodePage, entry);
      AnchorTextPointer(object);
    } else if (name == kCodedPrivateBlock) {
      std::ignore = ReadPrivateBlock(data, legacy::Form::Coded, request_.CodePage, entry);
    }
    return ANN_SUCCESS;
  }

  static constexpr TypeSet kPointBlockTypes{ANNOBJECT_LINE, ANNOBJECT_POLYLINE, ANNOBJECT_FREEHAND,
                                            ANNOBJECT_FREEHANDHOTSPOT};

  FieldReader in_;
  // Held by reference: the request must outlive the reader, as it does in LoadPage.
  const LoadRequest& request_;
  double resolution_;
  Layout layout_;
  std::vector<Entry> entries_;
  bool current_ = false;
};

// Holds only a view, so the bytes must outlive the document. Each LoadPage parses them anew with a
// fresh Reader and leaves the document unchanged.
class Document final : public StoredDocument {
 public:
  explicit Document(ByteView data) : data_{data} {}

  uint32_t Format() const override { return ANN_FORMAT_WANG_PLAIN; }
  uint32_t Version() const override { return kVersionWithoutPages; }
  uint32_t PageCount() const override { return 1; }

  Status LoadPage(const LoadRequest& request, ObjectPtr& root) const override {
    return Reader{data_, request}.Read(root);
  }

  // The data is a single page, so there is nothing that would remain without it.
  Status WithoutPage(uint32_t, Bytes&) const override { return ANN_ERR_PAGE_DELETE; }

 private:
  ByteView data_;
};

}  // namespace

// Only the layout word decides; the first word must be present but may have any value.
bool IsData(ByteView data) {
  FieldReader in{data};
  uint32_t reserved = 0;
  uint32_t layout = 0;
  return in.Get(reserved) && in.Get(layout) && (layout == kLayout16 || layout == kLayout32);
}

// Does not look at the data: damaged blocks show up as errors from LoadPage.
Status Open(ByteView data, DocumentPtr& document) {
  document = std::make_unique<Document>(data);
  return ANN_SUCCESS;
}

}  // namespace zkann::wang
