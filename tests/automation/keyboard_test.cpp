// Escape, Delete and Shift at the keyboard, and the right button.
#include <algorithm>

#include "support/automation.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

class Keyboard : public AutomationTest {};

TEST_F(Keyboard, EscapeRemovesTheObjectBeingDrawn) {
  UseTool(ANN_TOOL_RECT);
  Press({20, 20});
  Move({60, 60});
  PlaceCursor({60, 60});
  host.Forget();
  Key(VK_ESCAPE);
  EXPECT_TRUE(ChildrenOf(page).empty());
  const std::vector<uint32_t> codes = Codes();
  const auto ended = std::ranges::find(codes, ANN_NOTIFY_CREATE_END);
  ASSERT_NE(ended, codes.end());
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
  EXPECT_EQ(UndoSteps(), 1u);
  Key('Z', {VK_CONTROL});
  EXPECT_EQ(ChildrenOf(page).size(), 1u);
}

// Each shortcut wants its modifiers exactly: one more held key makes it another's, or nobody's.
TEST_F(Keyboard, ShortcutsTakeOnlyTheirOwnModifiers) {
  enum Effect { kNothing, kUndoes, kCopies, kCuts };
  struct Case {
    UINT Key;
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
    ASSERT_EQ(K_AnnSetUndoDepth(automation, 10), ANN_SUCCESS);
    ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
    ASSERT_TRUE(OpenClipboard(host.get()));
    EmptyClipboard();
    CloseClipboard();

    Key(c.Key, c.Modifiers);
    uint32_t onClipboard = 0;
    K_AnnClipboardReady(&onClipboard);
    EXPECT_EQ(onClipboard != 0, c.Expected == kCopies || c.Expected == kCuts);
    EXPECT_EQ(Exists(rect), c.Expected != kCuts && c.Expected != kUndoes);
    EXPECT_EQ(UndoSteps(), c.Expected == kNothing || c.Expected == kCopies ? 1u
                           : c.Expected == kCuts                           ? 2u
                                                                           : 0u);
  }
}

TEST_F(Keyboard, RightPressSelectsAndTellsTheHost) {
  const AnnHandle rect = AddRect();
  host.Forget();
  WithPopupMenu([&] { RightPress({150, 125}); }, [](HWND) {});
  EXPECT_TRUE(IsSelected(rect));
  EXPECT_EQ(host.Codes().front(), ANN_NOTIFY_MOUSE_UP);
}

}  // namespace
}  // namespace zkann::test
