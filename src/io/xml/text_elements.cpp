// Fonts, the name label, text options and rich text.
#include <algorithm>
#include <utility>

#include "io/stored_numbers.h"
#include "io/stored_text.h"
#include "io/xml/elements.h"
#include "platform/kernel/strings.h"

namespace zkann::xml {
namespace {

using Object = AnnObjectRecord;

// Fonts.

constexpr Field<NameFont> kFontFields[] = {
    Member<&NameFont::Size>("Size"),           Member<&NameFont::Bold>("Bold"),
    Member<&NameFont::Italic>("Italic"),       Member<&NameFont::StrikeThrough>("StrikeThrough"),
    Member<&NameFont::Underline>("UnderLine"),
};

// Reading would trim a face of blanks away, and a font must have one.
void WriteFont(Writer& out, const NameFont& font) {
  WriteAttributes(out, kFontFields, font);
  // An empty face counts as blank too, since all_of holds for no characters, and so does one of
  // tabs or other control characters: each is written as kDefaultFace.
  const bool blank = std::ranges::all_of(font.Face, [](wchar_t c) { return c <= L' '; });
  out.Value(blank ? std::wstring_view{kDefaultFace} : font.Face);
}

bool ReadFont(const Input& in, NameFont& font) {
  // An element without a face is refused, but one that is too long is only cut. The face goes into
  // `font` before the attributes are read, so a fault in those leaves a changed `font` with the
  // caller.
  if (in.Text().empty() || !Read(in, font.Face)) return false;
  if (font.Face.size() > kMaxStoredFaceLength) font.Face.resize(kMaxStoredFaceLength);
  return ReadAttributes(in, kFontFields, font);
}

NameFont FontOf(const Object& object) {
  // Filled by position, so the order here must stay that of NameFont's members.
  return {object.TextPart().FontName,          object.FontSize,
          object.TextPart().FontBold,          object.TextPart().FontItalic,
          object.TextPart().FontStrikeThrough, object.TextPart().FontUnderline};
}

bool ReadObjectFont(const Input& in, Object& object) {
  // Begun from the font the object has, so that an attribute the element lacks keeps its present
  // value. On a fault this copy is dropped and the object keeps its whole font, unlike the name's
  // font below.
  NameFont font = FontOf(object);
  if (!ReadFont(in, font)) return false;
  object.EditTextPart().FontName = std::move(font.Face);
  LoadValue(object, kFontSize, font.Size);
  object.EditTextPart().FontBold = font.Bold;
  object.EditTextPart().FontItalic = font.Italic;
  object.EditTextPart().FontStrikeThrough = font.StrikeThrough;
  object.EditTextPart().FontUnderline = font.Underline;
  return true;
}

// Typographic options.

template <auto kMember, uint32_t kBit>
constexpr Field<AnnWpfOptions> WpfOption(std::string_view name) {
  // The bit in Mask tells an option that was set from one that merely holds a value. Reading an
  // element with Weight alone turns a Mask of 0 into 0x2, and writing that gives Weight alone
  // again.
  return Member<kMember>(name)
      .If([](const AnnWpfOptions& options) { return (options.Mask & kBit) != 0; })
      .ReadBy([](const Input& in, AnnWpfOptions& options) {
        // Set before the value is read, so the bit stays even when Read fails.
        options.Mask |= kBit;
        return Read(in, options.*kMember);
      });
}

constexpr Field<AnnWpfOptions> kWpfFields[] = {
    WpfOption<&AnnWpfOptions::Style, 0x1>("Style"),
    WpfOption<&AnnWpfOptions::Weight, 0x2>("Weight"),
    WpfOption<&AnnWpfOptions::Stretch, 0x4>("Stretch"),
    WpfOption<&AnnWpfOptions::Baseline, 0x8>("Baseline"),
    WpfOption<&AnnWpfOptions::Overline, 0x10>("Overline"),
};

template <auto kOptions>
constexpr ObjectField kWpfOptions{
    "WpfOptions",
    [](Writer& out, const Object& object) { WriteElements(out, kWpfFields, FieldOf<kOptions>(object)); },
    [](const Input& in, Object& object) { return ReadElements(in, kWpfFields, FieldOf<kOptions>(object)); },
    [](const Object& object) { return FieldOf<kOptions>(object).Mask != 0; }};

// What the name and the text share.

template <auto kText>
constexpr ObjectField kTextOf{
    "Text", [](Writer& out, const Object& object) { WriteVersionedText(out, FieldOf<kText>(object)); },
    [](const Input& in, Object& object) {
      // No text at all is a fault, but a text that brings nothing new is a success that stores
      // nothing. The comparison goes through the const object, so the editable field is asked for
      // only when there is something to store.
      std::optional<std::wstring> text = ReadVersionedText(in);
      // Moved in rather than copied, as a long text would be once more.
      if (text && !StoresNothingNew(FieldOf<kText>(std::as_const(object)), *text)) {
        FieldOf<kText>(object) = std::move(*text);
      }
      return text.has_value();
    }};

// The alpha is the member `kAlpha` of the extended properties' `kPart`, whose bit in the mask is `kGroup`.
template <auto kColor, uint32_t kGroup, auto kPart, auto kAlpha>
constexpr ObjectField TextColor(std::string_view name) {
  // The colour and its alpha live apart: the colour in the member `kColor`, the alpha among the
  // extended properties. Writing joins them into one value and reading splits them again.
  return {name,
          [](Writer& out, const Object& object) {
            WriteColor(out, ExtendedColor<kGroup>(object, FieldOf<kColor>(object),
                                                  object.Rare().ExtendedProperties.*kPart.*kAlpha));
          },
          [](const Input& in, Object& object) {
            const std::optional<Color> color = ReadColor(in);
            if (!color) return false;
            StoreIfChanged<kColor>(object, color->Value);
            // A colour without alpha leaves the extended properties alone. One with alpha sets the
            // bit of the whole group, so an alpha in the text colour also makes the other extended
            // text options count as present.
            if (color->Alpha) {
              object.EditRare().ExtendedProperties.*kPart.*kAlpha = *color->Alpha;
              object.EditRare().ExtendedProperties.Mask |= kGroup;
            }
            return true;
          }};
}

// The name label.

template <auto kColor, auto kAlpha>
constexpr ObjectField NameColor(std::string_view name) {
  // ForeColor and BackColor share the one bit ANN_DOTNET_NAME, so an alpha read for either marks
  // both alphas as present.
  return TextColor<kColor, ANN_DOTNET_NAME, &AnnDotnetProperties::Name, kAlpha>(name);
}

constexpr ObjectField kNameFields[] = {
    kTextOf<&NameValues::NameText>,
    ElementOf<kShowName>(),
    {"Offset", [](Writer& out, const Object& object) { WritePair(out, object.Name().NameOffset); },
     [](const Input& in, Object& object) {
       AnnPointD offset = object.Name().NameOffset;
       const bool read = ReadPair(in, offset);
       // Stored whatever ReadPair returned, so that anything it put into `offset` before a fault
       // reaches the object, as with the font below.
       StoreIfChanged<&NameValues::NameOffset>(object, offset);
       return read;
     }},
    ElementOf<kNameRestrict>(),
    NameColor<&NameValues::NameForeColor, &AnnDotnetName::ForeAlpha>("ForeColor"),
    NameColor<&NameValues::NameBackColor, &AnnDotnetName::BackAlpha>("BackColor"),
    ElementOf<kNameBackTransparent>(),
    {"Font", [](Writer& out, const Object& object) { WriteFont(out, object.NameFontOf()); },
     [](const Input& in, Object& object) {
       NameFont font = object.NameFontOf();
       const bool read = ReadFont(in, font);
       object.SetNameFont(font);  // What was read before a fault, as reading in place would leave it.
       return read;
     }},
    kWpfOptions<&RareValues::NameWpfOptions>,
};

// Text options.

constexpr auto kHasExtendedText = HasExtended<ANN_DOTNET_TEXT>;

// Asking for the reference already marks the group as present, whether or not a value is then
// stored. Code that only looks must go through Rare() instead, or the object would begin to write
// extended options.
AnnDotnetText& EditExtendedText(Object& object) {
  AnnDotnetProperties& extended = object.EditRare().ExtendedProperties;
  extended.Mask |= ANN_DOTNET_TEXT;
  return extended.Text;
}

template <auto kMember>
constexpr ObjectField ExtendedText(std::string_view name) {
  return {
      name,
      [](Writer& out, const Object& object) { out.Value(object.Rare().ExtendedProperties.Text.*kMember); },
      [](const Input& in, Object& object) { return Read(in, EditExtendedText(object).*kMember); },
      kHasExtendedText};
}

constexpr std::string_view kMarginUnit = "Unit";

void WriteEdgeMargin(Writer& out, const Object& object) {
  out.Attribute(kMarginUnit, object.Rare().ExtendedProperties.Text.EdgeMarginUnit);
  out.Value(object.Rare().ExtendedProperties.Text.EdgeMargin);
}

bool ReadEdgeMargin(const Input& in, Object& object) {
  AnnDotnetText& extended = EditExtendedText(object);
  // Read into a local first, so that a bad number leaves the old margin. A bad unit is found only
  // after the new margin has been stored.
  double margin = 0;
  if (!Read(in, margin)) return false;
  extended.EdgeMargin = margin;
  return ReadAttribute(in, kMarginUnit, extended.EdgeMarginUnit);
}

void WriteTextRotate(Writer& out, const Object& object) {
  // The rotation is kept in two places, and the extended one wins where the object has that group.
  // The element has no condition, so it can be written without the group too, unlike EdgeMargin.
  out.Value(kHasExtendedText(object) ? object.Rare().ExtendedProperties.Text.TextRotate
                                     : object.TextPart().TextRotate);
}

bool ReadTextRotate(const Input& in, Object& object) {
  // The same text is read twice, to keep both places in step; otherwise WriteTextRotate could give
  // back an old extended value. The second read also marks the extended group, but a fault in the
  // first stops before that.
  return ReadProperty(in, object, kTextRotate) && Read(in, EditExtendedText(object).TextRotate);
}

constexpr ObjectField kTextOptionFields[] = {
    kTextOf<&TextValues::Text>,
    ElementOf<kTextAlign>(),
    ExtendedText<&AnnDotnetText::TextAlignVertical>("TextAlignVertical"),
    ExtendedText<&AnnDotnetText::TextAlignHorizontal>("TextAlignHorizontal"),
    {"EdgeMargin", WriteEdgeMargin, ReadEdgeMargin, kHasExtendedText},
    {"TextRotate", WriteTextRotate, ReadTextRotate},
    ElementOf<kTextExpandTokens>(),
    ElementOf<kTextShowText>(),
    ElementOf<kTextShowBorder>(),
    TextColor<&TextValues::TextColor, ANN_DOTNET_TEXT, &AnnDotnetProperties::Text, &AnnDotnetText::TextAlpha>(
        "TextColor"),
};

// Rich text.

// A byte that cannot stand in a UTF-8 document takes the form that RTF has for it.
std::string RtfAsUtf8(std::string_view rtf) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string text;
  while (!rtf.empty()) {
    // A size of 0 means that no valid character starts here. A lone byte 0xE9 then becomes the
    // four characters \'e9, while a valid sequence is copied whole.
    const size_t size = Utf8CharacterSize(rtf);
    const auto byte = static_cast<uint8_t>(rtf.front());
    size > 0 ? text += rtf.substr(0, size)
             : text += {'\\', '\'', kHexDigits[byte / kHexadecimal], kHexDigits[byte % kHexadecimal]};
    // At least one byte must go each time, or a byte of size 0 would keep the loop running for
    // ever.
    rtf.remove_prefix(std::max<size_t>(size, 1));
  }
  return text;
}

void WriteRtfData(Writer& out, const Object& object) {
  // Whatever follows the first zero byte is not written.
  const std::string text = RtfAsUtf8(UpToZero(object.Rtf().RtfData));
  // Counts the bytes after the escapes are made, and one more for a closing zero: 5 bytes give 6,
  // but an empty text gives 0 and not 1.
  out.Attribute("Length", static_cast<uint32_t>(text.empty() ? 0 : text.size() + 1));
  WriteVersionedText(out, FromUtf8(text));
}

bool ReadRtfData(const Input& in, Object& object) {
  std::optional<std::string> text = ReadVersionedBytes(in);
  // An empty element succeeds and leaves the rich text that the object already has.
  if (text && !text->empty()) {
    // The nodes hold UTF-8 whatever the document's bytes were. For another code page the text is
    // turned back into it, so that the RTF gets its 8-bit characters in the encoding of the
    // document; for UTF-8 the bytes are moved in unchanged.
    object.EditRtf().RtfData =
        in.State.CodePage == CP_UTF8 ? std::move(*text) : ToNarrow(FromUtf8(*text), in.State.CodePage);
  }
  return text.has_value();
}

constexpr ObjectField kScrollFields[] = {Member<&RtfValues::RtfScrollX>("X"),
                                         Member<&RtfValues::RtfScrollY>("Y")};
constexpr ObjectField kRtfFields[] = {AttributeGroup<kScrollFields>("Scroll"),
                                      {"Data", WriteRtfData, ReadRtfData}};

}  // namespace

constexpr ObjectField kFontElement{
    "Font", [](Writer& out, const Object& object) { WriteFont(out, FontOf(object)); }, ReadObjectFont};
constexpr ObjectField kNameElement = ElementGroup<kNameFields>("Name").For(kAllButContainer);
constexpr ObjectField kTextOptionsElement =
    ElementGroup<kTextOptionFields>("TextOptions").For(kTextColorTypes);
// Built like the name label's element but bound to TextWpfOptions, so each of the two has a Mask
// of its own and is left out on its own when that is 0.
constexpr ObjectField kWpfOptionsElement = kWpfOptions<&RareValues::TextWpfOptions>;
constexpr ObjectField kRtfOptionsElement = ElementGroup<kRtfFields>("RtfOptions").For(kRichTextOptionTypes);

}  // namespace zkann::xml
