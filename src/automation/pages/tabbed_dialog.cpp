// One dialog with a tab for each page that the context menu offered; OK applies them all.
#include "automation/pages/tabbed_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "automation/pages/pages.h"
#include "model/events.h"
#include "page_dialog_ids.h"
#include "ui/dialog_layout.h"

namespace zkann {
namespace {

// Hosts several property pages as children of one dialog, with a tab for each. OnInit inserts the
// tabs, creates the page windows, sizes everything to the largest and then shows the page of the
// chosen command. The position in tabs_ is also the index in the tab control, which ties
// selection, display and applying together. The buttons act by sending the pages their own Apply
// command, and the pages report back through Refused() and the state of their own Apply button.
constexpr int kButtons[]{IDOK, IDCANCEL, IDC_APPLY};

// Owns the page; Command is the menu command that produced it and decides which tab opens first.
struct Tab {
  int Command;
  std::unique_ptr<PropertyPage> Page;
};

class TabbedDialog final : public Dialog {
 public:
  TabbedDialog(AnnObjectRecord& automation, std::wstring caption, std::vector<Tab> tabs, int command)
      : Dialog(&automation),
        automation_{automation},
        caption_{std::move(caption)},
        tabs_{std::move(tabs)},
        command_{command} {}

 private:
  void OnInit() override {
    // The page windows must exist before FitPages() can measure them. A failure ends the dialog
    // with IDABORT.
    if (!InsertTabs() || !CreatePages()) return End(IDABORT);
    FitPages();
    // Setting the selection by message sends no TCN_SELCHANGE, so ShowSelectedPage() has to be
    // called separately.
    SendTabs(TCM_SETCURSEL, InitialTab());
    SetText(kCaption, AnnStripAmpersands(caption_));
    ShowSelectedPage();
    // Comes last because ShowSelectedPage() gives this button the state of the page's own.
    EnableWindow(Item(IDC_APPLY), FALSE);
  }

  LRESULT SendTabs(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return Send(IDC_TABS, message, wParam, lParam);
  }

  bool InsertTabs() const {
    for (size_t i = 0; i < tabs_.size(); ++i) {
      // Kept in a local because the control reads the caption through a pointer while the message
      // is handled.
      std::wstring text = AnnAutoText(&automation_, tabs_[i].Page->Caption());
      TCITEMW item{.mask = TCIF_TEXT, .pszText = text.data()};
      if (SendTabs(TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item)) < 0) return false;
    }
    return true;
  }

  // Each page goes right after the tab control, so that the keyboard reaches it before the buttons.
  bool CreatePages() const {
    for (const Tab& tab : tabs_) {
      const HWND page = tab.Page->CreateTab(Window());
      if (!page) return false;
      // A later page lands in front of earlier ones, which does not matter to the keyboard as only
      // the selected page is visible.
      SetWindowPos(page, Item(IDC_TABS), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return true;
  }

  int InitialTab() const {
    // The first tab opens when the command has no page among the tabs.
    int initial = 0;
    for (size_t i = 0; i < tabs_.size(); ++i) {
      if (tabs_[i].Command == command_) initial = static_cast<int>(i);
    }
    return initial;
  }

  RECT PageArea() const {
    RECT area{};
    GetClientRect(Item(IDC_TABS), &area);
    // With FALSE the message turns the control's rectangle into the area left for a page, in the
    // tab control's coordinates.
    SendTabs(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
  }

  // The dialog grows with the largest page, keeping its buttons at the bottom right.
  void FitPages() const {
    SIZE largest{};
    for (const Tab& tab : tabs_) {
      RECT client{};
      GetClientRect(tab.Page->Window(), &client);
      largest.cx = std::max(largest.cx, client.right);
      largest.cy = std::max(largest.cy, client.bottom);
    }
    RECT area = PageArea();
    // Grows but does not shrink. A largest page of 300 by 200 in an area of 280 by 210 gives dx 20
    // and dy 0.
    const int dx = std::max(0L, largest.cx - (area.right - area.left));
    const int dy = std::max(0L, largest.cy - (area.bottom - area.top));
    if (dx || dy) {
      AnnGrowDlgItem(Window(), 0, dx, dy);
      AnnGrowDlgItem(Window(), IDC_TABS, dx, dy);
      for (const int id : kButtons) AnnShiftDlgItem(Window(), id, dx, dy);
      area = PageArea();
    }
    // The pages are children of the dialog, not of the tab control, so the area must be converted
    // before they are placed.
    MapWindowPoints(Item(IDC_TABS), Window(), reinterpret_cast<POINT*>(&area), 2);
    for (const Tab& tab : tabs_) {
      SetWindowPos(tab.Page->Window(), nullptr, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }

  int Selected() const { return static_cast<int>(SendTabs(TCM_GETCURSEL)); }

  // Nothing is selected when the control answers -1, and callers must expect null.
  PropertyPage* Shown() const {
    const int selected = Selected();
    return selected >= 0 && selected < static_cast<int>(tabs_.size()) ? tabs_[selected].Page.get() : nullptr;
  }

  void ShowSelectedPage() const {
    PropertyPage* shown = Shown();
    if (!shown) return;
    for (const Tab& tab : tabs_) {
      const bool isShown = tab.Page.get() == shown;
      tab.Page->SetShown(isShown);
      if (!isShown) ShowWindow(tab.Page->Window(), SW_HIDE);
    }
    ShowWindow(shown->Window(), SW_SHOW);
    // Apply mirrors the button of the page on view, so changing tabs also changes whether it is
    // enabled.
    EnableWindow(Item(IDC_APPLY), IsWindowEnabled(GetDlgItem(shown->Window(), IDC_APPLY)));
    AnnCopyDialogButtons(Window(), shown->Window());
  }

  void Select(size_t index) const {
    SendTabs(TCM_SETCURSEL, index);
    ShowSelectedPage();
  }

  // Pages before a refusing one keep what they applied.
  void ApplyAll() const {
    for (size_t i = 0; i < tabs_.size(); ++i) {
      PropertyPage& page = *tabs_[i].Page;
      // SendMessageW returns only after the page has handled the command, so Refused() is already
      // up to date below.
      SendMessageW(page.Window(), WM_COMMAND, IDC_APPLY, 0);
      // Applying can end the automation; the remaining pages are then left alone.
      if (!automation_.IsAlive()) return End(IDCANCEL);
      if (page.Refused()) {
        // Brings the refusing page to the front and keeps the dialog open for a correction.
        if (static_cast<int>(i) != Selected()) Select(i);
        return;
      }
    }
    End(IDOK);
  }

  void ApplyShown() const {
    PropertyPage* shown = Shown();
    if (!shown) return;
    SendMessageW(shown->Window(), WM_COMMAND, IDC_APPLY, 0);
    if (automation_.IsAlive()) AnnNotifyChanged(automation_);
  }

  void OnCommand(int id, int) override {
    switch (id) {
      case IDOK: return ApplyAll();
      case IDCANCEL: return End(IDCANCEL);
      case IDC_APPLY: return ApplyShown();
      default: return;
    }
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE) {
      ShowSelectedPage();
      return TRUE;
    }
    // wParam names the tab template of the page concerned; a refresh for a page that has no tab is
    // dropped.
    if (message == kPageRefresh) {
      const auto found = std::ranges::find_if(
          tabs_, [&](const Tab& tab) { return tab.Page->TabTemplate() == static_cast<int>(wParam); });
      if (found != tabs_.end()) SendMessageW(found->Page->Window(), kPageRefresh, wParam, lParam);
      return TRUE;
    }
    return FALSE;
  }

  AnnObjectRecord& automation_;
  std::wstring caption_;
  std::vector<Tab> tabs_;
  int command_;
};

}  // namespace

INT_PTR AnnShowTabDialog(AnnObjectRecord& automation, HWND owner, int command, const PropertiesMenu& menu) {
  std::vector<Tab> tabs;
  for (const int offered : menu.Commands) {
    // A command for which no page is made gets no tab; if that leaves none, the error is returned
    // without opening a dialog.
    if (std::unique_ptr<PropertyPage> page = AnnMakePropertyPage(automation, offered)) {
      tabs.push_back({offered, std::move(page)});
    }
  }
  if (tabs.empty()) return ANN_ERR_INVALID_PARAMETER;
  TabbedDialog dialog{automation, menu.Caption, std::move(tabs), command};
  return dialog.RunModal(owner, IDD_TABBED);
}

}  // namespace zkann
