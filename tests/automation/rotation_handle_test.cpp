// Turning objects, and the selection's frame, by their rotation handles with the mouse.
#include "support/automation.h"

namespace zkann::test {
namespace {

class RotationHandle : public AutomationTest {
 protected:
  struct Hit {
    uint32_t Code = ANN_HIT_NONE;
    uint32_t Id = 0;
    AnnHandle Object = nullptr;
  };

  Hit HitAt(POINT point) {
    Hit hit;
    AnnHitTestInfo info{};
    EXPECT_EQ(K_AnnHitTest(page, &point, &hit.Code, &hit.Object, &info, sizeof info), ANN_SUCCESS);
    hit.Id = info.HandleId;
    return hit;
  }

  // As a user draws it: the new rectangle is the one selected.
  AnnHandle DrawRect() {
    UseTool(ANN_TOOL_RECT);
    Drag({100, 100}, {200, 150});
    UseTool(ANN_TOOL_SELECT);
    return Newest();
  }
};

TEST_F(RotationHandle, TheCenterMovesWithItsGripAndTheGripTurnsAboutIt) {
  const AnnHandle rect = DrawRect();
  ASSERT_EQ(RectOf(rect), (AnnRectD{100, 100, 200, 150}));
  const Hit grip = HitAt({150, 70});
  EXPECT_EQ(grip.Code, ANN_HIT_ROTATE_HANDLE);
  EXPECT_EQ(grip.Id, ANN_HANDLE_ID_ROTATE_GRIP);
  EXPECT_EQ(grip.Object, rect);

  Drag({150, 125}, {100, 100});
  EXPECT_EQ(RectOf(rect), (AnnRectD{100, 100, 200, 150}));
  const Hit moved = HitAt({100, 45});
  EXPECT_EQ(std::pair(moved.Code, moved.Id), std::pair(ANN_HIT_ROTATE_HANDLE, ANN_HANDLE_ID_ROTATE_GRIP));

  Drag({100, 45}, {155, 100});
  EXPECT_EQ(RectOf(rect), (AnnRectD{50, 100, 100, 200}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(UndoSteps(), 3u);
}

TEST_F(RotationHandle, TheFramesGripTurnsTheWholeSelection) {
  const AnnHandle left = AddRect({100, 100, 150, 150});
  const AnnHandle right = AddRect({250, 100, 300, 150});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  const Hit grip = HitAt({200, 70});
  ASSERT_EQ(std::pair(grip.Code, grip.Id), std::pair(ANN_HIT_MULTISELECT_ROTATE_HANDLE, 101u));
  host.Forget();
  Drag({200, 70}, {230, 125});
  EXPECT_EQ(RectOf(left), (AnnRectD{175, 25, 225, 75}));
  EXPECT_EQ(RectOf(right), (AnnRectD{175, 175, 225, 225}));
  const std::vector<AnnEventRecord> turns = host.EventsOf(ANN_EVENT_ROTATE_SELECTED);
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns.back().When, ANN_EVENT_AFTER);
}

}  // namespace
}  // namespace zkann::test
