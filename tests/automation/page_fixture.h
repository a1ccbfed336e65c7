// Opens a property page or a chooser from the context menu, as the user does, and works it.
#pragma once

#include <functional>

#include "support/automation.h"
#include "support/leak_check.h"
#include "support/modal.h"

namespace zkann::test {

class PageDialogTest : public AutomationTest {
 protected:
  // Right-presses there and chooses the command from the menu; the script works the dialog that opens, which
  // is then cancelled unless the script ended it.
  void RunCommand(POINT at, int command, const std::function<void(DialogDriver&)>& script) {
    // Wine keeps GDI objects of its own once it has drawn a kind of control or a system dialog; what the
    // library makes is tracked and checked all the same.
    LetWindowsKeepGdiObjects();
    // The menu posts its command before the note that it has closed, so the command finds it still open.
    WithModalDialog(
        [&] {
          WithPopupMenu([&] { RightPress(at); },
                        [&](HWND) { PostMessageW(host.get(), WM_COMMAND, command, 0); });
          PumpMessages();
        },
        [&](HWND dialog) {
          DialogDriver driver{dialog};
          script(driver);
        });
    PumpMessages();
  }

  static bool IsOpen(const DialogDriver& dialog) { return IsWindowVisible(dialog.get()); }
};

}  // namespace zkann::test
