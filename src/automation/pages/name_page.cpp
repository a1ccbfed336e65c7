// The name label that an object can show: its text, offset, restriction, font and colours.
#include <commdlg.h>

#include <cmath>

#include "automation/pages/choosers.h"
#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/option_records.h"
#include "model/lifetime.h"
#include "page_dialog_ids.h"
#include "ui/font_dialog.h"

namespace zkann {
namespace {

constexpr int kLongestOffset = 8;
constexpr uint32_t kAllNameOptions = 0x3FFF;
constexpr double kPointsPerInch = 72;

// Controls of the system's font dialog.
constexpr int kFontScriptLabel = 1094;
constexpr int kFontScripts = 1140;
constexpr int kFontColors = 1139;

// The sample shows the font at the screen's size.
LOGFONTW DescribeFont(const AnnFontRecord& record, LONG height) {
  LOGFONTW font{.lfHeight = height,
                .lfWeight = record.Bold ? FW_BOLD : FW_NORMAL,
                .lfItalic = static_cast<BYTE>(record.Italic != 0),
                .lfUnderline = static_cast<BYTE>(record.Underline != 0),
                .lfStrikeOut = static_cast<BYTE>(record.StrikeThrough != 0),
                .lfCharSet = DEFAULT_CHARSET};
  lstrcpynW(font.lfFaceName, record.Face, LF_FACESIZE);
  return font;
}

// The font dialog lists only its own colours; the name's, when it is another, joins them.
UINT_PTR CALLBACK FontHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  AnnNoteShownFont(dialog, *reinterpret_cast<const CHOOSEFONTW*>(lParam));
  ShowWindow(GetDlgItem(dialog, kFontScriptLabel), SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kFontScripts), SW_HIDE);
  const COLORREF color = reinterpret_cast<const CHOOSEFONTW*>(lParam)->rgbColors;
  const HWND colors = GetDlgItem(dialog, kFontColors);
  const LRESULT count = SendMessageW(colors, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (static_cast<COLORREF>(SendMessageW(colors, CB_GETITEMDATA, i, 0)) == color) return FALSE;
  }
  const LRESULT added = SendMessageW(colors, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Custom Color"));
  if (added >= 0) {
    SendMessageW(colors, CB_SETITEMDATA, added, color);
    SendMessageW(colors, CB_SETCURSEL, added, 0);
  }
  return FALSE;
}

class NamePage final : public PropertyPage {
 public:
  explicit NamePage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_NAME, IDD_NAME_TAB}, ANN_TEXT_NAME_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_NAME_TITLE},
                                        {IDC_NAME_SHOW, ANN_TEXT_NAME_SHOW_NAME},
                                        {IDC_NAME_LOCATION, ANN_TEXT_NAME_LOCATION},
                                        {IDC_NAME_OFFSET_LABEL, ANN_TEXT_NAME_NAME_OFFSET},
                                        {IDC_NAME_X_LABEL, ANN_TEXT_NAME_X},
                                        {IDC_NAME_Y_LABEL, ANN_TEXT_NAME_Y},
                                        {IDC_NAME_RESTRICT, ANN_TEXT_NAME_NAME_RESTRICT},
                                        {IDC_NAME_FONT, ANN_TEXT_NAME_FONT},
                                        {IDC_NAME_SAMPLE_GROUP, ANN_TEXT_NAME_SAMPLE},
                                        {IDC_NAME_COLORS, ANN_TEXT_NAME_COLORS},
                                        {IDC_NAME_FORE_LABEL, ANN_TEXT_NAME_FOREGROUND_COLOR},
                                        {IDC_NAME_BACK_LABEL, ANN_TEXT_NAME_BACKGROUND_COLOR},
                                        {IDC_NAME_TRANSPARENT, ANN_TEXT_NAME_TRANSPARENT},
                                        {IDOK, ANN_TEXT_NAME_OK},
                                        {IDCANCEL, ANN_TEXT_NAME_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_NAME_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  void ShowValues(AnnObjectRecord& current) override {
    Send(IDC_NAME_TEXT, EM_LIMITTEXT, 0);
    Send(IDC_NAME_X, EM_LIMITTEXT, kLongestOffset);
    Send(IDC_NAME_Y, EM_LIMITTEXT, kLongestOffset);
    AnnNameOptions options{.Size = sizeof options, .Flags = kAllNameOptions & ~ANN_NAME_TEXT};
    AnnGetNameOptions(current, options);
    options_ = options;
    if (!IsAutomationCurrent()) SetText(IDC_NAME_TEXT, current.Name().NameText);
    ShowOffset(options.OffsetX, options.OffsetY);
    if (IsAutomationCurrent()) {
      const size_t selected = SelectedCount();
      if (selected != 1) Enable(IDC_NAME_TEXT, false);
      if (selected == 0) {
        for (const int id : {IDC_NAME_X_LABEL, IDC_NAME_X, IDC_NAME_Y_LABEL, IDC_NAME_Y}) Enable(id, false);
      }
    }
    Check(IDC_NAME_SHOW, options.ShowName);
    Check(IDC_NAME_RESTRICT, options.Restrict);
    Check(IDC_NAME_TRANSPARENT, options.BackTransparent);
    MakeSampleFont();
  }

  // In whole pixels, standing for the offset itself while they are not edited.
  void ShowOffset(double x, double y) {
    SetSigned(IDC_NAME_X, static_cast<int32_t>(std::trunc(x)));
    Keep(IDC_NAME_X, x);
    SetSigned(IDC_NAME_Y, static_cast<int32_t>(std::trunc(y)));
    Keep(IDC_NAME_Y, y);
  }

  std::optional<double> Offset(int id) const {
    if (const std::optional<double> kept = Untouched(id)) return kept;
    const std::optional<int32_t> typed = ReadSigned(id);
    return typed ? std::optional<double>(*typed) : std::nullopt;
  }

  void MakeSampleFont() {
    const AnnFontRecord& record = options_.Font;
    const LOGFONTW font = DescribeFont(record, -MulDiv(static_cast<int>(record.FontSize), AnnScreenDpiY(),
                                                       static_cast<int>(kPointsPerInch)));
    Font made{CreateFontIndirectW(&font)};
    if (!made) return;
    Send(IDC_NAME_SAMPLE, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    sampleFont_ = std::move(made);
  }

  bool ChooseNameFont() {
    AnnFontRecord& record = options_.Font;
    const double dpiY = Automation().Automation().EffectiveDpiY();
    const AnnFontChoice start{record.FontSize,           record.Bold != 0,      record.Italic != 0,
                              record.StrikeThrough != 0, record.Underline != 0, record.Face};
    LOGFONTW font = AnnFontDialogStart(start, dpiY);
    LOGFONTW shown = font;
    CHOOSEFONTW request{
        .lStructSize = sizeof request,
        .hwndOwner = Window(),
        .lpLogFont = &font,
        .Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SCALABLEONLY,
        .rgbColors = options_.ForeColor,
        .lCustData = reinterpret_cast<LPARAM>(&shown),
        .lpfnHook = FontHook,
        .hInstance = LibraryModule(),
        .nFontType = SCREEN_FONTTYPE};
    BOOL chosen = FALSE;
    {
      const HostCall call;
      chosen = ::ChooseFontW(&request);
    }
    if (!chosen || !Automation().IsAlive()) return false;
    const AnnFontChoice choice = AnnChosenFont(request, shown, start, dpiY);
    record.Bold = choice.Bold;
    record.Italic = choice.Italic;
    record.StrikeThrough = choice.StrikeThrough;
    record.Underline = choice.Underline;
    lstrcpynW(record.Face, choice.Face.c_str(), ANN_FACE_SIZE);
    record.FontSize = choice.Size;
    options_.ForeColor = request.rgbColors;
    return true;
  }

  void OnControl(int id, int code) override {
    switch (id) {
      case IDC_NAME_SHOW:
      case IDC_NAME_RESTRICT:
      case IDC_NAME_TRANSPARENT:
        if (code != BN_CLICKED) return;
        options_.BackTransparent = IsChecked(IDC_NAME_TRANSPARENT);
        MarkEdited();
        InvalidateRect(Item(IDC_NAME_SAMPLE), nullptr, TRUE);
        return;
      case IDC_NAME_FONT:
        if (!ChooseNameFont()) return;
        InvalidateRect(Item(IDC_NAME_FORE_COLOR), nullptr, TRUE);
        MarkEdited();
        MakeSampleFont();
        InvalidateRect(Item(IDC_NAME_SAMPLE), nullptr, TRUE);
        return;
      case IDC_NAME_FORE_COLOR:
      case IDC_NAME_BACK_COLOR:
        if (PickSwatch(id, id == IDC_NAME_FORE_COLOR ? options_.ForeColor : options_.BackColor)) {
          InvalidateRect(Item(IDC_NAME_SAMPLE), nullptr, TRUE);
        }
        return;
      default: return;
    }
  }

  bool IsEdit(int, int code) const override { return code == EN_CHANGE; }

  INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DRAWITEM && wParam == IDC_NAME_FORE_COLOR)
      return DrawSwatch(lParam, options_.ForeColor);
    if (message == WM_DRAWITEM && wParam == IDC_NAME_BACK_COLOR)
      return DrawSwatch(lParam, options_.BackColor);
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == Item(IDC_NAME_SAMPLE)) {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, options_.ForeColor);
      SetBkColor(dc, options_.BackColor);
      SetBkMode(dc, options_.BackTransparent ? TRANSPARENT : OPAQUE);
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }
    return FALSE;
  }

  bool ReadEntries() override {
    name_ = Text(IDC_NAME_TEXT);
    const std::optional<double> x = Offset(IDC_NAME_X);
    if (!x) return Refuse(IDC_NAME_X);
    const std::optional<double> y = Offset(IDC_NAME_Y);
    if (!y) return Refuse(IDC_NAME_Y);
    AnnNameOptions& options = options_;
    options.Flags = kAllNameOptions;
    if (IsAutomationCurrent() && SelectedCount() != 1) options.Flags &= ~ANN_NAME_TEXT;
    options.ShowName = IsChecked(IDC_NAME_SHOW);
    options.Restrict = IsChecked(IDC_NAME_RESTRICT);
    options.BackTransparent = IsChecked(IDC_NAME_TRANSPARENT);
    options.OffsetX = *x;
    options.OffsetY = *y;
    return true;
  }

  // The selection shares an offset; the defaults never take one.
  void WriteValues() override {
    AnnNameOptions options = options_;
    options.Text = name_.data();
    options.TextSize = static_cast<uint32_t>(name_.size() + 1);
    const AnnNameOptions withoutOffset = WithoutOffset(options);
    AnnObjectRecord* current = Current();
    if (!current) return;
    const bool automationCurrent = current == &Automation();
    Ignore(AnnSetNameOptions(*current, automationCurrent ? withoutOffset : options, ANN_FLAG_CHECK_MENU),
           kUnansweredEdit);
    if (automationCurrent) {
      if (AnnObjectRecord* container = AnnContainerOf(Automation())) {
        Ignore(AnnSetNameOptions(*container, options, kPermittedSelectionFlags), kUnansweredEdit);
      }
    } else if (Automation().IsAlive()) {
      Ignore(AnnSetNameOptions(Automation(), withoutOffset, 0), kUnansweredEdit);
    }
  }

  static AnnNameOptions WithoutOffset(AnnNameOptions options) {
    options.Flags &= ~ANN_NAME_OFFSET;
    return options;
  }

  void Applied() override {
    const AnnObjectRecord* current = Current();
    ShowOffset(current ? current->Name().NameOffset.x : 0, current ? current->Name().NameOffset.y : 0);
    // Showing the offsets that were stored counted as editing them.
    SetApplyEnabled(false);
  }

  AnnNameOptions options_{};
  std::wstring name_;
  Font sampleFont_;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeNamePage(AnnObjectRecord& automation) {
  return std::make_unique<NamePage>(automation);
}

}  // namespace zkann
