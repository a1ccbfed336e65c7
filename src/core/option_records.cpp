// Maps the fields of the option records to properties. The order of the lines is the order of the events.
#include "core/option_records.h"

#include <cwchar>

#include "core/properties.h"
#include "core/rich_text.h"
#include "model/pictures.h"

namespace zkann {
namespace {

// Copies option records to and from object properties, field by field, each under its bit in
// Flags. The getters read the object's values directly and leave fields without a flag as they
// were. The setters feed a PropertySequence with entries from the property table, so that types,
// menu items, value tests and events are those of the single properties, and hand back its result.
// Where a table entry does not suit points or rich text, a copy with other types and its own
// choice of menu item stands in for it.
constexpr Property kPointBitmap = kBitmap.For({ANNOBJECT_POINT}, kNoMenuItem);
// The table ties these two to transparency menu items of their own; in a point record they go by
// ANN_TEXT_MENU_POINT, like the radius and the colours.
constexpr Property kPointTransparent = kTransparent.For(kPointOptionTypes, ANN_TEXT_MENU_POINT);
constexpr Property kPointTransparentColor = kTransparentColor.For(kPointOptionTypes, ANN_TEXT_MENU_POINT);
// kTextShowText and kTextShowBorder leave out ANNOBJECT_RTF, so rich text needs entries with types
// of its own over the same fields.
constexpr Property kRichShowText = kTextShowText.For(kRichTextOptionTypes, ANN_TEXT_MENU_TEXT);
constexpr Property kRichShowBorder = kTextShowBorder.For(kRichTextOptionTypes, ANN_TEXT_MENU_TEXT);

// An automation's plain transparency is the default of stamps, so it has a second pair for points.
const Property<bool>& PointTransparentOf(const AnnObjectRecord& object) {
  return object.IsAutomation() ? kAutoPointTransparent : kPointTransparent;
}

const Property<COLORREF>& PointTransparentColorOf(const AnnObjectRecord& object) {
  return object.IsAutomation() ? kAutoPointTransparentColor : kPointTransparentColor;
}

// kPointBitmap does not list the automation, so a default picture cannot be kept as the
// automation's property; it replaces the predefined one instead, provided that the setting has not
// failed. An empty bitmap leaves the predefined picture standing.
Status SetPointBitmap(AnnObjectRecord& start, const Bitmap& bitmap, uint32_t flags) {
  const Status status = AnnSetProperty(start, kPointBitmap, bitmap, flags);
  if (!Failed(status) && start.IsAutomation() && !bitmap.empty()) ReplacePredefinedBitmap(bitmap);
  return status;
}

void GetNameFont(const NameFont& font, uint32_t wanted, AnnFontRecord& record) {
  if (wanted & ANN_NAME_FONT_BOLD) record.Bold = font.Bold;
  if (wanted & ANN_NAME_FONT_ITALIC) record.Italic = font.Italic;
  if (wanted & ANN_NAME_FONT_STRIKETHROUGH) record.StrikeThrough = font.StrikeThrough;
  if (wanted & ANN_NAME_FONT_UNDERLINE) record.Underline = font.Underline;
  // copy writes no terminator and returns the number of characters it wrote, at most ANN_FACE_SIZE
  // - 1, which leaves room for the terminator. "Arial" gives 5, and Face[5] ends the string; a
  // name that is too long is cut.
  if (wanted & ANN_NAME_FONT_FACE) record.Face[font.Face.copy(record.Face, ANN_FACE_SIZE - 1)] = L'\0';
  if (wanted & ANN_NAME_FONT_SIZE) record.FontSize = font.Size;
}

// The wanted bits are those of the name record, not a flag word in the font record.
void SetNameFont(PropertySequence& sequence, const AnnFontRecord& font, uint32_t wanted) {
  sequence.SetIf(wanted & ANN_NAME_FONT_BOLD, kNameFontBold, font.Bold);
  sequence.SetIf(wanted & ANN_NAME_FONT_ITALIC, kNameFontItalic, font.Italic);
  sequence.SetIf(wanted & ANN_NAME_FONT_STRIKETHROUGH, kNameFontStrikeThrough, font.StrikeThrough);
  sequence.SetIf(wanted & ANN_NAME_FONT_UNDERLINE, kNameFontUnderline, font.Underline);
  // wcsnlen stops at ANN_FACE_SIZE, so a face that fills its array without a terminator is read no
  // further than that.
  if (wanted & ANN_NAME_FONT_FACE)
    sequence.Set(kNameFontFace, {font.Face, wcsnlen(font.Face, ANN_FACE_SIZE)});
  sequence.SetIf(wanted & ANN_NAME_FONT_SIZE, kNameFontSize, font.FontSize);
}

}  // namespace

Bitmap AnnPointBitmap(const AnnObjectRecord& object) {
  // Emptiness alone decides; whether the point is set to use its bitmap is not looked at.
  return object.Pictures().Bitmap.empty() ? PredefinedBitmap() : object.Pictures().Bitmap;
}

void AnnGetPointOptions(const AnnObjectRecord& object, AnnPointOptions& options) {
  const uint32_t wanted = options.Flags;
  if (wanted & ANN_POINT_USE_BITMAP) options.UseBitmap = object.Point().PointUseBitmap;
  if (wanted & ANN_POINT_TRANSPARENT) options.Transparent = PointTransparentOf(object).Of(object);
  if (wanted & ANN_POINT_TRANSPARENT_COLOR)
    options.TransparentColor = PointTransparentColorOf(object).Of(object);
  if (wanted & ANN_POINT_RADIUS) options.Radius = object.Point().PointRadius;
  if (wanted & ANN_POINT_BORDER_COLOR) options.BorderColor = object.Point().PointBorderColor;
  if (wanted & ANN_POINT_FILL_COLOR) options.FillColor = object.Point().PointFillColor;
  if (wanted & ANN_POINT_TRANSPARENT_FILL) options.TransparentFill = object.Point().PointTransparentFill;
  if (wanted & ANN_POINT_FIXED_SIZE) options.FixedSize = object.Point().PointFixedSize;
}

Status AnnSetPointOptions(AnnObjectRecord& start, const AnnPointOptions& options, const Bitmap& bitmap,
                          uint32_t flags) {
  const uint32_t wanted = options.Flags;
  PropertySequence sequence{start, flags};
  sequence.SetIf(wanted & ANN_POINT_USE_BITMAP, kPointUseBitmap, options.UseBitmap);
  // Handed over as a call, not as a result, so that it need not run once an earlier field has
  // failed.
  if (wanted & ANN_POINT_BITMAP) sequence.Take([&] { return SetPointBitmap(start, bitmap, flags); });
  sequence.SetIf(wanted & ANN_POINT_RADIUS, kPointRadius, options.Radius);
  sequence.SetIf(wanted & ANN_POINT_BORDER_COLOR, kPointBorderColor, options.BorderColor);
  sequence.SetIf(wanted & ANN_POINT_FILL_COLOR, kPointFillColor, options.FillColor);
  sequence.SetIf(wanted & ANN_POINT_TRANSPARENT_FILL, kPointTransparentFill, options.TransparentFill);
  // The start object alone picks the entry, and that entry serves the whole call, even when the
  // flags carry the change to further objects.
  sequence.SetIf(wanted & ANN_POINT_TRANSPARENT, PointTransparentOf(start), options.Transparent);
  sequence.SetIf(wanted & ANN_POINT_TRANSPARENT_COLOR, PointTransparentColorOf(start),
                 options.TransparentColor);
  sequence.SetIf(wanted & ANN_POINT_FIXED_SIZE, kPointFixedSize, options.FixedSize);
  return sequence.Result();
}

void AnnGetNameOptions(const AnnObjectRecord& object, AnnNameOptions& options) {
  const uint32_t wanted = options.Flags;
  if (wanted & ANN_NAME_SHOW) options.ShowName = object.Name().ShowName;
  // One flag covers both coordinates, which the object keeps as one point.
  if (wanted & ANN_NAME_OFFSET) options.OffsetX = object.Name().NameOffset.x;
  if (wanted & ANN_NAME_OFFSET) options.OffsetY = object.Name().NameOffset.y;
  if (wanted & ANN_NAME_RESTRICT) options.Restrict = object.Name().NameRestrict;
  if (wanted & ANN_NAME_FORE_COLOR) options.ForeColor = object.Name().NameForeColor;
  if (wanted & ANN_NAME_BACK_COLOR) options.BackColor = object.Name().NameBackColor;
  if (wanted & ANN_NAME_BACK_TRANSPARENT) options.BackTransparent = object.Name().NameBackTransparent;
  // The font bits share the flag word with the label's other bits, hence the same wanted.
  GetNameFont(object.NameFontOf(), wanted, options.Font);
}

Status AnnSetNameOptions(AnnObjectRecord& start, const AnnNameOptions& options, uint32_t flags) {
  const uint32_t wanted = options.Flags;
  PropertySequence sequence{start, flags};
  sequence.SetIf(wanted & ANN_NAME_SHOW, kShowName, options.ShowName);
  // A null text clears the label: it is set as an empty string, not skipped.
  if (wanted & ANN_NAME_TEXT) sequence.Set(kNameText, options.Text ? std::wstring(+options.Text) : L"");
  // Both coordinates form one value, so moving the label is one change with one event.
  sequence.SetIf(wanted & ANN_NAME_OFFSET, kNameOffset, {options.OffsetX, options.OffsetY});
  sequence.SetIf(wanted & ANN_NAME_RESTRICT, kNameRestrict, options.Restrict);
  sequence.SetIf(wanted & ANN_NAME_FORE_COLOR, kNameForeColor, options.ForeColor);
  sequence.SetIf(wanted & ANN_NAME_BACK_COLOR, kNameBackColor, options.BackColor);
  sequence.SetIf(wanted & ANN_NAME_BACK_TRANSPARENT, kNameBackTransparent, options.BackTransparent);
  SetNameFont(sequence, options.Font, wanted);
  return sequence.Result();
}

void AnnGetTextOptions(const AnnObjectRecord& object, AnnTextOptions& options) {
  if (options.Flags & ANN_TEXTOPTION_SHOW_TEXT) options.ShowText = object.TextPart().TextShowText;
  if (options.Flags & ANN_TEXTOPTION_SHOW_BORDER) options.ShowBorder = object.TextPart().TextShowBorder;
  if (options.Flags & ANN_TEXTOPTION_COLOR) options.TextColor = object.TextPart().TextColor;
}

Status AnnSetTextOptions(AnnObjectRecord& start, const AnnTextOptions& options, uint32_t flags) {
  const uint32_t wanted = options.Flags;
  const bool rich = wanted & ANN_TEXTOPTION_RICH_TEXT;
  PropertySequence sequence{start, flags};
  // Three cases. Without the rich flag, the plain entries alone are used, and these do not list
  // ANNOBJECT_RTF. With it and a rich text object as the start, they would not fit and are
  // skipped. With it and another start, such as an automation, both groups are set, the plain one
  // first.
  if (!rich || start.Type != ANNOBJECT_RTF) {
    sequence.SetIf(wanted & ANN_TEXTOPTION_COLOR, kTextColor, options.TextColor);
    sequence.SetIf(wanted & ANN_TEXTOPTION_SHOW_TEXT, kTextShowText, options.ShowText);
    sequence.SetIf(wanted & ANN_TEXTOPTION_SHOW_BORDER, kTextShowBorder, options.ShowBorder);
  }
  // The colour of rich text does not go through a table entry here; AnnSetRtfTextColor takes the
  // whole record.
  if (rich && (wanted & ANN_TEXTOPTION_COLOR))
    sequence.Take([&] { return AnnSetRtfTextColor(start, options, flags); });
  if (rich) {
    sequence.SetIf(wanted & ANN_TEXTOPTION_SHOW_TEXT, kRichShowText, options.ShowText);
    sequence.SetIf(wanted & ANN_TEXTOPTION_SHOW_BORDER, kRichShowBorder, options.ShowBorder);
  }
  return sequence.Result();
}

void AnnGetEncryptOptions(const AnnObjectRecord& object, AnnEncryptOptions& options) {
  const uint32_t wanted = options.Flags;
  if (wanted & ANN_ENCRYPT_ENCRYPTOR) options.Encryptor = object.Encryption().Encryptor;
  if (wanted & ANN_ENCRYPT_KEY) options.Key = object.Encryption().EncryptKey;
  if (wanted & ANN_ENCRYPT_NEVER_ENCRYPTED) options.NeverEncrypted = object.Encryption().NeverEncrypted;
  if (wanted & ANN_ENCRYPT_BITMAP) options.Bitmap = object.Encryption().EncryptBitmap;
  if (wanted & ANN_ENCRYPT_SAVE_ENCRYPTOR_KEY)
    options.SaveEncryptorKey = object.Encryption().SaveEncryptorKey;
  if (wanted & ANN_ENCRYPT_SAVE_DECRYPTOR_KEY)
    options.SaveDecryptorKey = object.Encryption().SaveDecryptorKey;
  if (wanted & ANN_ENCRYPT_CLEAR_ENCRYPTOR_KEY)
    options.ClearEncryptorKey = object.Encryption().ClearEncryptorKey;
  if (wanted & ANN_ENCRYPT_CLEAR_DECRYPTOR_KEY)
    options.ClearDecryptorKey = object.Encryption().ClearDecryptorKey;
  if (wanted & ANN_ENCRYPT_VIEW_PERSPECTIVE) options.ViewPerspective = object.Encryption().ViewPerspective;
}

Status AnnSetEncryptOptions(AnnObjectRecord& start, const AnnEncryptOptions& options, uint32_t flags) {
  const uint32_t wanted = options.Flags;
  PropertySequence sequence{start, flags};
  sequence.SetIf(wanted & ANN_ENCRYPT_ENCRYPTOR, kEncryptor, options.Encryptor);
  sequence.SetIf(wanted & ANN_ENCRYPT_KEY, kEncryptKey, options.Key);
  sequence.SetIf(wanted & ANN_ENCRYPT_NEVER_ENCRYPTED, kNeverEncrypted, options.NeverEncrypted);
  sequence.SetIf(wanted & ANN_ENCRYPT_BITMAP, kEncryptBitmap, options.Bitmap);
  sequence.SetIf(wanted & ANN_ENCRYPT_SAVE_ENCRYPTOR_KEY, kSaveEncryptorKey, options.SaveEncryptorKey);
  sequence.SetIf(wanted & ANN_ENCRYPT_SAVE_DECRYPTOR_KEY, kSaveDecryptorKey, options.SaveDecryptorKey);
  // The two clear flags name no event in the table, unlike the two save flags.
  sequence.SetIf(wanted & ANN_ENCRYPT_CLEAR_ENCRYPTOR_KEY, kClearEncryptorKey, options.ClearEncryptorKey);
  sequence.SetIf(wanted & ANN_ENCRYPT_CLEAR_DECRYPTOR_KEY, kClearDecryptorKey, options.ClearDecryptorKey);
  // Comes last, so a value above kLastViewPerspective is refused after the other wanted fields
  // have been tried.
  sequence.SetIf(wanted & ANN_ENCRYPT_VIEW_PERSPECTIVE, kViewPerspective, options.ViewPerspective);
  return sequence.Result();
}

}  // namespace zkann
