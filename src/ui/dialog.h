// The base of the library's dialogs: the procedure, the automation's font and texts, and access to controls.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/object_fwd.h"
#include "model/texts.h"
#include "platform/kernel/gdi.h"

namespace zkann {

struct ControlText {
  int Id;
  AnnTextId Text;
};

// As a control's identifier: the dialog itself.
inline constexpr int kCaption = 0;

class Dialog : Pinned {
 public:
  // Answers what End was given; 0 or less when the dialog could not be shown. Any object may be gone
  // afterwards, since the host's windows get their messages meanwhile.
  INT_PTR RunModal(HWND owner, int templateId);
  // A hidden child of the parent, which keeps running in the parent's loop; null when it could not be made.
  HWND CreateChild(HWND parent, int templateId);

 protected:
  // Without an automation the dialog has the library's texts and its template's font.
  explicit Dialog(AnnObjectRecord* automation) : automation_{automation} {}
  ~Dialog() = default;

  // A dialog whose OnInit throws ends with IDCANCEL.
  virtual void OnInit() = 0;
  virtual void OnCommand(int id, int code) = 0;
  // Answers as a dialog procedure does.
  virtual INT_PTR OnMessage(UINT, WPARAM, LPARAM) { return FALSE; }

  HWND Window() const { return window_; }
  AnnObjectRecord* Automation() const { return automation_; }
  // Only a modal dialog ends; a child lives as long as its parent.
  void End(INT_PTR result) const {
    if (modal_) EndDialog(window_, result);
  }
  bool IsModal() const { return modal_; }

  HWND Item(int id) const { return id == kCaption ? window_ : GetDlgItem(window_, id); }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(Item(id), message, wParam, lParam);
  }
  // A control that is disabled passes the focus on.
  void Enable(int id, bool enabled) const;
  bool IsChecked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }
  void Check(int id, bool checked) const {
    CheckDlgButton(window_, id, checked ? BST_CHECKED : BST_UNCHECKED);
  }

  std::wstring Text(int id) const;
  void SetText(int id, const std::wstring& text) const { SetWindowTextW(Item(id), text.c_str()); }
  void SetTexts(std::span<const ControlText> texts) const;

  // Nothing unless the control holds one number that is not negative.
  std::optional<double> Number(int id) const;
  std::optional<uint32_t> Unsigned(int id) const;
  // A decimal number in the current numeric locale, in which the pages also show theirs: at most `longest`
  // characters, blanks before it and nothing after it; hexadecimal and non-finite numbers are refused.
  std::optional<double> LocalDecimal(int id, int longest) const;
  // With up to six significant digits.
  void SetNumber(int id, double value) const;
  void SetUnsigned(int id, uint32_t value) const { SetDlgItemInt(window_, id, value, FALSE); }
  void SetSigned(int id, int32_t value) const { SetDlgItemInt(window_, id, value, TRUE); }
  // Remembers the value that an entry's text stands for and may only approximate (rounded, in other units).
  // While the entry still holds that text, Untouched answers the value itself: what the user left alone comes
  // back as it was, and is not held to the limits of what a user may type.
  void Keep(int id, double value);
  std::optional<double> Untouched(int id) const;

  // For drop-down lists whose entries each stand for a value.
  void AddEntry(int id, const std::wstring& text, int value) const;
  void SelectEntry(int id, int value) const;
  std::optional<int> SelectedEntry(int id) const;

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void Initialize();
  // Before the dialog is made, so that its units can grow with the font.
  void MakeFont();
  void ApplyFont() const;

  struct KeptEntry {
    int Id;
    std::wstring Shown;
    double Value;
  };

  AnnObjectRecord* automation_;
  HWND window_ = nullptr;
  bool modal_ = false;
  Font font_;
  std::vector<KeptEntry> kept_;
};

// One of the library's icons at the small size that buttons and lights show; the system shares and keeps it.
HICON LoadSmallIcon(int id);

class WaitCursor : Pinned {
 public:
  explicit WaitCursor(HCURSOR cursor = LoadCursorW(nullptr, IDC_WAIT)) : previous_{SetCursor(cursor)} {}
  ~WaitCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

}  // namespace zkann
