// Each allocation of a user's step, or of undoing one, fails in turn. A step goes ahead whatever its snapshot
// costs; when it has one, undoing it gives back the page as it was. An undo gives back all or nothing.
#include "support/automation.h"
#include "support/canvas.h"
#include "support/failure_sweep.h"
#include "support/stored_data.h"

namespace zkann::test {
namespace {

class UndoSweep : public AutomationTest {
 protected:
  UndoSweep() {
    AddRect();
    AddPoints(page, ANNOBJECT_RULER, {{10, 10}, {90, 40}});
    AddPoints(page, ANNOBJECT_POLYGON, {{220, 40}, {300, 60}, {260, 120}});
    K_AnnSetText(AddBox(page, ANNOBJECT_NOTE, {240, 160, 360, 260}), L"a note long enough to need memory", 0);
    const AnnHandle group = AddBox(page, ANNOBJECT_CONTAINER, {20, 180, 200, 280});
    AddBox(group, ANNOBJECT_ELLIPSE, {10, 10, 80, 60});
    original_ = Saved(page);
  }

  // The page's objects as they were at the start, and nothing selected.
  void Reset() {
    for (const AnnHandle child : ChildrenOf(page)) K_AnnDestroy(child, ANN_FLAG_NO_NOTIFY);
    const Owned loaded = Loaded(original_);
    for (const AnnHandle child : ChildrenOf(loaded)) K_AnnInsert(page, child, FALSE);
    K_AnnSetUndoDepth(automation, 10);
    ASSERT_EQ(Saved(page), original_);
  }

  static void ExpectDrawable(AnnHandle tree) {
    Canvas canvas;
    EXPECT_EQ(K_AnnDraw(canvas.dc(), nullptr, tree), ANN_SUCCESS);
  }

  std::string original_;
};

TEST_F(UndoSweep, AStepGoesAheadAndItsUndoGivesBackThePage) {
  struct Row {
    const char* name;
    std::function<void()> prepare;  // Also when it is the same for each run.
    std::function<void()> step;
    std::function<bool()> done;
  };
  const auto selectRect = [&] { K_AnnSetSelected(ChildrenOf(page).at(0), TRUE, 0); };
  const Row rows[] = {
      {"deleting", selectRect, [&] { Key(VK_DELETE); }, [&] { return ChildrenOf(page).size() == 4; }},
      {"moving", selectRect,
       [&] {
         Drag({120, 110}, {150, 125});
       },
       [&] { return RectOf(ChildrenOf(page).at(0)).left == 130; }},
      {"pasting",
       [&] {
         selectRect();
         Key('C', {VK_CONTROL});
       },
       [&] { Key('V', {VK_CONTROL}); }, [&] { return ChildrenOf(page).size() == 6; }},
      {"drawing", [&] { UseTool(ANN_TOOL_ELLIPSE); },
       [&] {
         Drag({300, 200}, {380, 280});
         PumpMessages();
       },
       [&] { return ChildrenOf(page).size() == 6; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    row.prepare();
    SweepAllocations(
        [&] {
          row.step();
          return ANN_SUCCESS;
        },
        [&](int, bool failed) {
          // Without memory for its own state, a gesture may not happen at all, even after its snapshot.
          if (!failed) {
            EXPECT_TRUE(row.done());
          } else if (!row.done()) {
            EXPECT_EQ(Saved(page), original_);
          }
          ExpectDrawable(page);
          if (UndoSteps() == 1) {
            EXPECT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
            EXPECT_EQ(Saved(page), original_);
          }
          UseTool(ANN_TOOL_SELECT);
          Reset();
          row.prepare();
        });
  }
}

TEST_F(UndoSweep, TakingOrUndoingASnapshotIsWholeOrNothing) {
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  SweepAllocations([&] { return K_AnnAddUndoNode(automation); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     EXPECT_EQ(UndoSteps(), failed ? 0u : 1u);
                     EXPECT_EQ(Saved(page), original_);
                   });

  const auto change = [&] {
    Reset();
    ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
    K_AnnDestroy(ChildrenOf(page).at(1), 0);
    K_AnnSetText(ChildrenOf(page).at(2), L"another text, long enough to need memory too", 0);
    K_AnnSetLineWidth(ChildrenOf(page).at(0), 7, 0);
  };
  change();
  const std::string changed = Saved(page);
  SweepAllocations([&] { return K_AnnUndo(automation); },
                   [&](int status, bool failed) {
                     // Once the first object has gone, the rest of the snapshot comes back whatever happens.
                     EXPECT_TRUE(status == ANN_SUCCESS || (failed && status == ANN_ERR_NO_MEMORY)) << status;
                     const bool undone = status == ANN_SUCCESS;
                     EXPECT_EQ(Saved(page), undone ? original_ : changed);
                     EXPECT_EQ(UndoSteps(), undone ? 0u : 1u);
                     ExpectDrawable(page);
                     change();
                   });

  // A full stack rewrites its oldest step, which the page has outgrown.
  const auto outgrow = [&] {
    Reset();
    K_AnnSetUndoDepth(automation, 1);
    ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
    AddRect();
  };
  outgrow();
  const std::string grown = Saved(page);
  SweepAllocations([&] { return K_AnnAddUndoNode(automation); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     EXPECT_EQ(UndoSteps(), failed ? 0u : 1u);
                     EXPECT_EQ(Saved(page), grown);
                     if (!failed) {
                       ASSERT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
                       EXPECT_EQ(Saved(page), grown);
                     }
                     outgrow();
                   });
}

}  // namespace
}  // namespace zkann::test
