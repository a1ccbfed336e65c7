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
    // Wine keeps a few regions once the first of these dialogs has been shown.
    static bool shownBefore = false;
    if (!std::exchange(shownBefore, true)) LetWindowsKeepGdiObjects();
    bool chosen = false;
    host.OnNotify = [&](uint32_t code, LPARAM) {
      if (code != ANN_NOTIFY_CONTEXT_MENU || std::exchange(chosen, true)) return;
      SendMessageW(host.get(), WM_COMMAND, command, 0);
    };
    WithModalDialog([&] { WithPopupMenu([&] { RightPress(at); }, [](HWND) {}); },
                    [&](HWND dialog) {
                      DialogDriver driver{dialog};
                      script(driver);
                    });
    host.OnNotify = nullptr;
    PumpMessages();
  }

  static bool IsOpen(const DialogDriver& dialog) { return IsWindowVisible(dialog.get()); }
};

}  // namespace zkann::test
