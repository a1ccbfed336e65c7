// Snapshots, what undo restores, and what it tells the host.
#include "support/automation.h"
#include "support/stored_data.h"

namespace zkann::test {
namespace {

using Undo = AutomationTest;
using Notifications = std::vector<Notification>;

TEST_F(Undo, KeepsTheNewestStepsAndCannotBeCancelledHalfWay) {
  K_AnnSetUndoDepth(automation, 3);
  AddRect();
  // The width is set before each snapshot, so a snapshot holds the width of its own round. Five go
  // onto a stack of three, which leaves 3, 4 and 5.
  for (int width = 1; width <= 5; ++width) {
    K_AnnSetLineWidth(Newest(), width, 0);
    ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
  }
  uint32_t used = 0;
  uint32_t depth = 0;
  K_AnnGetUndoDepth(automation, &used, &depth);
  EXPECT_EQ(std::pair(used, depth), std::pair(3u, 3u));

  // Only the undo event itself may continue. Any other event raised while the undo runs is
  // refused, and the undo must complete all the same.
  host.OnEvent = [](AnnEventRecord& event) { event.Continue = event.Event == ANN_EVENT_UNDO; };
  // The newest snapshot comes first. It holds width 5, which the rectangle still has, so the first
  // undo succeeds without changing the width.
  for (const double width : {5, 4, 3}) {
    ASSERT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
    ASSERT_EQ(ChildrenOf(page).size(), 1u);
    EXPECT_EQ(Get(K_AnnGetLineWidth, Newest()), width);
  }
  EXPECT_EQ(K_AnnUndo(automation), ANN_ERR_UNDO_EMPTY);
}

TEST_F(Undo, TellsWhatGoesChangesAndComesBack) {
  const AnnHandle restacked = AddRect();
  const AnnHandle recoloured = AddRect();
  const AnnHandle deleted = AddRect();
  const Owned unnumbered = Create(ANNOBJECT_LINE);
  K_AnnInsert(page, unnumbered, FALSE);
  K_AnnAddUndoNode(automation);

  // The twin starts as a copy of an object that is in the snapshot, so undo must tell the two
  // apart: the twin is reported as removed, its source as changed.
  const Owned twin = CopyOf(recoloured);
  const Owned added = Create(ANNOBJECT_LINE);
  K_AnnInsert(page, twin, FALSE);
  K_AnnInsert(page, added, FALSE);
  K_AnnSetForeColor(recoloured, RGB(1, 2, 3), 0);
  K_AnnDestroy(deleted, 0);
  K_AnnBringToFront(restacked);
  // Drops what the edits above reported, so that the list below holds only what the undo sends.
  host.Forget();
  K_AnnUndo(automation);

  ASSERT_EQ(ChildrenOf(page).size(), 4u);
  // The order counts too: changed objects, then removed ones, then inserted ones, and the page
  // last. The deleted rectangle was third of four, so it comes back at index 2 under a new handle.
  EXPECT_EQ(host.Notifications, (Notifications{{ANN_NOTIFY_OBJECT_CHANGED, recoloured},
                                               {ANN_NOTIFY_REMOVED, twin},
                                               {ANN_NOTIFY_REMOVED, added},
                                               {ANN_NOTIFY_INSERTED, ChildrenOf(page)[2]},
                                               {ANN_NOTIFY_CHANGED, page}}));
  // Restacking alone is not reported, yet the old handle is dead after the undo. A host can't rely
  // on the notifications to learn which handles have gone.
  EXPECT_FALSE(Exists(restacked));
}

TEST_F(Undo, ReportsOnlyTheGroupWhenItsMembersStay) {
  const AnnHandle member = AddRect();
  AddRect();
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  K_AnnAddUndoNode(automation);
  K_AnnGroup(page, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE, nullptr);
  // Read before the undo, because the group's handle is needed for the comparison after it has
  // gone.
  const AnnHandle group = Get(K_AnnGetContainer, member);
  host.Forget();
  K_AnnUndo(automation);
  EXPECT_EQ(host.Notifications, (Notifications{{ANN_NOTIFY_REMOVED, group}, {ANN_NOTIFY_CHANGED, page}}));
  EXPECT_EQ(ChildrenOf(page).size(), 2u);
}

// A full stack rewrites its oldest snapshot into the newest one, so a page whose shape has changed since must
// come back whole, with its selection.
TEST_F(Undo, AFullStackGivesBackPagesOfAnyShape) {
  K_AnnSetUndoDepth(automation, 2);
  // Adds one digit for each direct child of the page, such as "01" when only the second is
  // selected. The selection inside a group is not compared.
  const auto state = [&] {
    std::string selected;
    for (const AnnHandle child : ChildrenOf(page)) selected += Get(K_AnnGetSelected, child) ? '1' : '0';
    return Saved(page) + selected;
  };
  const auto addNote = [&](const wchar_t* text) {
    const AnnHandle note = AddBox(page, ANNOBJECT_NOTE, {10, 10, 60, 40});
    K_AnnSetText(note, text, 0);
    return note;
  };
  const AnnHandle first = AddRect();
  addNote(L"one");
  AddRect({5, 5, 9, 9});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  K_AnnGroup(page, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE, nullptr);
  AddRect();
  K_AnnAddUndoNode(automation);
  addNote(L"a text far longer than the one that the oldest snapshot held");
  K_AnnSetSelected(Newest(), TRUE, 0);
  K_AnnAddUndoNode(automation);

  std::vector<std::string> pushed;
  // Takes the whole group of three away, so the third snapshot, of two objects, overwrites one
  // that held a group and a rectangle.
  K_AnnDestroy(Get(K_AnnGetContainer, first), 0);
  K_AnnSetLineWidth(Newest(), 7, 0);
  pushed.push_back(state());
  K_AnnAddUndoNode(automation);
  // The fourth snapshot gains a group again, this time in place of the second one, so both slots
  // are rewritten with a differently shaped tree.
  for (int i = 0; i < 3; ++i) AddRect({10.0 * i, 0, 10.0 * i + 5, 5});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  K_AnnGroup(page, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE, nullptr);
  addNote(L"two");
  pushed.push_back(state());
  K_AnnAddUndoNode(automation);

  // Starting from an empty page, nothing that undo gives back can be left over from the page
  // itself.
  K_AnnDestroy(page, ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE);
  for (auto expected = pushed.rbegin(); expected != pushed.rend(); ++expected) {
    ASSERT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
    EXPECT_EQ(state(), *expected);
  }
  EXPECT_EQ(K_AnnUndo(automation), ANN_ERR_UNDO_EMPTY);
}

TEST_F(Undo, StackSettings) {
  K_AnnSetAutoUndoEnable(automation, FALSE);
  // Switching automatic undo off does not stop a step that is asked for explicitly.
  EXPECT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetAutoUndoEnable, automation), 0u);

  // Copied while the stack holds one step, taken of the empty page. The end of the test depends on
  // that step.
  const Owned copy = CopyOf(automation);
  Cancel(ANN_EVENT_UNDO);
  // A cancelled undo still returns success, so the step count is what shows that nothing was
  // undone.
  EXPECT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
  EXPECT_EQ(UndoSteps(), 1u);

  Cancel(ANN_EVENT_DESTROY);
  // A depth that can't be allocated costs the old stack as well: the steps are gone, and adding
  // one reports that there is no stack. Refusing destroy events does not prevent this.
  EXPECT_EQ(K_AnnSetUndoDepth(automation, UINT32_MAX), ANN_ERR_NO_MEMORY);
  EXPECT_EQ(UndoSteps(), 0u);
  EXPECT_EQ(K_AnnAddUndoNode(automation), ANN_ERR_NO_UNDO_STACK);
  EXPECT_EQ(K_AnnUndo(page), ANN_ERR_INVALID_PARAMETER);

  AddRect();
  // The copy has a stack of its own, which outlives the loss of the first one and still applies to
  // the same page.
  EXPECT_EQ(K_AnnUndo(copy), ANN_SUCCESS);
  EXPECT_EQ(ChildrenOf(page), Handles{});
}

TEST_F(Undo, SurvivesAHostThatChangesTheStackMeanwhile) {
  AddRect({1, 1, 9, 9});
  K_AnnAddUndoNode(automation);
  AddRect();
  // Resizes the stack and destroys the automation object from inside the undo, so the undo can't
  // depend on either once it has notified the host. The checks afterwards use only the page.
  host.OnNotify = [&](uint32_t, LPARAM) {
    K_AnnSetUndoDepth(automation, 1);
    K_AnnDestroy(automation, 0);
  };
  EXPECT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
  ASSERT_EQ(ChildrenOf(page).size(), 1u);
  EXPECT_EQ(RectOf(Newest()), (AnnRectD{1, 1, 9, 9}));
}

// A step taken between the clicks that draw a protractor, then undone after the drawing has ended, gives back
// the page as it was before the protractor, not with a hidden half of it.
TEST_F(Undo, LeavesOutAnObjectThatWasBeingDrawn) {
  const AnnRectD box{100, 100, 200, 150};
  AddRect(box);
  UseTool(ANN_TOOL_PROTRACTOR);
  Click({20, 20});
  Move({60, 60});
  // Pressed after the first click, while the protractor is unfinished. It removes nothing here:
  // both objects are counted once the last two clicks have completed the drawing.
  Key(VK_DELETE);
  Click({90, 20});
  Click({90, 80});
  ASSERT_EQ(ChildrenOf(page).size(), 2u);
  Key('Z', {VK_CONTROL});
  const Handles children = ChildrenOf(page);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(RectOf(children[0]), box);
  EXPECT_TRUE(Get(K_AnnGetVisible, children[0]));
}

}  // namespace
}  // namespace zkann::test
