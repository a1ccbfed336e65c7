// The system's colour and font dialogs, started from the target's value and applied to it.
#include "automation/pages/choosers.h"

#include <commdlg.h>

#include <cmath>

#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/option_records.h"
#include "core/properties.h"
#include "core/styles.h"
#include "model/library.h"
#include "model/lifetime.h"
#include "ui/font_dialog.h"

namespace zkann {
namespace {

// Runs the Windows colour and font dialogs for the automation's current object and writes the
// result back. The value a dialog starts with is copied out first, because objects can disappear
// while the dialog is open; afterwards the automation is checked and the current object looked up
// again. Once the user has chosen, an undo step is pushed and then the target is written. The font
// path converts between the objects' logical units and the screen's pixels, and compares what came
// back with what was shown, so untouched parts keep their stored values.
AnnTextOptions TextColorOptions(AnnObjectRecord& target, COLORREF color) {
  AnnTextOptions options{.Size = sizeof(AnnTextOptions), .Flags = ANN_TEXTOPTION_COLOR, .TextColor = color};
  if (AnnReachesRichText(target)) options.Flags |= ANN_TEXTOPTION_RICH_TEXT;
  return options;
}

COLORREF ColorOf(const AnnObjectRecord& object, ColorPart part) {
  switch (part) {
    case ColorPart::Fore: return object.ForeColor;
    case ColorPart::Back: return object.BackColor;
    case ColorPart::Text: return object.TextPart().TextColor;
  }
  // Reached only by a value outside the three enumerators; as a COLORREF, 0 is black.
  return 0;
}

// The fore and back colours are plain properties, while the text colour goes through the text
// options so that TextColorOptions can extend it to rich text. The caller chooses the flags, since
// the same write serves a single object or the members of a selection.
void SetColor(AnnObjectRecord& target, ColorPart part, COLORREF color, uint32_t flags) {
  switch (part) {
    case ColorPart::Fore: Ignore(AnnSetProperty(target, kForeColor, color, flags), kUnansweredEdit); return;
    case ColorPart::Back: Ignore(AnnSetProperty(target, kBackColor, color, flags), kUnansweredEdit); return;
    case ColorPart::Text:
      Ignore(AnnSetTextOptions(target, TextColorOptions(target, color), flags), kUnansweredEdit);
      return;
  }
}

// The dialog returns the colour in CHOOSEFONTW::rgbColors and not in the LOGFONTW, so it is joined
// here to the parts that AnnChosenFont works out.
struct ChosenFont : AnnFontChoice {
  COLORREF Color;
};

// Writes the font one property at a time. With a face slot the name goes there and the object's
// own FontName stays untouched, but size, style and colour still go to the target. textColor picks
// the text colour or the fore colour, and must be the same choice that gave the dialog its initial
// colour.
void SetFont(AnnObjectRecord& target, const ChosenFont& font, bool textColor, uint32_t flags,
             std::wstring* faceSlot) {
  Ignore(AnnSetProperty(target, kFontSize, font.Size, flags), kUnansweredEdit);
  Ignore(AnnSetProperty(target, kFontBold, font.Bold, flags), kUnansweredEdit);
  Ignore(AnnSetProperty(target, kFontItalic, font.Italic, flags), kUnansweredEdit);
  if (faceSlot) {
    *faceSlot = font.Face;
  } else {
    Ignore(AnnSetProperty(target, kFontName, font.Face, flags), kUnansweredEdit);
  }
  Ignore(AnnSetProperty(target, kFontStrikeThrough, font.StrikeThrough, flags), kUnansweredEdit);
  Ignore(AnnSetProperty(target, kFontUnderline, font.Underline, flags), kUnansweredEdit);
  if (textColor) {
    Ignore(AnnSetTextOptions(target, TextColorOptions(target, font.Color), flags), kUnansweredEdit);
  } else {
    Ignore(AnnSetProperty(target, kForeColor, font.Color, flags), kUnansweredEdit);
  }
}

// Reads the face from the slot when there is one, the same place SetFont later writes it.
AnnFontChoice FontOf(const AnnObjectRecord& object, const std::wstring* faceSlot) {
  return {object.FontSize,
          object.TextPart().FontBold,
          object.TextPart().FontItalic,
          object.TextPart().FontStrikeThrough,
          object.TextPart().FontUnderline,
          faceSlot ? *faceSlot : object.TextPart().FontName};
}

}  // namespace

int AnnScreenDpiY() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

LONG AnnFontDialogHeight(double size, double dpiY) {
  // Negative because GDI takes a negative lfHeight as the character height and a positive one as
  // the cell height. With a size of 240, dpiY 1440 and a 96 dpi screen, 240 * 96 / 1440 gives -16.
  return -static_cast<LONG>(std::lround(size * AnnScreenDpiY() / dpiY));
}

LOGFONTW AnnFontDialogStart(const AnnFontChoice& font, double dpiY) {
  LOGFONTW start{.lfHeight = AnnFontDialogHeight(font.Size, dpiY),
                 .lfWeight = font.Bold ? FW_BOLD : FW_NORMAL,
                 .lfItalic = font.Italic,
                 .lfUnderline = font.Underline,
                 .lfStrikeOut = font.StrikeThrough,
                 .lfCharSet = DEFAULT_CHARSET};
  // Copies at most LF_FACESIZE - 1 characters and always ends the name with a null. A longer name
  // is cut for the dialog only: if the face comes back as shown, AnnChosenFont keeps the full one.
  lstrcpynW(start.lfFaceName, font.Face.c_str(), LF_FACESIZE);
  return start;
}

AnnFontChoice AnnChosenFont(const CHOOSEFONTW& request, const LOGFONTW& shown, const AnnFontChoice& start,
                            double dpiY) {
  constexpr int kPointsPerInch = 72;
  constexpr int kTenthsPerPoint = 10;
  constexpr double kTenthsPerInch = kPointsPerInch * kTenthsPerPoint;
  // Weights from here up count as bold, so FW_SEMIBOLD (600) does and FW_MEDIUM (500) does not.
  constexpr LONG kBoldFrom = 551;
  const LOGFONTW& chosen = *request.lpLogFont;
  AnnFontChoice font = start;
  // The dialog shows the height it starts with in whole points.
  const int shownTenths =
      MulDiv(-AnnFontDialogHeight(start.Size, dpiY), kPointsPerInch, AnnScreenDpiY()) * kTenthsPerPoint;
  // The size changes only if both the height and the point size differ from those at the start.
  // Size 225 at dpiY 1440 on a 96 dpi screen is 15 pixels, or 11.25 points, shown as 11. Taking
  // back the 110 tenths unconditionally would store 110 * 1440 / 720 = 220 and shrink the font
  // without an edit.
  if (chosen.lfHeight != shown.lfHeight && request.iPointSize != shownTenths) {
    font.Size = request.iPointSize * dpiY / kTenthsPerInch;
  }
  if (chosen.lfWeight != shown.lfWeight) font.Bold = chosen.lfWeight >= kBoldFrom;
  if (chosen.lfItalic != shown.lfItalic) font.Italic = chosen.lfItalic != 0;
  if (chosen.lfStrikeOut != shown.lfStrikeOut) font.StrikeThrough = chosen.lfStrikeOut != 0;
  if (chosen.lfUnderline != shown.lfUnderline) font.Underline = chosen.lfUnderline != 0;
  if (std::wstring_view(chosen.lfFaceName) != shown.lfFaceName) font.Face = chosen.lfFaceName;
  return font;
}

std::optional<COLORREF> AnnChooseColor(HWND owner, AnnObjectRecord& automation, COLORREF initial) {
  // The dialog writes into this copy, which stays valid even if the automation goes away while it
  // is open.
  std::array<COLORREF, 16> custom = automation.Automation().CustomColors;
  // CHOOSECOLORW declares hInstance as an HWND, hence the cast. CC_RGBINIT makes the dialog open
  // on rgbResult.
  CHOOSECOLORW request{.lStructSize = sizeof request,
                       .hwndOwner = owner,
                       .hInstance = reinterpret_cast<HWND>(LibraryModule()),
                       .rgbResult = initial,
                       .lpCustColors = custom.data(),
                       .Flags = CC_RGBINIT};
  BOOL chosen = FALSE;
  {
    const HostCall call;
    chosen = ChooseColorW(&request);
  }
  // Done before looking at the answer, so custom colours defined in a cancelled dialog are kept
  // too.
  if (automation.IsAlive()) automation.Automation().CustomColors = custom;
  return chosen ? std::optional(request.rgbResult) : std::nullopt;
}

COLORREF AnnPickColor(HWND owner, AnnObjectRecord& automation, COLORREF initial) {
  return AnnChooseColor(owner, automation, initial).value_or(initial);
}

bool AnnAutoChooseColors(AnnObjectRecord& automation, HWND owner, ColorPart part) {
  const AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current) return false;
  const std::optional<COLORREF> color = AnnChooseColor(owner, automation, ColorOf(*current, part));
  if (!color || !automation.IsAlive()) return false;
  // Pushed after the choice and before the first write: a cancelled dialog leaves no step, and the
  // step holds the old colour.
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  AnnApplyToTarget(automation,
                   [&](AnnObjectRecord& target, uint32_t flags) { SetColor(target, part, *color, flags); });
  // A single object's new background becomes the default of its kind.
  const AnnObjectRecord* still = AnnCurrentObject(automation);
  // The current object can be the automation itself, which stands for a selection and has no
  // single kind to set a default for.
  if (part == ColorPart::Back && still && still != &automation) {
    Ignore(AnnSetAutoBackColor(automation, still->Type, *color), kUnansweredEdit);
  }
  return true;
}

bool AnnAutoChooseFont(AnnObjectRecord& automation, HWND owner, std::wstring* faceSlot) {
  const AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current) return false;
  const double dpiY = automation.Automation().EffectiveDpiY();
  const bool textColor = HasOption(ANN_OPTION_TEXT_OPTIONS);
  const AnnFontChoice start = FontOf(*current, faceSlot);
  LOGFONTW font = AnnFontDialogStart(start, dpiY);
  // The hook receives this copy through lCustData and records in it what the dialog really
  // displays. It must be separate from font, which ChooseFontW overwrites with the answer.
  LOGFONTW shown = font;
  CHOOSEFONTW request{
      .lStructSize = sizeof request,
      .hwndOwner = owner,
      .lpLogFont = &font,
      .Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SCALABLEONLY | CF_ENABLEHOOK,
      .rgbColors = textColor ? current->TextPart().TextColor : current->ForeColor,
      .lCustData = reinterpret_cast<LPARAM>(&shown),
      .lpfnHook = AnnNoteShownFontHook,
      .hInstance = LibraryModule(),
      .nFontType = SCREEN_FONTTYPE};
  BOOL chosen = FALSE;
  {
    const HostCall call;
    chosen = ChooseFontW(&request);
  }
  if (!chosen || !automation.IsAlive()) return false;
  Ignore(AnnPushUndo(automation), kUndoStepOptional);
  const ChosenFont chosenFont{AnnChosenFont(request, shown, start, dpiY), request.rgbColors};
  AnnObjectRecord* target = AnnCurrentObject(automation);
  // Still true, because the user did choose and the undo step has been offered.
  if (!target) return true;
  SetFont(*target, chosenFont, textColor, ANN_FLAG_CHECK_MENU, faceSlot);
  if (faceSlot) return true;
  // For a selection the font also goes to the container, with the flags permitted for that, and
  // the automation's defaults below are left alone.
  if (AnnIsAutomationCurrent(automation)) {
    if (AnnObjectRecord* container = AnnContainerOf(automation)) {
      SetFont(*container, chosenFont, textColor, kPermittedSelectionFlags, nullptr);
    }
    return true;
  }
  // Read before the automation is written, since that write may remove the target.
  const bool button = target->IsAlive() && target->Type == ANNOBJECT_BUTTON;
  if (!automation.IsAlive()) return true;
  // The font given to a single object also becomes the automation's own, and for a button its face
  // is kept as the button font as well.
  SetFont(automation, chosenFont, textColor, 0, nullptr);
  if (button) automation.Automation().ButtonFontName = chosenFont.Face;
  return true;
}

}  // namespace zkann
