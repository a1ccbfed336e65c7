// The editor's File menu and Font dialog. They act on the editor's control; the object itself changes only
// when the editor closes.
#include <commdlg.h>

#include <cmath>
#include <string>

#include "automation/editors/rich_text_editor.h"
#include "model/lifetime.h"
#include "model/texts.h"
#include "platform/kernel/descriptor.h"
#include "richtext/render.h"
#include "richtext/rich_edit.h"
#include "richtext/rtf_nesting.h"
#include "ui/file_chooser.h"
#include "ui/font_dialog.h"

namespace zkann {
namespace {

constexpr int kTwipsPerPoint = 20;
constexpr int kPointsPerInch = 72;
constexpr LONG kLightestBoldWeight = FW_BOLD;

// The row holds only the description; the pattern goes with the extension.
std::wstring FileFilter(const AnnObjectRecord& automation) {
  return std::wstring{AnnAutoText(&automation, ANN_TEXT_RICH_FILE_FILTER)} + L"|*." +
         AnnAutoText(&automation, ANN_TEXT_RICH_FILE_EXTENSION);
}

// The host window, which owns the menu window.
HWND HostOf(HWND menuWindow) { return GetWindow(menuWindow, GW_OWNER); }

// Plain text does not stream in as RTF, and then reads as text. RTF that nests deeper than Rich Edit survives
// is refused, and leaves the editor as it was, rather than show up as its own source.
void OpenInto(HWND child, const std::wstring& name) {
  constexpr std::string_view kRtfSignature = "{\\rtf";
  Bytes contents;
  if (Failed(ReadWholeFile(name.c_str(), contents))) return;
  const std::string_view bytes{reinterpret_cast<const char*>(contents.data()), contents.size()};
  if (bytes.starts_with(kRtfSignature) && !AnnRtfNestsWithinLimit(bytes)) return;
  if (AnnRichEditStreamIn(child, kStreamRtf, bytes) && SendMessageW(child, WM_GETTEXTLENGTH, 0, 0) > 0)
    return;
  AnnRichEditStreamIn(child, kStreamText, bytes);
}

struct ChosenFont {
  LOGFONTW Font{};
  CHOOSEFONTW Request{};
  LOGFONTW Shown{};
  COLORREF ShownColor = 0;
};

// What the selection has in common; a mixed face or size leaves the dialog's field empty.
void FillFontRequest(HWND host, HWND menuWindow, HWND child, ChosenFont& chosen) {
  const int dpi = [&] {
    const WindowDC dc{menuWindow};
    return dc ? GetDeviceCaps(dc.get(), LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
  }();
  constexpr DWORD kAsked =
      CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BACKCOLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  const CHARFORMAT2W format = AnnRichEditGetCharFormat(child, kAsked);
  const auto has = [&](DWORD bit) { return (format.dwMask & bit) != 0; };
  const auto on = [&](DWORD bit) { return has(bit) && (format.dwEffects & bit) != 0; };
  LOGFONTW& font = chosen.Font;
  DWORD flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  if (has(CFM_FACE)) {
    wcscpy_s(font.lfFaceName, format.szFaceName);
  } else {
    flags |= CF_NOFACESEL;
  }
  if (has(CFM_SIZE)) {
    font.lfHeight =
        -MulDiv(static_cast<int>(std::trunc(format.yHeight / double{kTwipsPerPoint})), dpi, kPointsPerInch);
  } else {
    flags |= CF_NOSIZESEL;
  }
  font.lfWeight = on(CFM_BOLD) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = on(CFM_ITALIC);
  font.lfUnderline = on(CFM_UNDERLINE);
  font.lfStrikeOut = on(CFM_STRIKEOUT);
  chosen.Shown = font;
  chosen.ShownColor = has(CFM_COLOR) ? format.crTextColor : RGB(0, 0, 0);
  chosen.Request = {.lStructSize = sizeof(CHOOSEFONTW),
                    .hwndOwner = host,
                    .lpLogFont = &chosen.Font,
                    .Flags = flags | CF_ENABLEHOOK,
                    .rgbColors = chosen.ShownColor,
                    .lCustData = reinterpret_cast<LPARAM>(&chosen.Shown),
                    .lpfnHook = AnnNoteShownFontHook};
}

// Only what the user changed from what the dialog showed: a face, size or effect left as shown stays as each
// part has it, also where the dialog could show it only roughly (a size in whole points, a face it doesn't
// list, a mixed effect as off).
void ApplyFont(HWND child, const ChosenFont& chosen) {
  const LOGFONTW& font = chosen.Font;
  const LOGFONTW& shown = chosen.Shown;
  const CHOOSEFONTW& request = chosen.Request;
  const auto bold = [](const LOGFONTW& of) { return of.lfWeight >= kLightestBoldWeight; };
  if (!(request.Flags & CF_NOFACESEL) && font.lfFaceName[0] &&
      std::wstring_view(font.lfFaceName) != shown.lfFaceName)
    AnnRichEditSetFaceName(child, font.lfFaceName);
  if (!(request.Flags & CF_NOSIZESEL) && request.iPointSize > 0 && font.lfHeight != shown.lfHeight)
    AnnRichEditSetFontSize(child, request.iPointSize / 10);
  if (font.lfItalic != shown.lfItalic) AnnRichEditSetEffect(child, CFE_ITALIC, font.lfItalic);
  if (font.lfUnderline != shown.lfUnderline) AnnRichEditSetEffect(child, CFE_UNDERLINE, font.lfUnderline);
  if (bold(font) != bold(shown)) AnnRichEditSetEffect(child, CFE_BOLD, bold(font));
  if (font.lfStrikeOut != shown.lfStrikeOut) AnnRichEditSetEffect(child, CFE_STRIKEOUT, font.lfStrikeOut);
  if (request.rgbColors != chosen.ShownColor) AnnRichEditSetTextColor(child, request.rgbColors);
}

// The tool bar finds a face by the beginning of its name, which could show a longer one that begins alike;
// the dialog has named this one exactly.
void ShowExactFace(HWND combo, const wchar_t* face) {
  const LRESULT index =
      SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace

void AnnRtfCmdOpen(HWND menuWindow) {
  const RtfEditContext context = AnnRtfGetEditContext(menuWindow);
  if (!context.Object || !IsWindow(context.Child)) return;
  const std::optional<std::wstring> name =
      ChooseFileToOpen(HostOf(menuWindow), L"", FileFilter(*context.Automation), context.State->OpenFileName);
  const RtfEditContext after = AnnRtfGetEditContext(menuWindow);
  if (!name || !after.Object || !IsWindow(after.Child)) return;
  after.State->OpenFileName = *name;
  OpenInto(after.Child, *name);
}

void AnnRtfCmdSaveAs(HWND menuWindow) {
  const RtfEditContext context = AnnRtfGetEditContext(menuWindow);
  if (!context.Object || !IsWindow(context.Child)) return;
  const std::wstring suggestion = context.State->SaveFileName;
  const std::optional<std::wstring> name =
      ChooseFileToSave(HostOf(menuWindow), L"", FileFilter(*context.Automation), suggestion, true,
                       AnnAutoText(context.Automation, ANN_TEXT_RICH_FILE_EXTENSION));
  const RtfEditContext after = AnnRtfGetEditContext(menuWindow);
  if (!name || !after.Object || !IsWindow(after.Child)) return;
  after.State->SaveFileName = *name;
  // Written aside and then put in place, so that a failure leaves the old file whole.
  const std::optional<std::string> rtf = AnnRichEditStreamOut(after.Child, kStreamRtf);
  if (rtf) (void)WriteWholeFile(name->c_str(), {reinterpret_cast<const uint8_t*>(rtf->data()), rtf->size()});
}

void AnnRtfCmdPrint(HWND menuWindow) {
  const RtfEditContext context = AnnRtfGetEditContext(menuWindow);
  if (!context.Object || !IsWindow(context.Child)) return;
  PRINTDLGW request{
      .lStructSize = sizeof request,
      .hwndOwner = menuWindow,
      .Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NONETWORKBUTTON};
  BOOL confirmed = FALSE;
  {
    const HostCall call;
    confirmed = PrintDlgW(&request);
  }
  if (request.hDevMode) GlobalFree(request.hDevMode);
  if (request.hDevNames) GlobalFree(request.hDevNames);
  const MemoryDC printer{request.hDC};  // A printer's context is deleted as a memory context is.
  const RtfEditContext after = AnnRtfGetEditContext(menuWindow);
  if (!confirmed || !printer || !after.Object || !IsWindow(after.Child)) return;
  AnnPrintRichEdit(printer.get(), after.Child);
}

void AnnRtfCmdFont(HWND menuWindow) {
  const RtfEditContext context = AnnRtfGetEditContext(menuWindow);
  if (!context.Object || !IsWindow(context.Child)) return;
  ChosenFont chosen;
  FillFontRequest(HostOf(menuWindow), menuWindow, context.Child, chosen);
  BOOL confirmed = FALSE;
  {
    const HostCall call;
    confirmed = ChooseFontW(&chosen.Request);
  }
  const RtfEditContext after = AnnRtfGetEditContext(menuWindow);
  if (!confirmed || !after.Object || !IsWindow(after.Child)) return;
  ApplyFont(after.Child, chosen);
  AnnRtfSyncToolbar(after.Child, *after.State);
  if (!(chosen.Request.Flags & CF_NOFACESEL) && chosen.Font.lfFaceName[0])
    ShowExactFace(after.State->FaceCombo, chosen.Font.lfFaceName);
}

}  // namespace zkann
