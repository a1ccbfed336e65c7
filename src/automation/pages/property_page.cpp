// What every property page does: show the target's values, track edits, check every entry before anything
// is written, take an undo snapshot, write to the target, and end as a dialog or as a tab.
#include "automation/pages/property_page.h"

#include <cmath>

#include "automation/pages/choosers.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "model/walk.h"

namespace zkann {

AnnObjectRecord* PropertyPage::Current() const { return AnnCurrentObject(automation_); }

bool PropertyPage::IsAutomationCurrent() const { return AnnIsAutomationCurrent(automation_); }

size_t PropertyPage::SelectedCount() const {
  const AnnObjectRecord* container = AnnContainerOf(automation_);
  return container ? container->SelectedCount() : 0;
}

bool PropertyPage::IsAnySelected(TypeSet types) const {
  AnnObjectRecord* container = AnnContainerOf(automation_);
  return container && AnnFindObject(*container, Walk{kSelectionFlags}, [&](const AnnObjectRecord& object) {
           return object.Type != ANNOBJECT_AUTOMATION && types.Has(object.Type);
         });
}

void PropertyPage::OnInit() {
  SetTexts(Texts());
  PrepareControls();
  if (AnnObjectRecord* current = Current()) ShowValues(*current);
  SetApplyEnabled(false);
  // Some templates hide Apply, since as a tab the tabbed dialog's own stands for it.
  if (IsModal()) {
    ShowWindow(Item(IDC_APPLY_BUTTON), SW_SHOW);
    ShowWindow(Window(), SW_SHOW);
  }
}

bool PropertyPage::IsEdit(int, int code) const { return code == EN_CHANGE || code == CBN_SELCHANGE; }

// With nothing or several objects selected, the tab in view stands for the selection as it is shown.
bool PropertyPage::ShouldWrite() const { return IsEdited() || (IsAutomationCurrent() && IsTab() && shown_); }

void PropertyPage::OnCommand(int id, int code) {
  switch (id) {
    case IDCANCEL: return End(IDCANCEL);
    case IDOK: return OkOrApply(true);
    case IDC_APPLY_BUTTON: return OkOrApply(false);
    default:
      OnControl(id, code);
      if (IsEdit(id, code)) MarkEdited();
      return;
  }
}

INT_PTR PropertyPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPageRefresh) return OnRefresh(), FALSE;
  if (message == WM_DESTROY) OnClose();
  return OnPageMessage(message, wParam, lParam);
}

void PropertyPage::OkOrApply(bool ok) {
  refused_ = false;
  if (!ShouldWrite()) return End(IDOK);
  if (!ReadEntries()) {
    refused_ = true;
    return;
  }
  Ignore(AnnPushUndo(automation_), kUndoStepOptional);
  WriteValues();
  if (ok && IsModal()) return End(IDOK);
  SetApplyEnabled(false);
  Applied();
}

void PropertyPage::MarkEdited() { SetApplyEnabled(true); }

void PropertyPage::SetApplyEnabled(bool enabled) const {
  EnableWindow(Item(IDC_APPLY_BUTTON), enabled);
  if (IsTab()) EnableWindow(GetDlgItem(GetParent(Window()), IDC_APPLY_BUTTON), enabled);
}

bool PropertyPage::Refuse(int id, bool selectAll) {
  MessageBeep(0);
  if (selectAll) Send(id, EM_SETSEL, 0, -1);
  SetFocus(Item(id));
  refused_ = true;
  return false;
}

void PropertyPage::RefreshTab(int tabTemplate) const {
  if (IsTab()) SendMessageW(GetParent(Window()), kPageRefresh, tabTemplate, 0);
}

void PropertyPage::AddItems(int id, std::initializer_list<AnnTextId> rows) const {
  for (AnnTextId row : rows)
    Send(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AnnAutoText(&automation_, row)));
}

std::optional<uint32_t> PropertyPage::SelectedIndex(int id) const {
  const LRESULT index = Send(id, CB_GETCURSEL);
  return index < 0 ? std::nullopt : std::optional<uint32_t>(static_cast<uint32_t>(index));
}

std::optional<double> PropertyPage::ReadDecimal(int id) const {
  constexpr int kLongest = 31;
  return LocalDecimal(id, kLongest);
}

bool PropertyPage::DrawSwatch(LPARAM drawItem, COLORREF color) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(drawItem);
  const Brush brush{CreateSolidBrush(color)};
  FillRect(item.hDC, &item.rcItem, brush.get());
  FrameRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOWTEXT));
  if (item.itemState & ODS_FOCUS) {
    RECT inside = item.rcItem;
    InflateRect(&inside, -2, -2);
    DrawFocusRect(item.hDC, &inside);
  }
  return true;
}

bool PropertyPage::PickSwatch(int id, COLORREF& color) {
  const COLORREF chosen = AnnPickColor(Window(), automation_, color);
  if (chosen == color || !automation_.IsAlive()) return false;
  color = chosen;
  InvalidateRect(Item(id), nullptr, TRUE);
  MarkEdited();
  return true;
}

std::optional<int32_t> PropertyPage::ReadSigned(int id) const {
  BOOL valid = FALSE;
  const int32_t value = static_cast<int32_t>(GetDlgItemInt(Window(), id, &valid, TRUE));
  return valid ? std::optional{value} : std::nullopt;
}

}  // namespace zkann
