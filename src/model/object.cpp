// The defaults that a record reads as without the parts that it has not made.
#include "model/object.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>

namespace zkann {

AnnDotnetProperties AnnDotnetPropsDefaults(AnnObjectType type) {
  constexpr uint32_t kOpaque = ANN_MAX_ALPHA;
  constexpr uint32_t kPenUnit = 6;
  const uint32_t align = type == ANNOBJECT_STAMP ? ANN_TEXTALIGN_CENTER : ANN_TEXTALIGN_LEFT;
  return {.Size = sizeof(AnnDotnetProperties),
          .Pen = {.UsePen = TRUE, .Width = 1, .Unit = kPenUnit, .PenColor = kRed, .PenAlpha = kOpaque},
          .Brush = {.UseBrush = TRUE, .BackAlpha = kOpaque, .ForeAlpha = kOpaque},
          .Name = {.ForeAlpha = kOpaque, .BackAlpha = kOpaque},
          .Text = {.TextAlpha = kOpaque, .TextAlignHorizontal = align, .TextAlignVertical = align},
          .Location = {.Transform = kIdentityMatrix},
          .Angle = {.ShowAngle = TRUE}};
}

namespace {

bool AreSame(const SharedVector<uint8_t>& a, const SharedVector<uint8_t>& b) {
  return std::ranges::equal(std::span<const uint8_t>(a), std::span<const uint8_t>(b));
}

// The binding names every member, so that a member added to the part cannot be left out here.
bool AreSame(const RareValues& a, const RareValues& b) {
  const auto& [extended, menu, userData, lockKey, userNames, textWpf, nameWpf, linkType, linkMessage,
               linkParam, linkText] = a;
  // The extended properties are packed, so their bytes are their values.
  return std::memcmp(&extended, &b.ExtendedProperties, sizeof extended) == 0 && menu == b.Menu &&
         AreSame(userData, b.UserData) && lockKey == b.LockKey && userNames == b.UserNames &&
         textWpf == b.TextWpfOptions && nameWpf == b.NameWpfOptions && linkType == b.HyperlinkType &&
         linkMessage == b.HyperlinkMessage && linkParam == b.HyperlinkParam && linkText == b.HyperlinkText;
}

// Only bundles that hold nothing but rare values are shared whole; another part made in either, or a list of
// rotation handles, keeps them apart.
template <size_t... kIndex>
bool HoldOnlyRareValues(const RareParts& parts, std::index_sequence<kIndex...>) {
  return ((kIndex == 0 || !std::get<kIndex>(parts.Sides).get()) && ...);
}

bool HoldOnlyRareValues(const RareParts& parts) {
  static_assert(std::is_same_v<std::tuple_element_t<0, decltype(parts.Sides)>, SidePart<RareValues>>);
  return parts.RotateHandles.empty() &&
         HoldOnlyRareValues(parts, std::make_index_sequence<std::tuple_size_v<decltype(parts.Sides)>>());
}

RareValues RareDefaultsOf(AnnObjectType type) {
  RareValues values;
  values.ExtendedProperties = AnnDotnetPropsDefaults(type);
  return values;
}

}  // namespace

// A stamp centres its text; every other type shares one set.
const RareValues& DefaultRareValues(AnnObjectType type) {
  static const RareValues stamp = RareDefaultsOf(ANNOBJECT_STAMP);
  static const RareValues other = RareDefaultsOf(ANNOBJECT_RECT);
  return type == ANNOBJECT_STAMP ? stamp : other;
}

NameFont ObjectValues::NameFontOf() const {
  const NameValues& name = Name();
  return {name.NameFontFace,          NameFontSize,          name.NameFontBold, name.NameFontItalic,
          name.NameFontStrikeThrough, name.NameFontUnderline};
}

bool ObjectValues::ShareSameParts(const ObjectValues& other) {
  const bool sameText = text_.ShareIfSame(other.text_, std::equal_to<TextValues>());
  return rareParts_.ShareIfSame(other.rareParts_, [](const RareParts& mine, const RareParts& theirs) {
    const RareValues* a = mine.Of<RareValues>().get();
    const RareValues* b = theirs.Of<RareValues>().get();
    return HoldOnlyRareValues(mine) && HoldOnlyRareValues(theirs) && a && b && (a == b || AreSame(*a, *b));
  }) && sameText;
}

void ObjectValues::SetNameFont(const NameFont& font) {
  const NameValues& now = Name();
  const bool sameLook =
      now.NameFontFace == font.Face && now.NameFontBold == font.Bold && now.NameFontItalic == font.Italic &&
      now.NameFontStrikeThrough == font.StrikeThrough && now.NameFontUnderline == font.Underline;
  if (!sameLook) {
    NameValues& name = EditName();
    name.NameFontFace = font.Face;  // The only step that can fail, and it comes first.
    name.NameFontBold = font.Bold;
    name.NameFontItalic = font.Italic;
    name.NameFontStrikeThrough = font.StrikeThrough;
    name.NameFontUnderline = font.Underline;
  }
  NameFontSize = font.Size;
}

bool IsStandardRotatePair(std::span<const AnnUserHandle> handles) {
  if (handles.size() != kStandardRotateHandles.size()) return false;
  for (size_t i = 0; i < handles.size(); ++i) {
    AnnUserHandle standard = kStandardRotateHandles[i];
    standard.ObjectPoint = handles[i].ObjectPoint;
    standard.WindowPoint = handles[i].WindowPoint;
    // Handles hold no padding, so equal bytes are equal handles.
    if (std::memcmp(&standard, &handles[i], sizeof standard) != 0) return false;
  }
  return true;
}

void ObjectValues::SetRotateHandles(std::span<const AnnUserHandle> handles) {
  const bool pair = IsStandardRotatePair(handles);
  SharedVector<AnnUserHandle> side =
      pair ? SharedVector<AnnUserHandle>{} : SharedVector<AnnUserHandle>{handles};
  // A record without a list on the side keeps its parts unmade.
  if (!side.empty() || !Parts().RotateHandles.empty()) EditParts().RotateHandles = std::move(side);
  if (pair) {
    for (size_t i = 0; i < handles.size(); ++i) {
      rotatePlaces_.ObjectPoints[i] = handles[i].ObjectPoint;
      rotatePlaces_.WindowPoints[i] = handles[i].WindowPoint;
    }
  }
  rotateForm_ = handles.empty() ? RotateForm::None : pair ? RotateForm::Pair : RotateForm::Side;
}

}  // namespace zkann
