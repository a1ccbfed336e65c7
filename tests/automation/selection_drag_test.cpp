// Selecting by a rectangle or a band, and dragging several objects with their frame.
#include <gmock/gmock.h>

#include "automation/define_fixture.h"

namespace zkann::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Feeds pointer steps to the define calls and checks where objects, selection frame and band end
// up. The two boxes share their top and bottom, so the frame around both starts as
// (100,100)-(300,150), and the expected numbers follow from that. FrameHandleAt serves as the
// probe for the frame: a handle found at a point proves where that corner or edge lies. Operations
// on the frame need a selection first, so the tests select before they drag.
class SelectionDragTest : public DefineTest {
 protected:
  static constexpr AnnRectD kOtherBox{250, 100, 300, 150};

  void SelectBoth() { K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN); }

  // The identifier of the frame's handle there, which a resize then holds.
  int FrameHandleAt(POINT point) {
    uint32_t code = ANN_HIT_NONE;
    AnnHandle hit = nullptr;
    AnnHitTestInfo info{};
    K_AnnHitTest(page, &point, &code, &hit, &info, sizeof info);
    // Identifier 0 is a real handle, the top left corner, so a miss has to be -1.
    return code == ANN_HIT_MULTISELECT_HANDLE ? static_cast<int>(info.HandleId) : -1;
  }

  AnnHandle left = AddBox(page, ANNOBJECT_RECT, kBox);
  AnnHandle right = AddBox(page, ANNOBJECT_RECT, kOtherBox);
};

TEST_F(SelectionDragTest, ARectangleSelectsWhatLiesWhollyInsideIt) {
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES);
  // This one starts at the box's own left edge, x = 100, and so does not hold it wholly; the next
  // starts one unit further out.
  const RECT cutting{100, 99, 201, 151};
  const RECT touching{99, 99, 201, 151};
  EXPECT_EQ(K_AnnSelectRect(page, nullptr), ANN_ERR_INVALID_PARAMETER);
  K_AnnSelectRect(page, &cutting);
  EXPECT_EQ(Get(K_AnnGetSelectCount, page), 0u);
  // Called on a child, it still selects the sibling that lies inside the rectangle. With rotation
  // handles off, the selection then reaches 4 pixels past that box on each side.
  K_AnnSelectRect(right, &touching);
  EXPECT_EQ(Get(K_AnnGetSelectRect, page), (RECT{96, 96, 204, 154}));
}

TEST_F(SelectionDragTest, ABandAddsToTheSelectionAndSaysSo) {
  K_AnnSetSelected(right, TRUE, 0);
  host.Forget();
  // This band encloses nothing. The next one encloses the left box but the host refuses the
  // selection, so neither may report a change.
  Drag(page, ANN_DEFINE_BEGIN_SELECT, {{10, 10}, {50, 50}});
  Cancel(ANN_EVENT_SELECTED);
  Drag(page, ANN_DEFINE_BEGIN_SELECT, {{220, 170}, {80, 80}});
  EXPECT_THAT(host.Codes(), Not(Contains(ANN_NOTIFY_CHANGED)));

  host.OnEvent = nullptr;
  // Also begun on a child, and drawn from bottom right to top left: the band must put its corners
  // in order itself.
  Define(left, {220, 170}, ANN_DEFINE_BEGIN_SELECT);
  Define(page, {150, 150}, ANN_DEFINE_APPEND);
  Define(page, {90, 80}, ANN_DEFINE_UPDATE);
  EXPECT_EQ(Screen().InkBounds(), (RECT{90, 80, 220, 170}));
  Define(page, {80, 80}, ANN_DEFINE_END);
  EXPECT_EQ(Screen().InkCount(), 0);
  EXPECT_THAT(host.Notifications, Contains(Notification{ANN_NOTIFY_CHANGED, page}));
  // The right edge's middle handle lies at y = 125 of a frame that ends at x = 300, so the box
  // selected before is still in the selection.
  EXPECT_EQ(FrameHandleAt({300, 125}), 6);
}

TEST_F(SelectionDragTest, AZoomEndsTheBandWithoutSelecting) {
  Define(page, {10, 10}, ANN_DEFINE_BEGIN_SELECT);
  // A zoom that leaves the scale at 1 does not interrupt the band; the one to 0.5 does, and the
  // end then has nothing to finish. The band would have enclosed both boxes.
  Zoom(page, 1);
  EXPECT_EQ(Define(page, {390, 290}, ANN_DEFINE_APPEND), ANN_SUCCESS);
  Zoom(page, 0.5);
  EXPECT_EQ(Define(page, {390, 290}, ANN_DEFINE_END), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(Get(K_AnnGetSelectCount, page), 0u);
}

TEST_F(SelectionDragTest, TheFrameScalesEverythingAboutItsOppositeHandle) {
  SelectBoth();
  ASSERT_EQ(FrameHandleAt({300, 125}), 6);
  host.Forget();
  // The frame grows from 200 to 250 wide, a factor of 1.25 about x = 100. The right box's left
  // edge goes from 250 to 100 + 150 * 1.25 = 287.5.
  Drag(page, ANN_DEFINE_BEGIN_RESIZE_SELECTED, {{300, 125}, {350, 125}});
  EXPECT_EQ(RectOf(left), (AnnRectD{100, 100, 225, 150}));
  EXPECT_EQ(RectOf(right), (AnnRectD{287.5, 100, 350, 150}));
  EXPECT_EQ(FrameHandleAt({350, 150}), 2);

  ASSERT_EQ(host.Events.size(), 10u);
  EXPECT_EQ(host.Events.front().Event, ANN_EVENT_RESIZE_SELECTED);
  EXPECT_EQ(host.Events.back().Event, ANN_EVENT_RESIZE_SELECTED);
  EXPECT_EQ(host.Events[5].Busy, ANN_BUSY_RESIZE_SELECTED);
}

TEST_F(SelectionDragTest, AMoveCarriesTheFrameToTheReleasePoint) {
  const AnnRectD inset{20, 10, 400, 300};
  K_AnnSetRect(page, &inset);
  SelectBoth();
  // The move is release minus press, (10, 50); the point between adds nothing. The page's origin
  // at (20, 10) shifts what is seen, so the frame's corner (310, 200) is found at (330, 210).
  Drag(left, ANN_DEFINE_BEGIN_MOVE_SELECTED, {{150, 125}, {155, 125}, {160, 175}});
  EXPECT_EQ(RectOf(left), (AnnRectD{110, 150, 210, 200}));
  EXPECT_EQ(RectOf(right), (AnnRectD{260, 150, 310, 200}));
  EXPECT_EQ(Screen().InkCount(), 0);
  ASSERT_EQ(FrameHandleAt({330, 210}), 2);

  // Halves the frame, 200 by 50 to 100 by 25, about its top left corner.
  Drag(page, ANN_DEFINE_BEGIN_RESIZE_SELECTED, {{330, 210}, {230, 185}});
  EXPECT_EQ(RectOf(left), (AnnRectD{110, 150, 160, 175}));
}

TEST_F(SelectionDragTest, TheFrameStaysAroundAnObjectThatTheHostHoldsBack) {
  SelectBoth();
  Cancel(ANN_EVENT_MOVE, right);
  Drag(page, ANN_DEFINE_BEGIN_MOVE_SELECTED, {{150, 125}, {100, 125}});
  // The left box went 50 to the left and the right one stayed, so the frame has to be measured
  // anew; merely shifted, it would end at x = 250.
  EXPECT_EQ(FrameHandleAt({50, 100}), 0);
  EXPECT_EQ(FrameHandleAt({300, 150}), 2);
}

TEST_F(SelectionDragTest, ACancelledOperationMovesNothing) {
  SelectBoth();
  Cancel(ANN_EVENT_MOVE_SELECTED);
  Drag(page, ANN_DEFINE_BEGIN_MOVE_SELECTED, {{150, 125}, {160, 130}, {170, 135}});
  EXPECT_EQ(RectOf(left), kBox);
  EXPECT_EQ(FrameHandleAt({300, 150}), 2);
}

TEST_F(SelectionDragTest, AllTurnAboutOneCenterAndUprightTypesOrbit) {
  K_AnnSetSelected(left, TRUE, 0);
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE, kOtherBox);
  K_AnnSetSelected(note, TRUE, 0);
  Define(page, {200, 150}, ANN_DEFINE_SET_ROTATE_CENTER);
  // From straight above the centre to its right is a quarter turn clockwise. The note's middle
  // goes from (275,125) to (225,225).
  Drag(page, ANN_DEFINE_BEGIN_ROTATE_SELECTED, {{200, 50}, {250, 100}, {300, 150}});
  EXPECT_EQ(RectOf(left), (AnnRectD{200, 50, 250, 150}));
  EXPECT_EQ(RectOf(note), (AnnRectD{200, 200, 250, 250}));

  // An object that took no part has not been given that centre.
  Drag(right, ANN_DEFINE_BEGIN_ROTATE, {{275, 50}, {350, 125}});
  // A quarter turn about its own middle (275,125) lays this square onto itself; about (200,150) it
  // would land elsewhere.
  EXPECT_EQ(RectOf(right), kOtherBox);
}

TEST_F(SelectionDragTest, ATurnedFrameScalesAlongItsOwnAxes) {
  SelectBoth();
  Define(page, {200, 125}, ANN_DEFINE_SET_ROTATE_CENTER);
  Drag(page, ANN_DEFINE_BEGIN_ROTATE_SELECTED, {{200, 70}, {255, 125}});
  ASSERT_EQ(FrameHandleAt({200, 225}), 6);
  // The turned frame runs from y = 25 to 225, and the pull of 50 along it scales by 1.25 about y =
  // 25. The 10 sideways has no effect on an edge handle.
  Drag(page, ANN_DEFINE_BEGIN_RESIZE_SELECTED, {{200, 225}, {210, 275}});
  EXPECT_EQ(RectOf(left), (AnnRectD{175, 25, 225, 150}));
  EXPECT_EQ(RectOf(right), (AnnRectD{175, 212.5, 225, 275}));
}

TEST_F(SelectionDragTest, AnEdgeHandleDoesNotShearASlantedBox) {
  K_AnnRotate(right, 30, nullptr, 0);
  SelectBoth();
  ASSERT_EQ(FrameHandleAt({100, 125}), 4);
  Drag(page, ANN_DEFINE_BEGIN_RESIZE_SELECTED, {{100, 125}, {20, 125}});
  const Points corners = PointsOf(right);
  const AnnPointD down{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  const AnnPointD across{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
  // Zero means that the corner is still a right angle. Stretching the points along x alone, by
  // about 1.38, would leave roughly -990 here.
  EXPECT_NEAR(down.x * across.x + down.y * across.y, 0, 1e-6);
  // The side was 50 long, so the box did grow and was not just left as it was.
  EXPECT_GT(std::hypot(across.x, across.y), 60);
}

}  // namespace
}  // namespace zkann::test
