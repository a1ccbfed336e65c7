// Works a modal dialog as a user would, from inside its message loop.
#include "support/modal.h"

namespace zkann::test {
namespace {

// Both With functions leave a pointer to the script here, start a timer and call `open`, which
// blocks in a message loop of its own. That loop delivers the timer's ticks, and a tick that finds
// the window takes the pointer out before running the script, so the script runs once. A pointer
// still in place after `open` returns means that nothing appeared.
const std::function<void(HWND)>* waitingScript = nullptr;

BOOL CALLBACK FindOpenDialog(HWND window, LPARAM found) {
  const bool isDialog = GetClassWord(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
  // TRUE goes on to the next window. A dialog disabled by another one on top of it is passed over.
  if (!isDialog || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK RunWaitingScript(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindOpenDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog || !waitingScript) return;
  (*std::exchange(waitingScript, nullptr))(dialog);
  // A dialog that the script has ended is no longer visible; one left open would keep `open` from
  // returning.
  if (IsWindowVisible(dialog)) SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

const std::function<void(HWND)>* waitingMenuScript = nullptr;
// Keys posted to a menu are read by its loop only after the script has returned, so the menu is closed on
// the next tick instead, if they have not closed it.
bool keysPosted = false;
bool closeOnNextTick = false;

constexpr ATOM kMenuClass = 32768;

void CALLBACK RunWaitingMenuScript(HWND, UINT, UINT_PTR, DWORD) {
  const HWND menu = FindWindowW(MAKEINTATOM(kMenuClass), nullptr);
  const bool shown = menu && IsWindowVisible(menu);
  // This tick follows the one that ran the script. Timer messages come after posted ones, so the
  // keys have been read by now.
  if (std::exchange(closeOnNextTick, false)) {
    if (shown) EndMenu();
    return;
  }
  if (!shown || !waitingMenuScript) return;
  (*std::exchange(waitingMenuScript, nullptr))(menu);
  if (std::exchange(keysPosted, false)) {
    closeOnNextTick = true;
  } else if (IsWindowVisible(menu)) {
    EndMenu();
  }
}

}  // namespace

void WithPopupMenu(const std::function<void()>& open, const std::function<void(HWND)>& script) {
  waitingMenuScript = &script;
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunWaitingMenuScript);
  open();
  KillTimer(nullptr, timer);
  // The keys may have closed the menu before another tick came. A flag left set would make the
  // next menu close before its script ran.
  keysPosted = closeOnNextTick = false;
  if (std::exchange(waitingMenuScript, nullptr)) ADD_FAILURE() << "no menu appeared";
}

void ChooseMenuItem(HWND menu, int position) {
  // The first press selects the first item, so position 2 takes three presses. Separators do not
  // count, as the arrow keys skip them.
  for (int i = 0; i <= position; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  keysPosted = true;
}

void WithModalDialog(const std::function<void()>& open, const std::function<void(HWND)>& script) {
  waitingScript = &script;
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunWaitingScript);
  open();
  KillTimer(nullptr, timer);
  if (std::exchange(waitingScript, nullptr)) ADD_FAILURE() << "no dialog appeared";
}

std::wstring DialogDriver::Text(int id) const {
  wchar_t text[1024] = L"";
  GetWindowTextW(Item(id), text, std::size(text));
  return text;
}

void DialogDriver::Click(int id) const {
  ASSERT_TRUE(IsEnabled(id)) << "control " << id;
  // Sent, not posted: it returns only when the dialog has handled the click.
  Send(id, BM_CLICK);
}

void DialogDriver::Type(int id, const wchar_t* text) const {
  ASSERT_TRUE(IsEnabled(id)) << "control " << id;
  SetWindowTextW(Item(id), text);
}

}  // namespace zkann::test
