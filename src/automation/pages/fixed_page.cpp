// Whether objects are fixed to the window or attached to the image, and whether they keep their look.
#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/fixed_state.h"
#include "model/walk.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

class FixedPage final : public PropertyPage {
 public:
  explicit FixedPage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_FIXED, IDD_FIXED_TAB}, ANN_TEXT_FIXED_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_FIXED_TITLE},
                                        {IDC_FIXED_EXPLANATION, ANN_TEXT_FIXED_EXPLANATION},
                                        {IDC_FIXED_FIXED, ANN_TEXT_FIXED_FIXED},
                                        {IDC_FIXED_FIXED_HINT, ANN_TEXT_FIXED_FIXED_HINT},
                                        {IDC_FIXED_ADJUST, ANN_TEXT_FIXED_ADJUST},
                                        {IDC_FIXED_ADJUST_HINT, ANN_TEXT_FIXED_ADJUST_HINT},
                                        {IDOK, ANN_TEXT_FIXED_OK},
                                        {IDCANCEL, ANN_TEXT_FIXED_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_FIXED_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  // Mixed when the selection holds both kinds.
  UINT StateOfSelection(const AnnObjectRecord& current) const {
    AnnObjectRecord* container = AnnContainerOf(Automation());
    size_t fixed = 0;
    size_t total = 0;
    if (container) {
      Ignore(AnnForEachObject(*container, Walk{kSelectionFlags},
                              [&](AnnObjectRecord& object) {
                                ++total;
                                fixed += object.Fixed;
                                return ANN_SUCCESS;
                              }),
             kVisitorNeverFails);
    }
    if (total == 0) return current.Fixed ? BST_CHECKED : BST_UNCHECKED;
    if (fixed == 0) return BST_UNCHECKED;
    return fixed == total ? BST_CHECKED : BST_INDETERMINATE;
  }

  void ShowValues(AnnObjectRecord& current) override {
    baseline_ = StateOfSelection(current);
    CheckDlgButton(Window(), IDC_FIXED_FIXED, baseline_);
    Check(IDC_FIXED_ADJUST, true);
    EnableAdjust(false);
  }

  void EnableAdjust(bool enabled) const {
    Enable(IDC_FIXED_ADJUST, enabled);
    Enable(IDC_FIXED_ADJUST_HINT, enabled);
  }

  // The box never goes back to mixed, and only a state other than the one shown at first is an edit.
  void OnControl(int id, int) override {
    if (id != IDC_FIXED_FIXED) return;
    const UINT now = IsChecked(IDC_FIXED_FIXED) ? BST_UNCHECKED : BST_CHECKED;
    CheckDlgButton(Window(), IDC_FIXED_FIXED, now);
    EnableAdjust(now != baseline_);
    SetApplyEnabled(now != baseline_);
  }

  bool IsEdit(int, int) const override { return false; }

  bool ReadEntries() override {
    state_ = IsDlgButtonChecked(Window(), IDC_FIXED_FIXED);
    adjust_ = IsChecked(IDC_FIXED_ADJUST);
    return true;
  }

  // A mixed selection that the user left alone stays mixed.
  void WriteValues() override {
    if (state_ == BST_INDETERMINATE) return;
    const bool fixed = state_ == BST_CHECKED;
    AnnObjectRecord* current = Current();
    if (current && (!IsAutomationCurrent() || SelectedCount() < 2)) {
      Ignore(AnnSetFixed(*current, fixed, adjust_, ANN_FLAG_CHECK_MENU), kUnansweredEdit);
    }
    AnnObjectRecord* container = AnnContainerOf(Automation());
    if (IsAutomationCurrent() && container)
      Ignore(AnnSetFixed(*container, fixed, adjust_, kPermittedSelectionFlags), kUnansweredEdit);
  }

  void Applied() override {
    EnableAdjust(false);
    baseline_ = state_;
  }

  UINT baseline_ = BST_UNCHECKED;
  UINT state_ = BST_UNCHECKED;
  bool adjust_ = true;
};

}  // namespace

std::unique_ptr<PropertyPage> AnnMakeFixedPage(AnnObjectRecord& automation) {
  return std::make_unique<FixedPage>(automation);
}

}  // namespace zkann
