// Rich text keeps its formatting in its RTF, so a colour or a font reaches it by rewriting all of it.
#include "core/rich_text.h"

#include <cmath>
#include <cstring>

#include "core/properties.h"
#include "geometry/update.h"
#include "model/events.h"
#include "richtext/conversion.h"

namespace zkann {
namespace {

constexpr double kPointsPerInch = 72;

// Any format other than kRtfFormatText is read as RTF, so the caller must have checked the format
// first. No value means that the conversion failed.
std::optional<std::string> ConvertForStore(uint32_t format, std::wstring_view text) {
  return format == kRtfFormatText ? AnnRtfFromText(text) : AnnRtfFromWideRtf(text);
}

// A restyle that fails leaves the object as it was.
void Restyle(AnnObjectRecord& object, FunctionRef<void(HWND)> apply) {
  if (object.Type != ANNOBJECT_RTF || object.Rtf().RtfData.empty()) return;
  std::optional<Restyled> restyled = AnnRtfRestyle(object.Rtf().RtfData, apply);
  if (!restyled) return;
  // The scroll position comes from the same restyle as the new RTF, so the three fields are stored
  // together, and only after the restyle has succeeded.
  object.EditRtf().RtfData = std::move(restyled->Rtf);
  object.EditRtf().RtfScrollX = restyled->Scroll.x;
  object.EditRtf().RtfScrollY = restyled->Scroll.y;
}

// Turns a size in pixels into whole points, at the automation object's own resolution or, where
// that is missing or 0, the screen's. At 96 dpi a size of 20 gives 20 * 72 / 96 = 15, and 13 gives
// 9.75, cut to 9. A resolution that is not positive gives 0.
LONG PointsOf(const AnnObjectRecord& object, double size) {
  const AnnObjectRecord* automation = AnnGetEventAutomation(object);
  const double own = automation ? automation->Automation().DpiY : 0;
  const double dpi = own != 0 ? own : Library().ScreenDpiY;
  return dpi > 0 ? static_cast<LONG>(std::trunc(size * kPointsPerInch / dpi)) : 0;
}

// Fields whose bit is not in Mask are not looked at, so a caller may fill in only the ones that it
// changes.
void ApplyFont(HWND control, const AnnObjectRecord& object, const RtfFontChange& change) {
  if (change.Mask & RtfFontChange::kFace) AnnRichEditSetFaceName(control, change.Face);
  if (change.Mask & RtfFontChange::kBold) AnnRichEditSetEffect(control, CFE_BOLD, change.Bold);
  if (change.Mask & RtfFontChange::kItalic) AnnRichEditSetEffect(control, CFE_ITALIC, change.Italic);
  if (change.Mask & RtfFontChange::kStrikeThrough)
    AnnRichEditSetEffect(control, CFE_STRIKEOUT, change.StrikeThrough);
  if (change.Mask & RtfFontChange::kUnderline) AnnRichEditSetEffect(control, CFE_UNDERLINE, change.Underline);
  if (change.Mask & RtfFontChange::kSize) AnnRichEditSetFontSize(control, PointsOf(object, change.Size));
}

Status ApplyTextColor(AnnObjectRecord& object, const AnnTextOptions& options, uint32_t flags) {
  if (object.Type != ANNOBJECT_RTF) return ANN_ERR_NOT_SUPPORTED;
  // Options that do not ask for rich text are no error; they just leave the object alone.
  if (!(options.Flags & ANN_TEXTOPTION_RICH_TEXT)) return ANN_SUCCESS;
  if (!AnnRichEditReady()) return ANN_ERR_NOT_SUPPORTED;
  const bool text = options.Flags & ANN_TEXTOPTION_COLOR;
  const bool back = options.Flags & ANN_TEXTOPTION_RICH_BACK_COLOR;
  // Both colours go through one restyle, so the RTF is converted only once.
  Restyle(object, [&](HWND control) {
    if (text) AnnRichEditSetTextColor(control, options.TextColor);
    if (back) AnnRichEditSetBackColor(control, options.RichBackColor);
  });
  // The host would otherwise see the old colours until something else repaints the object.
  AnnUpdateAndInvalidate(object, RedrawFor(flags));
  return ANN_SUCCESS;
}

// A rich text's words live in its RTF alone, so its text field stays empty.
Status TakeAsRichText(AnnObjectRecord& object, std::wstring& text) {
  if (object.Type != ANNOBJECT_RTF) return MakeRoomForText(object, text);
  if (!AnnRichEditReady()) return ANN_ERR_NOT_SUPPORTED;
  std::optional<std::string> rtf = AnnRtfFromText(text);
  if (!rtf) return ANN_FAILURE;
  object.EditRtf().RtfData = std::move(*rtf);
  // This empties the copy that Store is about to write, so the text field is stored empty. The
  // event still shows the full text, because it points to the value that AnnSetProperty holds.
  text.clear();
  return ANN_SUCCESS;
}

// Shares field, menu item and event with kText, but has rules of its own: a rule added to kText
// does not apply here until it is added here too.
constexpr Property kTextOrRichText{kText.Field,
                                   kText.Types.With({ANNOBJECT_RTF}),
                                   kText.Item,
                                   kText.EventCode,
                                   {.Accompany = TakeAsRichText}};

// Reports success even where there was nothing to restyle, so that the font property itself is
// still stored for objects of other types.
Status RestyleWith(AnnObjectRecord& object, RtfFontChange change) {
  AnnRtfApplyFont(object, change);
  return ANN_SUCCESS;
}

}  // namespace

// The text is converted once, before the walk, so text that cannot be converted changes no object.
// A start object that is not rich text is accepted only when the walk recurses and can reach rich
// text below it.
Status AnnSetRtfText(AnnObjectRecord& start, uint32_t format, const wchar_t* text, uint32_t flags) {
  if (!text) return ANN_ERR_NO_MEMORY;
  if (start.Type != ANNOBJECT_RTF && !(flags & ANN_FLAG_RECURSE)) return ANN_ERR_NOT_SUPPORTED;
  if (format != kRtfFormatText && format != kRtfFormatRtf) return ANN_ERR_INVALID_PARAMETER;
  if (!AnnRichEditReady()) return ANN_ERR_NOT_SUPPORTED;
  std::optional<std::string> rtf = ConvertForStore(format, text);
  // Text given as RTF is the caller's to get right, so its failure is a bad parameter; plain text
  // that fails to convert is a general failure.
  if (!rtf) return format == kRtfFormatRtf ? ANN_ERR_INVALID_PARAMETER : ANN_FAILURE;
  return AnnSetProperty(start, kRtfData, std::move(*rtf), flags);
}

Status AnnSetTextOrRichText(AnnObjectRecord& start, std::wstring text, uint32_t flags) {
  return AnnSetProperty(start, kTextOrRichText, std::move(text), flags);
}

// With a null buffer it only measures. The size counts bytes for RTF and characters for plain
// text, in both cases without a terminator. The buffer's capacity is not passed in, so the caller
// must measure first and provide enough room.
Status AnnGetRtfText(const AnnObjectRecord& object, uint32_t format, void* buffer, uint32_t* size) {
  if (size) *size = 0;
  if (object.Type != ANNOBJECT_RTF) return ANN_ERR_NOT_SUPPORTED;
  if (format != kRtfFormatText && format != kRtfFormatRtf) return ANN_ERR_INVALID_PARAMETER;
  if (!AnnRichEditReady()) return ANN_ERR_NOT_SUPPORTED;
  if (format == kRtfFormatRtf) {
    // Copies the bytes without a closing null, so the caller has to go by the size.
    if (buffer) std::memcpy(buffer, object.Rtf().RtfData.data(), object.Rtf().RtfData.size());
    if (size) *size = static_cast<uint32_t>(object.Rtf().RtfData.size());
    return ANN_SUCCESS;
  }
  const std::optional<std::wstring> text = AnnRtfPlainText(object);
  if (!text) return ANN_FAILURE;
  // The copy returns the position after the last character, and the null goes there. Plain text
  // therefore needs room for one character more than the reported size: "abc" reports 3 and fills
  // 4.
  if (buffer) *std::ranges::copy(*text, static_cast<wchar_t*>(buffer)).out = L'\0';
  if (size) *size = static_cast<uint32_t>(text->size());
  return ANN_SUCCESS;
}

// Empty RTF gives no value rather than an empty string, which AnnGetRtfText reports as
// ANN_FAILURE.
std::optional<std::wstring> AnnRtfPlainText(const AnnObjectRecord& object) {
  if (object.Type != ANNOBJECT_RTF || object.Rtf().RtfData.empty() || !AnnRichEditReady())
    return std::nullopt;
  return AnnRtfToText(object.Rtf().RtfData);
}

// On entry `size` is the buffer's capacity in characters, on return the length of the text without
// its null. For "abc", a capacity of 4 succeeds; a capacity of 3 gives ANN_ERR_INVALID_PARAMETER,
// with 3 in `size` and an empty string in the buffer.
Status AnnGiveRtfPlainText(const AnnObjectRecord& object, wchar_t* buffer, uint32_t* size) {
  if (!size) return ANN_ERR_INVALID_PARAMETER;
  // Kept aside because `size` is overwritten with the length before the two are compared.
  const uint32_t capacity = *size;
  uint32_t length = 0;
  const Status status = AnnGetRtfText(object, kRtfFormatText, nullptr, &length);
  if (!buffer || Failed(status) || status == ANN_FAILURE) return *size = length, status;
  // Emptied first, so that a buffer that proves too small still holds a valid string.
  if (capacity > 0) buffer[0] = L'\0';
  *size = length;
  if (length >= capacity) return ANN_ERR_INVALID_PARAMETER;
  return AnnGetRtfText(object, kRtfFormatText, buffer, size);
}

Status AnnSetRtfTextColor(AnnObjectRecord& start, const AnnTextOptions& options, uint32_t flags) {
  constexpr uint32_t kTextColor = ANN_TEXTOPTION_RICH_TEXT | ANN_TEXTOPTION_COLOR;
  constexpr uint32_t kBackColor = ANN_TEXTOPTION_RICH_TEXT | ANN_TEXTOPTION_RICH_BACK_COLOR;
  // An automation object only remembers the colours. AnnGiveRtfDefaults reads them back when it
  // gives an object its defaults.
  if (start.IsAutomation()) {
    // Both bits must be set. The rich text bit is in both masks, so a test for any common bit
    // would store a colour that was not given.
    if ((options.Flags & kTextColor) == kTextColor) start.EditRtf().RtfTextColor = options.TextColor;
    if ((options.Flags & kBackColor) == kBackColor) start.EditRtf().RtfBackColor = options.RichBackColor;
    return ANN_SUCCESS;
  }
  // A single rich text reports its own status, whereas the walk below drops the status of each
  // object.
  if (start.Type == ANNOBJECT_RTF) return ApplyTextColor(start, options, flags);
  return AnnWalkObjects(start, {flags}, [&](AnnObjectRecord& object) {
    Ignore(ApplyTextColor(object, options, flags),
           "the walk gives each rich text the colour, and leaves the others alone");
    return ANN_SUCCESS;
  });
}

// Does nothing, and reports nothing, for other types or while the rich edit control is not ready.
void AnnRtfApplyFont(AnnObjectRecord& object, const RtfFontChange& change) {
  if (object.Type != ANNOBJECT_RTF || !AnnRichEditReady()) return;
  Restyle(object, [&](HWND control) { ApplyFont(control, object, change); });
}

void AnnGiveRtfDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object) {
  AnnRtfApplyFont(object,
                  {automation.TextPart().FontName, automation.TextPart().FontBold,
                   automation.TextPart().FontItalic, automation.TextPart().FontStrikeThrough,
                   automation.TextPart().FontUnderline, automation.FontSize, RtfFontChange::kWholeFont});
  // CLR_INVALID stands for no default colour. Its flag then stays off, so the object keeps the
  // colour that its RTF has, and with both colours unset the second restyle is left out.
  AnnTextOptions colors{.Size = sizeof colors,
                        .TextColor = automation.Rtf().RtfTextColor,
                        .RichBackColor = automation.Rtf().RtfBackColor};
  if (automation.Rtf().RtfTextColor != CLR_INVALID)
    colors.Flags |= ANN_TEXTOPTION_RICH_TEXT | ANN_TEXTOPTION_COLOR;
  if (automation.Rtf().RtfBackColor != CLR_INVALID)
    colors.Flags |= ANN_TEXTOPTION_RICH_TEXT | ANN_TEXTOPTION_RICH_BACK_COLOR;
  if (colors.Flags)
    Ignore(ApplyTextColor(object, colors, 0),
           "defaults stop at nothing: an object keeps what its type does not take");
}

// Each rewrites rich text just before its font property is stored, so that a refused value, a cancel or a
// missing permission leaves the RTF alone too.
Status RestyleFace(AnnObjectRecord& object, std::wstring& face) {
  return RestyleWith(object, {.Face = face, .Mask = RtfFontChange::kFace});
}
Status RestyleSize(AnnObjectRecord& object, double& size) {
  // The size is passed on as the property holds it; PointsOf converts it while the restyle runs.
  return RestyleWith(object, {.Size = size, .Mask = RtfFontChange::kSize});
}
Status RestyleBold(AnnObjectRecord& object, bool& on) {
  return RestyleWith(object, {.Bold = on, .Mask = RtfFontChange::kBold});
}
Status RestyleItalic(AnnObjectRecord& object, bool& on) {
  return RestyleWith(object, {.Italic = on, .Mask = RtfFontChange::kItalic});
}
Status RestyleStrikeThrough(AnnObjectRecord& object, bool& on) {
  return RestyleWith(object, {.StrikeThrough = on, .Mask = RtfFontChange::kStrikeThrough});
}
Status RestyleUnderline(AnnObjectRecord& object, bool& on) {
  return RestyleWith(object, {.Underline = on, .Mask = RtfFontChange::kUnderline});
}

}  // namespace zkann
