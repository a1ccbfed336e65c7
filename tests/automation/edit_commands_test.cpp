// Cut, copy, paste and delete from the keyboard.
#include "support/automation.h"

namespace zkann::test {
namespace {

// Sends keystrokes to an active automation and checks the page's children, the selection, the undo
// steps and the clipboard. A cut or a paste counts as one undo step and a copy as none. A pasted
// object becomes the last child, which is how the tests find it. Commands that are cancelled,
// disabled or aimed at the page itself have to leave the objects and the undo steps as they were.
class EditCommands : public AutomationTest {
 protected:
  // The newest child is the last. The bound i + 1 avoids the wraparound that size() - 1 would have
  // on an empty page.
  bool OnlyNewestSelected() {
    const Handles children = ChildrenOf(page);
    for (size_t i = 0; i + 1 < children.size(); ++i) {
      if (IsSelected(children[i])) return false;
    }
    return !children.empty() && IsSelected(children.back());
  }
};

TEST_F(EditCommands, CopyAndTwoPastesGiveThreeWithOnlyTheNewestSelected) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  Key('C', {VK_CONTROL});
  Key('V', {VK_CONTROL});
  Key('V', {VK_CONTROL});
  const Handles children = ChildrenOf(page);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_TRUE(OnlyNewestSelected());
  // A paste lands where the original is, without an offset.
  EXPECT_EQ(RectOf(children.back()), (AnnRectD{100, 100, 200, 150}));
  EXPECT_EQ(UndoSteps(), 2u);
  // Each paste is a step of its own.
  Key('Z', {VK_CONTROL});
  EXPECT_EQ(ChildrenOf(page).size(), 2u);
}

TEST_F(EditCommands, CutTakesTheSelectionAndPasteBringsItBack) {
  const AnnHandle rect = AddRect();
  const AnnHandle other = AddRect({250, 20, 300, 60});
  K_AnnSetSelected(rect, TRUE, 0);
  host.Forget();
  Key('X', {VK_CONTROL});
  EXPECT_FALSE(Exists(rect));
  EXPECT_TRUE(Exists(other));
  // One event before the cut and one after it.
  EXPECT_EQ(host.EventsOf(ANN_EVENT_CUT).size(), 2u);
  Key(VK_INSERT, {VK_SHIFT});
  ASSERT_EQ(ChildrenOf(page).size(), 2u);
  EXPECT_EQ(RectOf(Newest()), (AnnRectD{100, 100, 200, 150}));
  EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(EditCommands, TheHostCanKeepItsObjectsFromACut) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  Cancel(ANN_EVENT_CUT);
  Key(VK_DELETE, {VK_SHIFT});
  EXPECT_TRUE(Exists(rect));
  // A refused cut must not leave an empty step behind.
  EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(EditCommands, DeleteKeepsWhatItMayNotTakeAndThePageItself) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  // Switching off the Delete item of the object's own menu also holds back the Delete key.
  ASSERT_EQ(K_AnnSetAutoMenuItemEnable(rect, ANN_OWN_MENU, ANN_TEXT_MENU_DELETE, ANN_MENU_STATE_DISABLED, 0,
                                       nullptr),
            ANN_SUCCESS);
  Key(VK_DELETE);
  EXPECT_TRUE(Exists(rect));
  EXPECT_EQ(UndoSteps(), 0u);

  const AnnHandle free = AddRect({250, 20, 300, 60});
  // The selection is cleared first, so that the page alone is selected for the next two keys.
  K_AnnSetSelected(page, FALSE, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE);
  ASSERT_EQ(K_AnnSetSelected(page, TRUE, 0), ANN_SUCCESS);
  ASSERT_TRUE(IsSelected(page));
  Key(VK_DELETE);
  Key('X', {VK_CONTROL});
  EXPECT_TRUE(Exists(page));
  EXPECT_EQ(K_AnnSetActiveState(automation, ANN_INACTIVE), ANN_SUCCESS);
  EXPECT_TRUE(Exists(free));
}

TEST_F(EditCommands, DeletingTheSelectionRemovesTheGroupsItEmpties) {
  const AnnHandle a = AddRect({20, 20, 60, 60});
  const AnnHandle b = AddRect({100, 100, 200, 150});
  const AnnHandle c = AddRect({250, 20, 300, 60});
  K_AnnSetSelected(a, TRUE, 0);
  K_AnnSetSelected(b, TRUE, 0);
  ASSERT_EQ(K_AnnGroup(page, ANN_FLAG_SELECTED, nullptr), ANN_SUCCESS);
  // The group itself is not selected, just the boxes in it and the loose one. Deleting them
  // empties the group, which then has to go too.
  K_AnnSetSelected(page, TRUE, ANN_FLAG_NO_CONTAINERS | ANN_FLAG_RECURSE);
  Key(VK_DELETE);
  EXPECT_TRUE(ChildrenOf(page).empty());
  EXPECT_FALSE(Exists(c));
}

TEST_F(EditCommands, KeyboardCopyWithNothingSelectedLeavesTheClipboard) {
  ASSERT_TRUE(OpenClipboard(host.get()));
  EmptyClipboard();
  CloseClipboard();
  AddRect();
  Key('C', {VK_CONTROL});
  // Starts as TRUE, so the check passes only if the call writes FALSE.
  uint32_t ready = TRUE;
  EXPECT_EQ(K_AnnClipboardReady(&ready), ANN_SUCCESS);
  EXPECT_FALSE(ready);
}

TEST_F(EditCommands, CutDuringADragEndsItWhereTheMouseIs) {
  const AnnHandle rect = AddRect();
  const AnnHandle other = AddRect({250, 20, 300, 60});
  Press({150, 125});
  Move({170, 145});
  Key('X', {VK_CONTROL});
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Exists(rect));
  Key('V', {VK_CONTROL});
  // The drag had gone 20, 20 when the cut came. It is ended there first, so the clipboard holds
  // the moved box.
  EXPECT_EQ(RectOf(Newest()), (AnnRectD{120, 120, 220, 170}));
  EXPECT_TRUE(Exists(other));
}

}  // namespace
}  // namespace zkann::test
