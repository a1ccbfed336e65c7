// The base of the library's dialogs: the procedure, the automation's font and texts, and access to controls.
#include "ui/dialog.h"

#include <charconv>
#include <cmath>
#include <cwchar>

#include "model/ctl3d.h"
#include "model/object.h"
#include "platform/kernel/strings.h"
#include "ui/dialog_template.h"
#include "ui/work_area.h"

namespace zkann {
namespace {

// Runs dialogs from the library's templates and moves values between their controls and C++ types.
// RunModal and CreateChild make the font first, then create the dialog from a template fitted to
// it, or from the stored one when no fitted copy comes back. They pass `this` as the creation
// parameter; Procedure keeps it with the window and hands messages to Dispatch, which reaches the
// derived class through OnInit, OnCommand and OnMessage. The window refers to the object and its
// font, so a Dialog must outlive its window.
BOOL CALLBACK SetControlFont(HWND control, LPARAM font) {
  SendMessageW(control, WM_SETFONT, font, TRUE);
  return TRUE;
}

}  // namespace

INT_PTR Dialog::RunModal(HWND owner, int templateId) {
  const HostCall call;
  // Set before creation, because WM_INITDIALOG arrives inside the creating call, and Initialize
  // and End already depend on it.
  modal_ = true;
  MakeFont();
  const std::vector<DWORD> fitted = AnnFittedDialogTemplate(templateId, font_.get());
  if (!fitted.empty()) {
    return DialogBoxIndirectParamW(LibraryModule(), reinterpret_cast<LPCDLGTEMPLATEW>(fitted.data()), owner,
                                   Procedure, reinterpret_cast<LPARAM>(this));
  }
  return DialogBoxParamW(LibraryModule(), MAKEINTRESOURCEW(templateId), owner, Procedure,
                         reinterpret_cast<LPARAM>(this));
}

HWND Dialog::CreateChild(HWND parent, int templateId) {
  modal_ = false;
  MakeFont();
  const std::vector<DWORD> fitted = AnnFittedDialogTemplate(templateId, font_.get());
  if (!fitted.empty()) {
    return CreateDialogIndirectParamW(LibraryModule(), reinterpret_cast<LPCDLGTEMPLATEW>(fitted.data()),
                                      parent, Procedure, reinterpret_cast<LPARAM>(this));
  }
  return CreateDialogParamW(LibraryModule(), MAKEINTRESOURCEW(templateId), parent, Procedure,
                            reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no pointer yet and get the
  // default handling below.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (!dialog) return FALSE;
  dialog->window_ = window;
  return EnterLibrary(FALSE, [&] { return dialog->Dispatch(message, wParam, lParam); });
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Initialize(); return TRUE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return OnMessage(message, wParam, lParam);
  }
}

void Dialog::Initialize() {
  LibraryCtl3d().SubclassDialog(window_);
  ApplyFont();
  // The font is already applied, so OnInit can measure controls as they will appear. EndDialog
  // only marks the dialog as ending, so the window is still valid afterwards; for a child, End
  // does nothing.
  if (Failed(Guarded([&] { OnInit(); }))) End(IDCANCEL);
  // A dialog may have grown from its top-left corner, or with its font.
  if (modal_) AnnKeepInWorkArea(window_);
}

void Dialog::MakeFont() {
  // A font from an earlier run is reused.
  if (!automation_ || font_) return;
  LOGFONTW description{.lfHeight = static_cast<LONG>(automation_->Automation().DialogFontSize),
                       .lfWeight = FW_NORMAL,
                       .lfCharSet = DEFAULT_CHARSET};
  lstrcpynW(description.lfFaceName, AnnAutoText(automation_, ANN_TEXT_DIALOG_FONT), LF_FACESIZE);
  font_.reset(CreateFontIndirectW(&description));
}

void Dialog::ApplyFont() const {
  if (font_) EnumChildWindows(window_, SetControlFont, reinterpret_cast<LPARAM>(font_.get()));
}

void Dialog::Enable(int id, bool enabled) const {
  // The focus must move while the control is still enabled: a disabled control that kept it would
  // leave the keyboard without effect in the dialog.
  if (!enabled && GetFocus() == Item(id)) SendMessageW(window_, WM_NEXTDLGCTL, 0, FALSE);
  EnableWindow(Item(id), enabled);
}

std::wstring Dialog::Text(int id) const {
  // The reported length may exceed the real one, so the text is cut to the count actually copied.
  std::wstring text(GetWindowTextLengthW(Item(id)), L'\0');
  text.resize(GetWindowTextW(Item(id), text.data(), static_cast<int>(text.size()) + 1));
  return text;
}

void Dialog::SetTexts(std::span<const ControlText> texts) const {
  for (const ControlText& row : texts) SetWindowTextW(Item(row.Id), AnnAutoText(automation_, row.Text));
}

std::optional<double> Dialog::Number(int id) const {
  constexpr char kBlanks[] = " \t";
  const std::string text = ToUtf8(Text(id));
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return std::nullopt;
  const char* end = text.data() + text.find_last_not_of(kBlanks) + 1;
  double value = 0;
  // from_chars ignores the locale and knows no leading plus, so one is skipped: " +1.5 " gives
  // 1.5. "1 2" is refused because parsing stops before the end, and "-0" because of its sign bit.
  const auto [stop, error] = std::from_chars(text.data() + first + (text[first] == '+'), end, value);
  if (error != std::errc{} || stop != end || !std::isfinite(value) || std::signbit(value))
    return std::nullopt;
  return value;
}

std::optional<double> Dialog::LocalDecimal(int id, int longest) const {
  std::wstring text(static_cast<size_t>(longest) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(Item(id), text.data(), longest + 1)));
  // wcstod would read "0x10" as 16. Unlike Number, this accepts negative values.
  if (text.find_first_of(L"xX") != text.npos) return std::nullopt;
  wchar_t* stop = nullptr;
  const double value = std::wcstod(text.c_str(), &stop);
  if (stop == text.c_str() || *stop != L'\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<uint32_t> Dialog::Unsigned(int id) const {
  BOOL valid = FALSE;
  const uint32_t value = GetDlgItemInt(window_, id, &valid, FALSE);
  return valid ? std::optional{value} : std::nullopt;
}

void Dialog::SetNumber(int id, double value) const {
  constexpr int kDigits = 6;
  char text[32];
  char* end = std::to_chars(text, std::end(text), value, std::chars_format::general, kDigits).ptr;
  SetText(id, {text, end});
}

void Dialog::Keep(int id, double value) {
  // One entry per control, since Untouched looks no further than the first match.
  std::erase_if(kept_, [&](const KeptEntry& entry) { return entry.Id == id; });
  // Records what the control shows now, so the text must be set first. If 72.123456 is shown as
  // "72.1235", Untouched gives back 72.123456 until that text differs.
  kept_.push_back({id, Text(id), value});
}

std::optional<double> Dialog::Untouched(int id) const {
  for (const KeptEntry& entry : kept_) {
    if (entry.Id == id) return Text(id) == entry.Shown ? std::optional(entry.Value) : std::nullopt;
  }
  return std::nullopt;
}

void Dialog::AddEntry(int id, const std::wstring& text, int value) const {
  const LRESULT index = Send(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // A sorted list may insert anywhere, so the value goes to the index returned; negative results
  // are errors.
  if (index >= 0) Send(id, CB_SETITEMDATA, index, value);
}

void Dialog::SelectEntry(int id, int value) const {
  // Searches from the last entry, so the last of equal values wins. Without a match the index ends
  // at -1, which clears the selection.
  LRESULT index = Send(id, CB_GETCOUNT) - 1;
  while (index >= 0 && static_cast<int>(Send(id, CB_GETITEMDATA, index)) != value) --index;
  Send(id, CB_SETCURSEL, index);
}

std::optional<int> Dialog::SelectedEntry(int id) const {
  const LRESULT index = Send(id, CB_GETCURSEL);
  if (index == CB_ERR) return std::nullopt;
  return static_cast<int>(Send(id, CB_GETITEMDATA, index));
}

HICON LoadSmallIcon(int id) {
  constexpr int kSmallIcon = 16;
  return static_cast<HICON>(
      LoadImageW(LibraryModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, kSmallIcon, kSmallIcon, LR_SHARED));
}

}  // namespace zkann
