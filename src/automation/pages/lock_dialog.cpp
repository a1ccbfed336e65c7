// Asks for the key with which the lock command locks objects, or the unlock command unlocks them.
#include "automation/pages/lock_dialog.h"

#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/settings.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

constexpr int kLongestKey = 30;
constexpr wchar_t kMask = L'*';

class LockDialog final : public Dialog {
 public:
  LockDialog(AnnObjectRecord& automation, HWND window, bool lock)
      : Dialog(&automation), automation_{automation}, window_{window}, lock_{lock} {}

 private:
  static constexpr ControlText kLockTexts[]{{kCaption, ANN_TEXT_LOCK_TITLE},
                                            {IDC_PASSWORD_LABEL, ANN_TEXT_LOCK_PASSWORD},
                                            {IDOK, ANN_TEXT_LOCK_OK},
                                            {IDCANCEL, ANN_TEXT_LOCK_CANCEL}};
  static constexpr ControlText kUnlockTexts[]{{kCaption, ANN_TEXT_UNLOCK_TITLE},
                                              {IDC_PASSWORD_LABEL, ANN_TEXT_UNLOCK_PASSWORD},
                                              {IDOK, ANN_TEXT_UNLOCK_OK},
                                              {IDCANCEL, ANN_TEXT_UNLOCK_CANCEL}};

  void OnInit() override {
    Send(IDC_PASSWORD, EM_SETPASSWORDCHAR, kMask);
    SetTexts(lock_ ? std::span<const ControlText>(kLockTexts) : kUnlockTexts);
    Send(IDC_PASSWORD, EM_LIMITTEXT, kLongestKey);
  }

  void OnCommand(int id, int) override {
    if (id == IDCANCEL) return End(IDCANCEL);
    if (id != IDOK) return;
    const std::wstring key = Text(IDC_PASSWORD);
    Ignore(AnnPushUndo(automation_), kUndoStepOptional);
    lock_ ? Lock(key) : Unlock(key);
    End(IDOK);
  }

  // Without a selection, everything that is not a container.
  void Lock(const std::wstring& key) const {
    AnnObjectRecord* current = AnnCurrentObject(automation_);
    AnnObjectRecord* container = AnnContainerOf(automation_);
    if (current && current != &automation_) {
      Ignore(AnnLockObjects(*current, key, ANN_FLAG_CHECK_MENU, window_), kUnansweredEdit);
    } else if (container) {
      const uint32_t selected = container->SelectedCount() > 0 ? ANN_FLAG_SELECTED : 0;
      Ignore(
          AnnLockObjects(*container, key,
                         ANN_FLAG_NO_CONTAINERS | ANN_FLAG_RECURSE | ANN_FLAG_CHECK_MENU | selected, window_),
          kUnansweredEdit);
    }
  }

  void Unlock(const std::wstring& key) const {
    AnnObjectRecord* current = AnnCurrentObject(automation_);
    AnnObjectRecord* container = AnnContainerOf(automation_);
    if (current && current != &automation_) {
      Ignore(AnnUnlockObjects(*current, key, ANN_FLAG_CHECK_MENU, window_), kUnansweredEdit);
    } else if (container) {
      Ignore(AnnUnlockObjects(*container, key, ANN_FLAG_RECURSE | ANN_FLAG_CHECK_MENU, window_),
             kUnansweredEdit);
    }
  }

  AnnObjectRecord& automation_;
  HWND window_;
  bool lock_;
};

}  // namespace

INT_PTR AnnRunLockDialog(AnnObjectRecord& automation, HWND window, bool lock) {
  LockDialog dialog{automation, window, lock};
  return dialog.RunModal(window, IDD_PASSWORD);
}

}  // namespace zkann
