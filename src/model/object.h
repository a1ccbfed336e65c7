// The record of an annotation object of any type, with the defaults that all types share.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "model/attachment.h"
#include "model/automation_area.h"
#include "model/colors.h"
#include "model/handle_lists.h"
#include "model/hit_index.h"
#include "model/library.h"
#include "model/lifetime.h"
#include "model/menu_bits.h"
#include "model/object_fwd.h"
#include "model/shared_block.h"
#include "model/shared_vector.h"
#include "model/tree.h"
#include "model/type_set.h"
#include "platform/display/metafile.h"
#include "platform/kernel/bitmap.h"
#include "platform/kernel/tracking.h"
#include "zkann/draw.h"
#include "zkann/types.h"

namespace zkann {

inline constexpr AnnMatrix kIdentityMatrix{1, 0, 0, 1, 0, 0};
inline constexpr wchar_t kDefaultFace[] = L"Arial";
inline constexpr uint32_t kRecordVersion = 14;
// A new protractor's; the page shows them while the objects it edits have none of their own.
inline constexpr uint32_t kDefaultAnglePrecision = 2;
inline constexpr double kDefaultProtractorRadius = 30;

struct NameFont {
  std::wstring Face = kDefaultFace;
  double Size = 0;  // The library's default, given at creation.
  bool Bold = false;
  bool Italic = false;
  bool StrikeThrough = false;
  bool Underline = false;

  bool operator==(const NameFont&) const = default;
};

// Typographic options that only files carry.
struct AnnWpfOptions {
  uint32_t Mask = 0;
  int32_t Style = 0;
  int32_t Weight = 0;
  int32_t Stretch = 0;
  int32_t Baseline = 0;
  int32_t Overline = 0;

  bool operator==(const AnnWpfOptions&) const = default;
};

struct RulerCalibrationSample {
  double Inches = 0;
  double Dx = 0;
  double Dy = 0;

  bool operator==(const RulerCalibrationSample&) const = default;
};

// The multi-selection frame, of which only a root container's is used, and what a click asks of the children.
struct ContainerArea {
  bool MultiSelectRotateHandles = false;  // As the library's options were at creation.
  bool MultiSelectActive = false;
  AnnRectD MultiSelectBounds{};
  ThreePointRect MultiSelectFrame{};
  AnnUserHandleList MultiSelectHandles;
  AnnUserHandleList MultiSelectRotateList;
  uint32_t MultiSelectLastHitId = 0;
  HitIndex Hits;
};

struct Distance {
  double Value = 0;  // In DisplayUnit.
  uint32_t Unit = ANNUNIT_SMART_ENGLISH;
  uint32_t DisplayUnit = ANNUNIT_INCHES;
};

struct AnnRulerArm {
  std::wstring Label;
  RECT LabelRect{};
  Distance Length;
};

// What a measuring object measured at its last update.
struct MeasureArea {
  AnnRulerArm Arm1;
  AnnRulerArm Arm2;
  double Angle = 0;
  std::wstring AngleLabel;
  RECT AngleLabelRect{};
  SharedVector<Distance> Segments;
  Distance Total;
};

// The area that only containers, measuring types and the automation have, out of every other record: one
// pointer, whose low bits tell which area it points to, since every area is aligned to more than four bytes.
class TypeArea {
  using Kinds = std::tuple<ContainerArea, MeasureArea, AnnAutomationArea>;
  static constexpr uintptr_t kKindMask = 3;

 public:
  TypeArea() = default;
  TypeArea(const TypeArea& other) {
    other.WithArea([&]<typename Area>(const Area& area) { Emplace<Area>(area); });
  }
  TypeArea(TypeArea&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
  // In place where both hold the same area and it can be assigned, as a copy of a page onto its older copy
  // wants; else a copy is made before the old area goes, so that a failure leaves it.
  TypeArea& operator=(const TypeArea& other) {
    if (this == &other) return *this;
    bool assigned = false;
    if (Kind() == other.Kind()) {
      other.WithArea([&]<typename Area>(const Area& area) {
        if constexpr (std::is_copy_assignable_v<Area>) {
          *GetIf<Area>() = area;
          assigned = true;
        }
      });
    }
    if (!assigned) TypeArea(other).Swap(*this);
    return *this;
  }
  TypeArea& operator=(TypeArea&& other) noexcept {
    TypeArea(std::move(other)).Swap(*this);
    return *this;
  }
  ~TypeArea() { Reset(); }

  template <typename Area, typename... Arguments>
  void Emplace(Arguments&&... arguments) {
    static_assert(alignof(Area) > kKindMask, "the kind fits below the pointer");
    auto* made = new Area(std::forward<Arguments>(arguments)...);
    Reset();
    bits_ = reinterpret_cast<uintptr_t>(made) | KindOf<Area>();
  }
  void Reset() noexcept {
    WithArea([]<typename Area>(const Area& area) { delete &area; });
    bits_ = 0;
  }

  template <typename Area>
  Area* GetIf() const {
    return Kind() == KindOf<Area>() ? reinterpret_cast<Area*>(bits_ & ~kKindMask) : nullptr;
  }
  // Throws, as a variant does, for another area or none.
  template <typename Area>
  Area& Get() const {
    if (Area* area = GetIf<Area>()) return *area;
    throw std::bad_variant_access();
  }

 private:
  template <typename Area, size_t kIndex = 0>
  static constexpr uintptr_t KindOf() {
    if constexpr (std::is_same_v<Area, std::tuple_element_t<kIndex, Kinds>>) {
      return kIndex + 1;
    } else {
      return KindOf<Area, kIndex + 1>();
    }
  }
  uintptr_t Kind() const { return bits_ & kKindMask; }
  template <typename Visit>
  void WithArea(const Visit& visit) const {
    [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
      ((Kind() == kIndex + 1 ? visit(*GetIf<std::tuple_element_t<kIndex, Kinds>>()) : void()), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Kinds>>());
  }
  void Swap(TypeArea& other) noexcept { std::swap(bits_, other.bits_); }

  uintptr_t bits_ = 0;
};

// Of a part whose defaults are the same for every type that reads it.
template <typename Part>
const Part& DefaultsOf() {
  static const Part defaults;
  return defaults;
}

// A part of the record that is made when first written, from the defaults of the record's type. Copies share
// it until one of them writes to it, so that an undo snapshot of an unchanged page costs the core records
// only. One pointer wide, since every record holds several.
template <typename Part>
class SidePart {
 public:
  const Part* get() const { return block_.get(); }
  // The part, or its defaults where it is not made, for a part whose defaults every type shares.
  const Part& Read() const { return block_.get() ? *block_.get() : DefaultsOf<Part>(); }
  Part& Edit() { return Make(DefaultsOf<Part>()); }
  // Made from `defaults` if it is not yet, and the record's own if a copy shares it; a failure leaves the
  // record as it was. Do not keep the reference across a copy of the record: writes through it would reach
  // the copy too.
  Part& Make(const Part& defaults) {
    if (!block_.get()) {
      block_ = SharedBlock<Block>(new Block(defaults));
    } else if (block_.IsShared()) {
      block_ = SharedBlock<Block>(new Block(static_cast<const Part&>(*block_.get())));
    }
    return *block_.get();
  }
  // Takes `other`'s block in place of its own where both are made and hold the same, as `same` compares
  // them: records built alike then keep one block, which a setter on either parts as after a copy. Answers
  // whether the two share a block, or neither is made.
  template <typename Same>
  bool ShareIfSame(const SidePart& other, const Same& same) {
    const Part* mine = get();
    const Part* theirs = other.get();
    if (mine && theirs && mine != theirs && same(*mine, *theirs)) block_ = other.block_;
    return get() == other.get();
  }

 private:
  // One allocation for the part and its count. It derives from the part, so that the count takes the padding
  // at the part's end, where it has some.
  struct Block : Part {
    explicit Block(const Part& value) : Part(value) {}
    static void Free(Block* block) noexcept { delete block; }
    static void* operator new(size_t size) { return Kept().Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { Kept().Free(block, size); }
    // Parts come from chunks, as records do: a load makes a part for an object and lets it go at once where
    // the object before holds the same, so that the next object's part takes the block back from its chunk.
    // A few wholly free chunks of each part are kept for the next page.
    static RecycledBlocks& Kept() {
      constexpr size_t kKeptChunks = 8;
      static constinit RecycledBlocks kept{sizeof(Block), kKeptChunks};
      return kept;
    }

    std::atomic<uint32_t> Count{1};
  };

  SharedBlock<Block> block_;
};

// What few objects are given: the host's and the files' extras, a lock, the overrides of menu items and a
// hyperlink.
struct RareValues {
  AnnDotnetProperties ExtendedProperties{};
  AnnMenuBits Menu;
  SharedVector<uint8_t> UserData;
  std::wstring LockKey;
  std::wstring UserNames;  // One name, which ANN_FLAG_USER looks for in a call's list.
  AnnWpfOptions TextWpfOptions;
  AnnWpfOptions NameWpfOptions;
  uint32_t HyperlinkType = ANN_LINK_NONE;
  uint32_t HyperlinkMessage = 0;
  uint32_t HyperlinkParam = 0;
  std::wstring HyperlinkText;
};

// What rich-text objects and the automation carry, from their creation.
struct RtfValues {
  std::string RtfData;
  int32_t RtfScrollX = 0;
  int32_t RtfScrollY = 0;
  COLORREF RtfTextColor = CLR_INVALID;  // Of an automation: for new rich text, unless CLR_INVALID.
  COLORREF RtfBackColor = CLR_INVALID;
};

// What points and the automation carry, from their creation.
struct PointValues {
  bool PointUseBitmap = true;
  int32_t PointRadius = 9;
  COLORREF PointBorderColor = kBlack;
  COLORREF PointFillColor = kWhite;
  bool PointTransparentFill = false;
  bool PointFixedSize = false;
  bool AutoPointTransparent = true;  // Of an automation: for new points.
  COLORREF AutoPointTransparentColor = kWhite;
};

// Text and its font, which the types that show text and the automation carry from their creation.
struct TextValues {
  std::wstring Text;  // For audio and video: the file's name.
  std::wstring FontName;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontStrikeThrough = false;
  bool FontUnderline = false;
  uint32_t TextAlign = ANN_TEXTALIGN_LEFT;
  uint32_t TextRotate = 0;
  COLORREF TextColor = kRed;
  bool TextShowText = true;
  bool TextShowBorder = true;
  bool TextExpandTokens = true;
  bool PointerFixed = true;

  bool operator==(const TextValues&) const = default;
};

// How a measuring object measures and shows it, which the measuring types and the automation carry from their
// creation.
struct MeasureOptionValues {
  uint32_t Unit = ANNUNIT_SMART_ENGLISH;
  std::wstring UnitAbbrev;
  uint32_t Precision = 2;
  double GaugeLength = 30;
  double TicMarkLength = 30;
  uint32_t ShowFlags = ANN_SHOW_LENGTH | ANN_SHOW_TICMARKS;
  bool ProtractorAcute = true;
  uint32_t AngleUnit = ANN_ANGLE_DEGREES;
  std::wstring AngleAbbrev = L"\u00B0";
  uint32_t AnglePrecision = kDefaultAnglePrecision;
  double ProtractorRadius = kDefaultProtractorRadius;
  RulerCalibrationSample CalibrationSample;
};

// What the geometry update derives from the stored geometry and the container's last update, and nothing
// else writes. The rectangles are in window coordinates. What is cheap to compute from the rest (the way back
// from the window, the container's transform, the rotation centre, the rectangles with the user handles or
// the name, a pointer's head) is computed where it is read, not kept in every record.
struct DerivedValues {
  AnnRectD LogicalBounds{};
  AnnMatrix ObjectToClient = kIdentityMatrix;
  RECT DeviceShape{};  // The shape alone.
  RECT InvalidRect{};  // With the name too, cut to the container's.
  POINT BrushOrigin{};
  SharedVector<POINT> DevicePoints;  // One for each own handle; one pointer, where a vector took three.
  SharedVector<POINT> BezierPoints;  // A curve under ObjectToClient, which drawing shares.
};

// The pictures that the types showing or keeping one carry from their creation, with how they show.
struct PictureValues {
  zkann::Bitmap Bitmap;           // For a redaction: the pixels that it was burnt over.
  zkann::Bitmap SecondaryBitmap;  // A pushpin's.
  AnnMetafileRecord MetaBitmap;   // Empty on a hotspot or an encryptor: the library's default picture.
  AnnMetafileRecord MetaBitmap2;
  bool Transparent = false;
  COLORREF TransparentColor = kWhite;
  bool ShowStampBorder = false;
  double BitmapDpiX = 0;  // 0 counts as kDefaultDpi.
  double BitmapDpiY = 0;
};

// What encryptors and the automation carry from their creation.
struct EncryptValues {
  AnnBitmapRecord* EncryptBitmap = nullptr;  // The host's image; not owned, never saved.
  uint32_t EncryptKey = 0;
  uint32_t RenderMode = ANN_RENDER_NORMAL;
  uint32_t ViewPerspective = 0;
  bool Encryptor = true;
  bool NeverEncrypted = true;
  bool SaveEncryptorKey = true;
  bool SaveDecryptorKey = false;
  bool ClearEncryptorKey = false;
  bool ClearDecryptorKey = true;
};

// The name label but for its font's size, which stays in the record since every type takes the library's
// size of the moment; and the automation's switch of the hyperlink menu.
struct NameValues {
  std::wstring NameText;
  std::wstring NameFontFace = kDefaultFace;
  bool NameFontBold = false;
  bool NameFontItalic = false;
  bool NameFontStrikeThrough = false;
  bool NameFontUnderline = false;
  AnnPointD NameOffset{};
  COLORREF NameForeColor = kBlack;
  COLORREF NameBackColor = kWhite;
  bool ShowName = true;
  bool NameRestrict = true;
  bool NameBackTransparent = false;
  bool HyperlinkMenuEnable = false;
};

// Geometry that few objects keep: a pointer's shaft and head, and what a drag, a turn of an upright type and
// the fixed state's pushes leave.
struct RareGeometry {
  std::array<AnnPointD, 2> ArrowSegment{};  // A pointer's, which carries the part from its creation.
  uint32_t ArrowFactor = 0;  // A pointer's head: ArrowFactor pen widths and ArrowAddend pixels.
  uint32_t ArrowAddend = 0;
  std::optional<ThreePointRect> SavedRect;  // The turned rectangle of a type that stays upright.
  std::optional<AnnPointD> UserRotateCenter;
  std::vector<bool> FixedStack;
};

// What an object of the type has until a host or a file gives it more.
const RareValues& DefaultRareValues(AnnObjectType type);
AnnDotnetProperties AnnDotnetPropsDefaults(AnnObjectType type);

// The parts that few records make, behind one pointer and one count: a record that has none of them costs a
// pointer for them all, and a copy of one that has some counts one share.
struct RareParts {
  template <typename Part>
  const SidePart<Part>& Of() const {
    return std::get<SidePart<Part>>(Sides);
  }
  template <typename Part>
  SidePart<Part>& Of() {
    return std::get<SidePart<Part>>(Sides);
  }

  std::tuple<SidePart<RareValues>, SidePart<RtfValues>, SidePart<PointValues>, SidePart<MeasureOptionValues>,
             SidePart<EncryptValues>, SidePart<NameValues>, SidePart<RareGeometry>>
      Sides;
  SharedVector<AnnUserHandle> RotateHandles;  // Rotation handles that are not the standard pair.
};

// What a copy of an object carries: everything but its place in a tree and its attachments. Pictures and
// point lists are shared until they change. An empty string is an absent one. The fields are ordered so
// that no padding falls between them.
struct ObjectValues {
  bool IsContainer() const { return Type == ANNOBJECT_CONTAINER; }
  bool IsAutomation() const { return Type == ANNOBJECT_AUTOMATION; }
  bool IsLocked() const {
    const RareValues* made = Parts().Of<RareValues>().get();
    return made && !made->LockKey.empty();
  }

  // Reading never makes the part; the first write does.
  const RareValues& Rare() const {
    const RareValues* made = Parts().Of<RareValues>().get();
    return made ? *made : DefaultRareValues(Type);
  }
  RareValues& EditRare() { return EditParts().Of<RareValues>().Make(DefaultRareValues(Type)); }
  // The same for the rich text, the point's options, the text, the measuring options, the pictures, the
  // encryption, the name label and the rare geometry, which an object of another type reads as their
  // defaults.
  const RtfValues& Rtf() const { return ReadPart<RtfValues>(); }
  RtfValues& EditRtf() { return EditPart<RtfValues>(); }
  const PointValues& Point() const { return ReadPart<PointValues>(); }
  PointValues& EditPoint() { return EditPart<PointValues>(); }
  const TextValues& TextPart() const { return ReadPart<TextValues>(); }
  TextValues& EditTextPart() { return EditPart<TextValues>(); }
  const MeasureOptionValues& MeasureOptions() const { return ReadPart<MeasureOptionValues>(); }
  MeasureOptionValues& EditMeasureOptions() { return EditPart<MeasureOptionValues>(); }
  const PictureValues& Pictures() const { return ReadPart<PictureValues>(); }
  PictureValues& EditPictures() { return EditPart<PictureValues>(); }
  const EncryptValues& Encryption() const { return ReadPart<EncryptValues>(); }
  EncryptValues& EditEncryption() { return EditPart<EncryptValues>(); }
  const NameValues& Name() const { return ReadPart<NameValues>(); }
  NameValues& EditName() { return EditPart<NameValues>(); }
  const RareGeometry& Geometry() const { return ReadPart<RareGeometry>(); }
  RareGeometry& EditGeometry() { return EditPart<RareGeometry>(); }
  // The name label's whole font, and storing one: the part is made only for a font that differs from it.
  zkann::NameFont NameFontOf() const;
  void SetNameFont(const zkann::NameFont& font);
  // Without making the part, where it holds none.
  void ForgetUserRotateCenter() {
    const RareGeometry* made = Parts().Of<RareGeometry>().get();
    if (made && made->UserRotateCenter) EditGeometry().UserRotateCenter.reset();
  }
  // The part where it is made, for a change that leaves the defaults as they are.
  NameValues* MadeName() { return Parts().Of<NameValues>().get() ? &EditName() : nullptr; }
  // For records built alike, as a load builds a page: takes `other`'s text part and rare values where this
  // record holds the same, so that the page keeps one block for each. Answers whether the two now share
  // both.
  bool ShareSameParts(const ObjectValues& other);

  // The rotation handles, which a type that cannot be turned has none of. Nearly every object keeps the
  // standard pair, of which only the places are its own; the few that the host gave a look of their own
  // keep a list among the rare parts.
  RotateHandleView RotateHandles() const {
    switch (rotateForm_) {
      case RotateForm::Pair: return RotateHandleView{rotatePlaces_};
      case RotateForm::Side: return RotateHandleView{Parts().RotateHandles};
      default: return {};
    }
  }
  // Stores the handles as the pair's places where they are the standard pair, and so needs memory only for
  // others. A failure leaves them as they were.
  void SetRotateHandles(std::span<const AnnUserHandle> handles);
  // Lets `change` change the handles in place, given as whole records; a list on the side that copies share
  // is made this record's own first.
  template <typename Change>
  void EditRotateHandles(const Change& change) {
    if (rotateForm_ == RotateForm::Side) return change(EditParts().RotateHandles.Edit());
    const RotateHandleView view = RotateHandles();
    std::array<AnnUserHandle, 2> handles{};
    std::ranges::copy(view, handles.begin());
    const std::span<AnnUserHandle> changed = std::span(handles).first(view.size());
    change(changed);
    SetRotateHandles(changed);
  }
  KeptRotateHandles KeepRotateHandles() const { return {rotateForm_, rotatePlaces_, Parts().RotateHandles}; }
  // Allocates nothing, so that it can take back a change that ran out of memory: a list on the side that
  // differs from the kept one was written since, which made the parts this record's own.
  void PutBackRotateHandles(KeptRotateHandles kept) {
    if (Parts().RotateHandles.data() != kept.Side.data()) EditParts().RotateHandles = std::move(kept.Side);
    rotatePlaces_ = kept.Places;
    rotateForm_ = kept.Form;
  }

  // Any part by its type, for a field named by its part (`&RareValues::LockKey`).
  template <IsRecordPart Part>
  const Part& ReadPart() const {
    if constexpr (std::is_same_v<Part, RareValues>) {
      return Rare();
    } else if constexpr (std::is_same_v<Part, TextValues>) {
      return text_.Read();
    } else if constexpr (std::is_same_v<Part, PictureValues>) {
      return pictures_.Read();
    } else {
      return Parts().Of<Part>().Read();
    }
  }
  template <IsRecordPart Part>
  Part& EditPart() {
    if constexpr (std::is_same_v<Part, RareValues>) {
      return EditRare();
    } else if constexpr (std::is_same_v<Part, TextValues>) {
      return text_.Edit();
    } else if constexpr (std::is_same_v<Part, PictureValues>) {
      return pictures_.Edit();
    } else {
      return EditParts().Of<Part>().Edit();
    }
  }

  // What the geometry update derived, or the defaults before the first update. Only the update writes it.
  const DerivedValues& Derived() const { return derived_.Read(); }
  DerivedValues& EditDerived() { return derived_.Edit(); }
  bool IsUpdated() const { return derived_.get() != nullptr; }

  // Keeps what the object reads as, where the new type's defaults differ from the old's.
  void ChangeType(AnnObjectType type) {
    if (&DefaultRareValues(type) != &DefaultRareValues(Type)) EditRare();
    Type = type;
  }

  // Each throws for an object of another type.
  ContainerArea& Container() { return Area.Get<ContainerArea>(); }
  const ContainerArea& Container() const { return Area.Get<ContainerArea>(); }
  MeasureArea& Measure() { return Area.Get<MeasureArea>(); }
  const MeasureArea& Measure() const { return Area.Get<MeasureArea>(); }
  AnnAutomationArea& Automation() { return Area.Get<AnnAutomationArea>(); }
  const AnnAutomationArea& Automation() const { return Area.Get<AnnAutomationArea>(); }

  // What a click's hit test reads of every object, first and so beside the sibling links: a walk over a large
  // page then reads one or two cache lines an object, not three lines kilobytes apart.
  AnnObjectType Type = ANNOBJECT_RECT;
  bool Visible = false;
  bool Grouping = false;
  bool Mirrored = false;
  bool RestrictToContainer = false;
  RECT DeviceBounds{};  // With the rotation handles too; in window coordinates, as the update leaves it.
  RECT NameRect{};

 private:
  SidePart<RareParts> rareParts_;  // Null until a rare value is written.

 public:
  HWND Window = nullptr;  // The same throughout a tree, as is UserMode.
  uint32_t UserMode = ANN_USER_DESIGN;
  uint32_t ActiveState = ANN_INACTIVE;
  uint32_t Tag = 0;
  uint32_t ObjectNumber = 0;  // Matches an object with its copy in an undo snapshot.
  uint32_t Version = kRecordVersion;
  uint32_t NodeGap = 0;
  ObjectRef AutomationHandle;  // Of a container: the automation that governs it.

  // Stored geometry, in object coordinates. Files may hold fewer points than the type needs.
  ThreePointRect RectPoints{};
  SharedVector<AnnPointD> Points;
  double ScalarX = 1;
  double ScalarY = 1;
  double OffsetX = 0;
  double OffsetY = 0;
  bool Fixed = false;
  bool LineFixedWidth = false;
  bool TextFixedSize = false;
  bool ShowRotateHandles = false;  // As the library's options were at creation.
  bool RotateHandlesStale = false;
  bool ShowNodes = true;
  bool ShowLockedIcon = true;

 private:
  RotateForm rotateForm_ = RotateForm::None;

 public:
  // What geometry and drawing need to know of a drag.
  int DefineOperation = ANN_DEFINE_IDLE;
  uint32_t MovedPointIndex = 0;

  OwnHandles Handles;
  SharedVector<AnnUserHandle> UserHandles;  // The host's. Shared with copies.

 private:
  RotatePlaces rotatePlaces_;  // Of the standard pair, where the record holds it.

 public:
  double LineWidth = 1;
  uint32_t LineStyle = ANN_LINESTYLE_SOLID;
  uint32_t FillPattern = ANN_FILLPATTERN_NONE;
  uint32_t FillMode = ANN_FILLMODE_TRANSPARENT;
  uint32_t PolyFillMode = ANN_POLYFILL_WINDING;
  uint32_t Alpha = 0;
  uint32_t Rop2 = ANN_ROP2_COPY;
  COLORREF ForeColor = kBlack;
  COLORREF BackColor = kWhite;

  // In the record, not with the rest of the font: every type takes the library's size of the moment.
  double FontSize = 0;  // The library's default, given at creation.

  double NameFontSize = 0;  // As FontSize.

  TypeArea Area;

 private:
  const RareParts& Parts() const { return rareParts_.Read(); }
  RareParts& EditParts() { return rareParts_.Edit(); }

  SidePart<TextValues> text_;
  SidePart<PictureValues> pictures_;
  SidePart<DerivedValues> derived_;  // Null until the first update.
};

// Copying a record copies one object.
struct AnnObjectRecord : TreeNode, ObjectValues {
  // From a pool, since a page's records are made and freed by the ten thousand.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size) noexcept;

  AttachmentList Attachments;
};

static_assert(!IsRecordPart<AnnObjectRecord> && !IsRecordPart<ObjectValues>,
              "the record is no part of itself");

template <IsRecordPart Part>
struct PartOf {
  static const Part& Read(const ObjectValues& object) { return object.ReadPart<Part>(); }
  static Part& Edit(ObjectValues& object) { return object.EditPart<Part>(); }
};

template <typename T, typename Class>
Class MemberClass(T Class::*);

// The field that a member pointer names, in whichever part of the record holds it: through a const record,
// the defaults where the part is not made; else the part, made if need be.
template <auto kMember, typename Record>
auto& FieldOf(Record& object) {
  using Part = decltype(MemberClass(kMember));
  if constexpr (IsRecordPart<Part>) {
    if constexpr (std::is_const_v<Record>)
      return PartOf<Part>::Read(object).*kMember;
    else
      return PartOf<Part>::Edit(object).*kMember;
  } else {
    return object.*kMember;
  }
}

// Whether storing `value` over `now` would change nothing. Numbers and points are compared to the bit, so
// that a zero keeps the sign that files show; the types compared so have no padding.
template <typename T>
bool StoresNothingNew(const T& now, const T& value) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    return std::memcmp(&now, &value, sizeof value) == 0;
  } else {
    return now == value;
  }
}

// Stores a value where it differs from what the record reads, so that a part is made only for a value of its
// own.
template <auto kMember, typename Record>
void StoreIfChanged(
    Record& object,
    const std::remove_cvref_t<decltype(FieldOf<kMember>(std::declval<const Record&>()))>& value) {
  if (!StoresNothingNew(FieldOf<kMember>(std::as_const(object)), value)) FieldOf<kMember>(object) = value;
}

}  // namespace zkann
