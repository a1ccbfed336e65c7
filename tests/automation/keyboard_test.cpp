// Escape, Delete and Shift at the keyboard, and the right button.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "support/automation.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

// Sends keys and mouse messages to the automation's window and checks which of them it acts on, in
// the midst of a drawing or drag as well as outside one. The effects are read from the page's
// objects, the undo steps, the clipboard, the capture and the notices to the host. Tests on system
// keys send their messages directly, and where Alt must count as held they also set the thread's
// keyboard state and clear it again before checking.
class Keyboard : public AutomationTest {
 protected:
  static Points PointsOf(AnnHandle object) {
    // The array takes its size from the count first, since K_AnnGetPoints is given only a pointer
    // to write to.
    Points points(Get(K_AnnGetPointCount, object));
    EXPECT_EQ(K_AnnGetPoints(object, points.data()), ANN_SUCCESS);
    return points;
  }
};

TEST_F(Keyboard, EscapeRemovesTheObjectBeingDrawn) {
  UseTool(ANN_TOOL_RECT);
  Press({20, 20});
  Move({60, 60});
  PlaceCursor({60, 60});
  // Drops the notices of the press and the move, so that what is found below was caused by Escape.
  host.Forget();
  Key(VK_ESCAPE);
  EXPECT_TRUE(ChildrenOf(page).empty());
  const std::vector<uint32_t> codes = Codes();
  const auto ended = std::ranges::find(codes, ANN_NOTIFY_CREATE_END);
  ASSERT_NE(ended, codes.end());
  // The search starts at the end of creation, so a removal told before it would not count: the
  // order is part of what is checked.
  EXPECT_NE(std::find(ended, codes.end(), ANN_NOTIFY_REMOVED), codes.end());
  EXPECT_EQ(GetCapture(), nullptr);
  // Once the gesture is over, the host's own drags work again.
  const AnnHandle rect = AddRect();
  POINT from{150, 125}, to{170, 125};
  EXPECT_EQ(K_AnnDefine(rect, &from, ANN_DEFINE_BEGIN_MOVE), ANN_SUCCESS);
  EXPECT_EQ(K_AnnDefine(rect, &to, ANN_DEFINE_END), ANN_SUCCESS);
  EXPECT_EQ(RectOf(rect), (AnnRectD{120, 100, 220, 150}));
}

TEST_F(Keyboard, EscapeLeavesAMovedObjectWhereItWas) {
  const AnnHandle rect = AddRect();
  Press({150, 125});
  // Without Escape this move by (30, 15) would leave the rectangle at {130, 115, 230, 165}.
  Move({180, 140});
  PlaceCursor({180, 140});
  Key(VK_ESCAPE);
  EXPECT_EQ(RectOf(rect), (AnnRectD{100, 100, 200, 150}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Keyboard, WithoutTheOptionEscapeLetsTheDragGoOn) {
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ESCAPE_CANCELS);
  UseTool(ANN_TOOL_RECT);
  Press({20, 20});
  Move({60, 60});
  Key(VK_ESCAPE);
  EXPECT_EQ(GetCapture(), host.get());
  Move({80, 70});
  Release({80, 70});
  EXPECT_EQ(RectOf(Newest()), (AnnRectD{20, 20, 80, 70}));
}

TEST_F(Keyboard, DeleteTakesOnlyPlainDeleteInDesignMode) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  Key(VK_DELETE, {VK_CONTROL});
  EXPECT_TRUE(Exists(rect));
  K_AnnSetUserMode(page, ANN_USER_RUN);
  Key(VK_DELETE);
  EXPECT_TRUE(Exists(rect));
  K_AnnSetUserMode(page, ANN_USER_DESIGN);
  Key(VK_DELETE);
  EXPECT_FALSE(Exists(rect));
  // Just the last Delete made a step; the one with Ctrl and the one in run mode left none.
  EXPECT_EQ(UndoSteps(), 1u);
  Key('Z', {VK_CONTROL});
  EXPECT_EQ(ChildrenOf(page).size(), 1u);
}

// Each shortcut wants its modifiers exactly: one more held key makes it another's, or nobody's.
TEST_F(Keyboard, ShortcutsTakeOnlyTheirOwnModifiers) {
  enum Effect { kNothing, kUndoes, kCopies, kCuts };
  struct Case {
    UINT Key;
    // The arrays behind these lists live as long as `cases`, because its initializer creates them
    // in place. A Case copied from a temporary one would point to an array that is gone.
    std::initializer_list<int> Modifiers;
    Effect Expected;
  };
  const Case cases[]{
      {VK_BACK, {VK_MENU}, kUndoes},
      {VK_BACK, {VK_MENU, VK_SHIFT}, kNothing},
      {VK_BACK, {}, kNothing},
      {'Z', {VK_CONTROL}, kUndoes},
      {'Z', {VK_CONTROL, VK_SHIFT}, kNothing},
      {'C', {VK_CONTROL}, kCopies},
      {'C', {VK_CONTROL, VK_SHIFT}, kNothing},
      {'C', {VK_CONTROL, VK_MENU}, kNothing},
      {VK_INSERT, {VK_CONTROL}, kCopies},
      {VK_INSERT, {VK_CONTROL, VK_SHIFT}, kNothing},
      {VK_DELETE, {VK_SHIFT}, kCuts},
      {'X', {VK_CONTROL}, kCuts},
      {'X', {VK_CONTROL, VK_MENU}, kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.Key << " with " << c.Modifiers.size() << " modifiers");
    for (const AnnHandle child : ChildrenOf(page)) K_AnnDestroy(child, 0);
    const AnnHandle rect = AddRect();
    K_AnnSetSelected(rect, TRUE, 0);
    // Each case has to start with exactly one undo step, whatever the last one left behind, for
    // the counts at the end of the loop to hold.
    ASSERT_EQ(K_AnnSetUndoDepth(automation, 10), ANN_SUCCESS);
    ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
    ASSERT_TRUE(OpenClipboard(host.get()));
    // Emptied so that a copy left by an earlier case is not taken for the work of this key. The
    // clipboard must be open for that, and closed again before the automation can use it.
    EmptyClipboard();
    CloseClipboard();

    Key(c.Key, c.Modifiers);
    uint32_t onClipboard = 0;
    K_AnnClipboardReady(&onClipboard);
    EXPECT_EQ(onClipboard != 0, c.Expected == kCopies || c.Expected == kCuts);
    EXPECT_EQ(Exists(rect), c.Expected != kCuts && c.Expected != kUndoes);
    // From the one step at the start, a cut adds its own and makes 2, an undo uses it up and
    // leaves 0, and a copy or an ignored key leaves 1.
    EXPECT_EQ(UndoSteps(), c.Expected == kNothing || c.Expected == kCopies ? 1u
                           : c.Expected == kCuts                           ? 2u
                                                                           : 0u);
  }
}

// F10, Alt+F4 and Alt with a menu's letter are the host's and Windows': each comes to the host's procedure as
// it was sent, and its default handling still closes the window.
TEST_F(Keyboard, SystemKeysThatAreNoShortcutsReachTheHost) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
  std::vector<std::pair<UINT, WPARAM>> received;
  bool closing = false;
  host.OnMessage = [&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) received.emplace_back(message, wParam);
    if (message != WM_CLOSE) return std::nullopt;
    // Answering WM_CLOSE here keeps the default procedure from destroying the window, which the
    // rest of the test still needs.
    closing = true;
    return 0;
  };
  constexpr BYTE kHeld = 0x80;
  std::array<BYTE, 256> state{};
  SendMessageW(host.get(), WM_SYSKEYDOWN, VK_F10, 1);
  // The high bit marks a key as down. The flag in the message does not change what GetKeyState
  // reports, so Alt is set in the thread's state as well.
  state[VK_MENU] = kHeld;
  SetKeyboardState(state.data());
  for (const WPARAM key : {WPARAM{'F'}, WPARAM{VK_DELETE}, WPARAM{VK_F4}}) {
    SendMessageW(host.get(), WM_SYSKEYDOWN, key, MAKELPARAM(1, KF_ALTDOWN));
  }
  SendMessageW(host.get(), WM_SYSKEYUP, 'F', MAKELPARAM(1, KF_ALTDOWN | KF_UP | KF_REPEAT));
  // The state belongs to the thread and would outlive the test, leaving Alt held for the next one.
  state = {};
  SetKeyboardState(state.data());
  PumpMessages();
  EXPECT_EQ(received, (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSKEYDOWN, VK_F10},
                                                            {WM_SYSKEYDOWN, 'F'},
                                                            {WM_SYSKEYDOWN, VK_DELETE},
                                                            {WM_SYSKEYDOWN, VK_F4},
                                                            {WM_SYSKEYUP, 'F'}}));
  EXPECT_TRUE(closing);
  // Alt+Delete was among the keys sent while the rectangle was selected, and must not have deleted
  // it.
  EXPECT_TRUE(Exists(rect));
  EXPECT_EQ(UndoSteps(), 1u);
}

// Alt held through a drag makes Shift a system key too, which must still square the box at once.
// Alt+Backspace also makes a character, which would have Windows look for a menu's letter, and beep; another
// character made with Alt is the host's.
TEST_F(Keyboard, OnlyTheUndoKeysCharacterStaysWithTheAutomation) {
  std::vector<WPARAM> received;
  host.OnMessage = [&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SYSCHAR) received.push_back(wParam);
    return std::nullopt;
  };
  constexpr BYTE kHeld = 0x80;
  std::array<BYTE, 256> state{};
  state[VK_MENU] = kHeld;
  SetKeyboardState(state.data());
  for (const WPARAM character : {WPARAM{VK_BACK}, WPARAM{'f'}}) {
    SendMessageW(host.get(), WM_SYSCHAR, character, MAKELPARAM(1, KF_ALTDOWN));
  }
  // With Shift added, Alt+Backspace is no longer the undo shortcut, so its character has to reach
  // the host. The list below therefore holds one VK_BACK, from this second round.
  state[VK_SHIFT] = kHeld;
  SetKeyboardState(state.data());
  SendMessageW(host.get(), WM_SYSCHAR, VK_BACK, MAKELPARAM(1, KF_ALTDOWN));
  state = {};
  SetKeyboardState(state.data());
  EXPECT_EQ(received, (std::vector<WPARAM>{'f', VK_BACK}));
}

TEST_F(Keyboard, ShiftPressedWithAltHeldConstrainsTheDrag) {
  UseTool(ANN_TOOL_RECT);
  Press({20, 20});
  Move({60, 40});
  PlaceCursor({60, 40});
  SendMessageW(host.get(), WM_SYSKEYDOWN, VK_SHIFT, MAKELPARAM(1, KF_ALTDOWN));
  // The box was 40 wide and 20 high; Shift raises the height to the larger side, so the bottom
  // goes from 40 to 60. No mouse move is sent in between, so the key alone must bring this about.
  EXPECT_EQ(PointsOf(Newest()), (Points{{20, 20}, {20, 60}, {60, 60}, {60, 20}}));
  SendMessageW(host.get(), WM_SYSKEYUP, VK_SHIFT, MAKELPARAM(1, KF_ALTDOWN | KF_UP | KF_REPEAT));
  EXPECT_EQ(PointsOf(Newest()), (Points{{20, 20}, {20, 40}, {60, 40}, {60, 20}}));
  Release({60, 40});
}

TEST_F(Keyboard, RightPressSelectsAndTellsTheHost) {
  const AnnHandle rect = AddRect();
  host.Forget();
  // The press opens a context menu, which would hold up the test; the helper deals with it, and
  // the empty function leaves the menu itself alone.
  WithPopupMenu([&] { RightPress({150, 125}); }, [](HWND) {});
  EXPECT_TRUE(IsSelected(rect));
  EXPECT_EQ(host.Codes().front(), ANN_NOTIFY_MOUSE_UP);
}

}  // namespace
}  // namespace zkann::test
