// Sends the messages that Windows would.
#include "support/automation.h"

#include <array>

namespace zkann::test {

// Sends mouse and keyboard messages straight to the host window, so each one has been handled when
// the call returns. Press sets button_ and Release clears it, while Move and RightPress add it to
// their flags, which is how a Move between the two becomes a drag. The constructor activates the
// automation and then forgets what the host recorded meanwhile. The destructor removes the
// handlers before it deactivates the automation, because what they captured from a test may be
// gone by then.
AutomationTest::AutomationTest() {
  constexpr uint32_t kUndoDepth = 10;
  // Away from the window, so that Windows has no move of its own to report.
  SetCursorPos(0, 0);
  host.Show();
  K_AnnSetAutoSnapCursor(automation, FALSE);
  K_AnnSetUndoDepth(automation, kUndoDepth);
  EXPECT_EQ(K_AnnSetActiveState(automation, ANN_ACTIVE), ANN_SUCCESS);
  host.Forget();
}

AutomationTest::~AutomationTest() {
  host.OnNotify = nullptr;
  host.OnEvent = nullptr;
  host.OnMessage = nullptr;
  K_AnnSetActiveState(automation, ANN_INACTIVE);
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
}

void AutomationTest::UseTool(uint32_t tool) { EXPECT_EQ(K_AnnSetTool(automation, tool), ANN_SUCCESS); }

void AutomationTest::Press(POINT at, WPARAM keys) {
  button_ = MK_LBUTTON;
  SendMouse(WM_LBUTTONDOWN, at, keys | button_);
}

void AutomationTest::Move(POINT to, WPARAM keys) { SendMouse(WM_MOUSEMOVE, to, keys | button_); }

void AutomationTest::Release(POINT at, WPARAM keys) {
  // Cleared before the message goes out, since the flags of WM_LBUTTONUP describe the buttons
  // after the release.
  button_ = 0;
  SendMouse(WM_LBUTTONUP, at, keys);
}

void AutomationTest::Click(POINT at, WPARAM keys) {
  Move(at, keys);
  Press(at, keys);
  Release(at, keys);
}

void AutomationTest::DoubleClick(POINT at) {
  Click(at);
  // The second press of a double click comes as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN. Click
  // has left button_ at 0, so the flag is given by hand.
  SendMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
  Release(at);
}

void AutomationTest::Drag(POINT from, POINT to, WPARAM keys) {
  Press(from, keys);
  Move(to, keys);
  Release(to, keys);
}

void AutomationTest::RightPress(POINT at, WPARAM keys) {
  SendMouse(WM_RBUTTONDOWN, at, keys | button_ | MK_RBUTTON);
}

LRESULT AutomationTest::SendMouse(UINT message, POINT at, WPARAM keys) {
  // Each coordinate keeps its low 16 bits, so -5 travels as 0xFFFB and is -5 again when read as a
  // signed short.
  return SendMessageW(host.get(), message, keys, MAKELPARAM(at.x, at.y));
}

// Alt without Ctrl makes a key a system key, and the message says that Alt is down.
void AutomationTest::Key(UINT key, std::initializer_list<int> modifiers) {
  constexpr BYTE kHeld = 0x80;
  std::array<BYTE, 256> state{};
  for (const int modifier : modifiers) state[modifier] = kHeld;
  // A sent key message does not change the thread's key table, which GetKeyState reads, so the
  // modifiers must be in it before the message goes out.
  SetKeyboardState(state.data());
  const bool system = state[VK_MENU] && !state[VK_CONTROL];
  const WORD alt = state[VK_MENU] ? KF_ALTDOWN : 0;
  // The low word is the repeat count and the high word holds the KF_ flags. A key going up also
  // reports that it was down before, hence KF_REPEAT with KF_UP below.
  SendMessageW(host.get(), system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, MAKELPARAM(1, alt));
  SendMessageW(host.get(), system ? WM_SYSKEYUP : WM_KEYUP, key, MAKELPARAM(1, alt | KF_UP | KF_REPEAT));
  state = {};
  SetKeyboardState(state.data());
}

void AutomationTest::PlaceCursor(POINT at) {
  ClientToScreen(host.get(), &at);
  SetCursorPos(at.x, at.y);
  // Takes mouse moves for any window of this thread out of the queue. The loop has nothing else to
  // do.
  for (MSG move; PeekMessageW(&move, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);) continue;
}

AnnHandle AutomationTest::AddRect(const AnnRectD& rect) {
  const AnnHandle box = AddBox(page, ANNOBJECT_RECT, rect);
  K_AnnSetFillMode(box, ANN_FILLMODE_OPAQUE, 0, 0);
  return box;
}

AnnHandle AutomationTest::Newest() {
  const Handles children = ChildrenOf(page);
  return children.empty() ? nullptr : children.back();
}

bool AutomationTest::IsSelected(AnnHandle object) { return Get(K_AnnGetSelected, object); }

uint32_t AutomationTest::UndoSteps() {
  uint32_t used = 0;
  EXPECT_EQ(K_AnnGetUndoDepth(automation, &used, nullptr), ANN_SUCCESS);
  return used;
}

std::vector<uint32_t> AutomationTest::Codes() const {
  std::vector<uint32_t> codes = host.Codes();
  std::erase_if(codes, [](uint32_t code) {
    return (code >= ANN_NOTIFY_MOUSE_DOWN && code <= ANN_NOTIFY_MOUSE_UP) || code == ANN_NOTIFY_DRAW_POINTS;
  });
  return codes;
}

}  // namespace zkann::test
