// What every property page does: show the target's values, track edits, check every entry before anything
// is written, take an undo snapshot, write to the target, and end as a dialog or as a tab.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "automation/target.h"
#include "model/type_set.h"
#include "platform/kernel/private_messages.h"
#include "ui/dialog.h"

namespace zkann {

// The ruler's and the protractor's pages keep no more of an abbreviation than this.
inline constexpr size_t kLongestAbbreviation = 31;

struct PageTemplates {
  int Alone;
  int Tab;
};

class PropertyPage : public Dialog {
 public:
  virtual ~PropertyPage() = default;

  // Answers 1 after OK, 2 after Cancel.
  INT_PTR RunAlone(HWND owner) { return RunModal(owner, templates_.Alone); }
  HWND CreateTab(HWND tabbedDialog) { return CreateChild(tabbedDialog, templates_.Tab); }

  int TabTemplate() const { return templates_.Tab; }
  AnnTextId Caption() const { return caption_; }
  using Dialog::Window;
  // Whether the last OK or Apply turned an entry down, which is then focused.
  bool Refused() const { return refused_; }
  // The tab that the tabbed dialog shows; the page writes its values even when none was edited.
  void SetShown(bool shown) { shown_ = shown; }

 protected:
  PropertyPage(AnnObjectRecord& automation, PageTemplates templates, AnnTextId caption)
      : Dialog(&automation), automation_{automation}, templates_{templates}, caption_{caption} {}

  // The caption's and each control's text; the combo boxes' items are the page's to add.
  virtual std::span<const ControlText> Texts() const = 0;
  // Once, before the values are first shown: what the page does to its own controls.
  virtual void PrepareControls() {}
  virtual void ShowValues(AnnObjectRecord& current) = 0;
  // Reads every entry into the page, or refuses one (Refuse) and answers false.
  virtual bool ReadEntries() = 0;
  // After the snapshot. The current object may be gone: write through Both or look it up again.
  virtual void WriteValues() = 0;

  // A control's notification, before it is counted.
  virtual void OnControl(int, int) {}
  virtual bool IsEdit(int id, int code) const;
  virtual bool ShouldWrite() const;
  // After an Apply that wrote, while the page stays open.
  virtual void Applied() {}
  virtual void OnRefresh() {}
  virtual void OnClose() {}
  virtual INT_PTR OnPageMessage(UINT, WPARAM, LPARAM) { return FALSE; }

  AnnObjectRecord& Automation() const { return automation_; }
  // Null once it is gone.
  AnnObjectRecord* Current() const;
  bool IsAutomationCurrent() const;
  bool IsTab() const { return !IsModal(); }
  size_t SelectedCount() const;
  // Whether a selected object other than an automation, at any depth, is of the types.
  bool IsAnySelected(TypeSet types) const;

  void MarkEdited();
  void SetApplyEnabled(bool enabled) const;
  bool IsEdited() const { return IsWindowEnabled(Item(IDC_APPLY_BUTTON)); }
  // Beeps and focuses the entry; answers false, for ReadEntries to pass on.
  bool Refuse(int id, bool selectAll = true);
  // To the current object where its permission allows; then to the permitted selection, or to the
  // automation's defaults.
  template <typename Set>
  void Both(Set&& set) const;
  // Asks the tabbed dialog to show the tab's value again; nothing for a stand-alone page.
  void RefreshTab(int tabTemplate) const;

  // Items whose index is their value.
  void AddItems(int id, std::initializer_list<AnnTextId> rows) const;
  std::optional<uint32_t> SelectedIndex(int id) const;
  // A decimal number of at most 31 characters in the current numeric locale.
  std::optional<double> ReadDecimal(int id) const;
  std::optional<int32_t> ReadSigned(int id) const;

  // An owner-drawn button that shows a colour: answers whether the message drew one.
  static bool DrawSwatch(LPARAM drawItem, COLORREF color);
  // Lets the user change a swatch's colour; answers whether it changed.
  bool PickSwatch(int id, COLORREF& color);

  static constexpr int IDC_APPLY_BUTTON = 26100;

 private:
  void OnInit() final;
  void OnCommand(int id, int code) final;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
  void OkOrApply(bool ok);

  AnnObjectRecord& automation_;
  PageTemplates templates_;
  AnnTextId caption_;
  bool refused_ = false;
  bool shown_ = false;
};

template <typename Set>
void PropertyPage::Both(Set&& set) const {
  AnnApplyToTarget(automation_, set);
}

}  // namespace zkann
