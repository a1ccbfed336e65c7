// Works a modal dialog as a user would, from inside its message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace zkann::test {

// Calls `open`, runs the script on the dialog that appears, and cancels it unless the script has ended it.
// The test fails when no dialog appears.
void WithModalDialog(const std::function<void()>& open, const std::function<void(HWND)>& script);

// Calls `open`, runs the script inside the loop of the pop-up menu that appears, and closes the menu unless
// the script has. The test fails when no menu appears.
void WithPopupMenu(const std::function<void()>& open, const std::function<void(HWND menu)>& script);

// Chooses the item as the user would, with the arrow keys and Enter, so that the menu answers its command.
void ChooseMenuItem(HWND menu, int position);

class DialogDriver {
 public:
  explicit DialogDriver(HWND dialog = nullptr) : dialog_{dialog} {}

  HWND get() const { return dialog_; }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(Item(id), message, wParam, lParam);
  }

  std::wstring Text(int id) const;
  bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)); }
  bool IsChecked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

  // Both fail the test for a control that is disabled.
  void Click(int id) const;
  void Type(int id, const wchar_t* text) const;

 private:
  HWND dialog_;
};

}  // namespace zkann::test
