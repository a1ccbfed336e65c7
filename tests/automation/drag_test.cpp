// Moving, resizing and turning one object, its points and its name through K_AnnDefine.
#include <gmock/gmock.h>

#include <numbers>
#include <tuple>

#include "automation/define_fixture.h"

namespace zkann::test {
namespace {

using ::testing::ElementsAre;

// Takes objects through Begin, Append and End by direct calls and compares the geometry, the
// events told to the host and the ink on the window. An Append shows and tells a step, while the
// object itself changes at the End. Offsets are measured from the press, not from the step before.
// The tests then vary one thing at a time: zoom, restriction to the container, cancelled events,
// the type of the object, or a host that destroys the object in the middle. Most of them work on
// the member rect, which is made anew for each test once the automation is active.
class DragTest : public DefineTest {
 protected:
  // Continue is set on every event that arrives, false in the chosen phase and true in the others.
  // The phase is read through Value.Move even when the event tells of a rotation.
  void CancelPhase(uint32_t phase) {
    host.OnEvent = [phase](AnnEventRecord& event) { event.Continue = event.Value.Move.Phase != phase; };
  }

  AnnHandle rect = AddBox(page, ANNOBJECT_RECT, kBox);
};

TEST_F(DragTest, AMoveTellsEachPhaseAndAppliesAtTheEnd) {
  host.Forget();
  Define(rect, {150, 125}, ANN_DEFINE_BEGIN_MOVE);
  Define(rect, {160, 130}, ANN_DEFINE_APPEND);
  EXPECT_EQ(RectOf(rect), kBox);
  Define(rect, {180, 145}, ANN_DEFINE_END);
  EXPECT_EQ(RectOf(rect), (AnnRectD{130, 120, 230, 170}));

  using Seen = std::array<int64_t, 4>;
  std::vector<Seen> seen;
  for (const AnnEventRecord& event : host.EventsOf(ANN_EVENT_MOVE)) {
    const AnnMoveValue move = event.Value.Move;
    seen.push_back({move.Phase, event.When, move.OffsetX, move.OffsetY});
  }
  // Each phase is told twice, with When 0 and then 1. The offsets add up from the press at (150,
  // 125): (160, 130) gives 10, 5 and (180, 145) gives 30, 20, not 20, 15.
  EXPECT_THAT(seen, ElementsAre(Seen{1, 0, 0, 0}, Seen{1, 1, 0, 0}, Seen{2, 0, 10, 5}, Seen{2, 1, 10, 5},
                                Seen{3, 0, 30, 20}, Seen{3, 1, 30, 20}));
}

TEST_F(DragTest, RefusesWhatCannotBeDone) {
  for (const uint32_t state : {5u, 6u, 7u, 19u, ~0u}) {
    EXPECT_EQ(Define(rect, {}, state), ANN_ERR_INVALID_PARAMETER) << state;
  }
  EXPECT_EQ(K_AnnDefine(rect, nullptr, ANN_DEFINE_BEGIN_MOVE), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(Define(AddSample(ANNOBJECT_NOTE), {}, ANN_DEFINE_BEGIN_ROTATE), ANN_ERR_NOT_SUPPORTED);

  const AnnHandle line = AddSample(ANNOBJECT_LINE);
  const AnnPointD end{100, 100};
  // The press lies on the line, halfway between its ends, but no handle stands there.
  EXPECT_EQ(Define(line, {150, 125}, ANN_DEFINE_BEGIN_MOVE_POINT), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnDefine2(line, &end, ANN_DEFINE_BEGIN_MOVE), ANN_ERR_INVALID_PARAMETER);
  // For a line this call succeeds without starting a drag, which is why the End after it is
  // refused. On a box the same state does start one.
  EXPECT_EQ(K_AnnDefine2(line, &end, ANN_DEFINE_BEGIN_MOVE_POINT), ANN_SUCCESS);
  EXPECT_EQ(Define(line, {}, ANN_DEFINE_END), ANN_ERR_INVALID_PARAMETER) << "it should still be idle";
  Define(line, {100, 100}, ANN_DEFINE_BEGIN_MOVE_POINT);
  EXPECT_EQ(Define(line, {}, ANN_DEFINE_UPDATE), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(DragTest, AnEncryptedAreaStaysOverItsPixels) {
  const AnnHandle area = AddSample(ANNOBJECT_ENCRYPT);
  Define(area, {150, 125}, ANN_DEFINE_BEGIN_MOVE);
  AnnEncryptOptions scrambled{};
  scrambled.Size = sizeof scrambled;
  // The struct is zeroed, so both flagged settings are written as zero. From then on the area
  // refuses to move, even for the End of the drag that was already under way.
  scrambled.Flags = ANN_ENCRYPT_ENCRYPTOR | ANN_ENCRYPT_NEVER_ENCRYPTED;
  ASSERT_EQ(K_AnnSetEncryptOptions(area, &scrambled, 0), ANN_SUCCESS);
  for (const uint32_t state : {ANN_DEFINE_END, ANN_DEFINE_BEGIN_MOVE, ANN_DEFINE_BEGIN_RESIZE}) {
    EXPECT_EQ(Define(area, {200, 150}, state), ANN_ERR_NOT_SUPPORTED) << state;
  }

  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  // The selection holds both boxes. The encrypted one is left out without failing the drag, and
  // the other moves by 10.
  Drag(page, ANN_DEFINE_BEGIN_MOVE_SELECTED, {{150, 125}, {160, 125}});
  EXPECT_EQ(RectOf(area), kBox);
  EXPECT_EQ(RectOf(rect), (AnnRectD{110, 100, 210, 150}));
}

TEST_F(DragTest, CancelledStepsChangeNothingAndLeaveNoTrace) {
  for (const uint32_t phase : {ANN_PHASE_BEGIN, ANN_PHASE_UPDATE, ANN_PHASE_END}) {
    K_AnnSetRect(rect, &kBox);
    CancelPhase(phase);
    Drag(rect, ANN_DEFINE_BEGIN_MOVE, {{150, 125}, {160, 130}, {180, 145}});
    // Cancelling the Begin or an Update of a move does not stop the End from applying the whole
    // offset of 30, 20. Only a cancelled End keeps the box where it was.
    EXPECT_EQ(RectOf(rect), phase == ANN_PHASE_END ? kBox : (AnnRectD{130, 120, 230, 170})) << phase;
    EXPECT_EQ(Screen().InkCount(), 0) << phase;
  }
  host.OnEvent = nullptr;
  // The last pass cancelled the End, so the drag from (150, 125) is still open and this End moves
  // the box by 0, 10.
  EXPECT_EQ(Define(rect, {150, 135}, ANN_DEFINE_END), ANN_SUCCESS) << "a cancelled End leaves the drag open";
  EXPECT_EQ(RectOf(rect), (AnnRectD{100, 110, 200, 160}));

  CancelPhase(ANN_PHASE_BEGIN);
  EXPECT_EQ(Define(rect, {200, 125}, ANN_DEFINE_BEGIN_ROTATE), ANN_SUCCESS);
  // A rotation differs from a move: its cancelled Begin returns success but leaves no drag to end.
  EXPECT_EQ(Define(rect, {150, 200}, ANN_DEFINE_END), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(DragTest, AResizeKeepsTheOppositeSide) {
  // The handle on the right edge changes x alone. In the third case the corner passes the opposite
  // one, and the result is put in order again as 60, 70, 100, 100. In the last two the box has no
  // width or no height, so several handles share the pressed spot; the one chosen lets the box
  // grow right and down.
  const std::tuple<AnnRectD, POINT, POINT, AnnRectD> cases[]{
      {kBox, {200, 125}, {220, 125}, {100, 100, 220, 150}},
      {kBox, {100, 100}, {80, 90}, {80, 90, 200, 150}},
      {kBox, {200, 150}, {60, 70}, {60, 70, 100, 100}},
      {{100, 100, 100, 150}, {100, 150}, {140, 170}, {100, 100, 140, 170}},
      {{100, 100, 200, 100}, {200, 100}, {240, 170}, {100, 100, 240, 170}},
  };
  for (const auto& [before, from, to, after] : cases) {
    K_AnnSetRect(rect, &before);
    Drag(rect, ANN_DEFINE_BEGIN_RESIZE, {from, to});
    EXPECT_EQ(RectOf(rect), after) << to.x;
  }
}

TEST_F(DragTest, ATurnedBoxIsResizedAlongItsOwnEdges) {
  const AnnHandle slanted = AddBox(page, ANNOBJECT_RECT, {0, 0, 100, 50});
  const AnnPointD origin{};
  // An angle with cosine 0.8 and sine 0.6 keeps the corners whole: (100, 0) goes to (80, 60) and
  // (100, 50) to (50, 100).
  K_AnnRotate(slanted, std::atan2(3, 4) * 180 / std::numbers::pi, &origin, 0);
  // The press is midway between those two corners, and the drag of (40, 30) is 50 units along the
  // turned width. Both corners shift by it, and the far side stays.
  Drag(slanted, ANN_DEFINE_BEGIN_RESIZE, {{65, 80}, {105, 110}});
  EXPECT_EQ(PointsOf(slanted), (Points{{0, 0}, {-30, 40}, {90, 130}, {120, 90}}));
}

TEST_F(DragTest, DragsCountInObjectUnitsUnderAZoom) {
  Zoom(page, 2);
  // At scale 2 the press is at (150, 125) in object units and the 200 pixels are 100 units, which
  // brings the corner to (0, 0). The next drag of 40, 20 adds 20, 10.
  Drag(rect, ANN_DEFINE_BEGIN_MOVE, {{300, 250}, {100, 50}});
  Drag(rect, ANN_DEFINE_BEGIN_RESIZE, {{200, 100}, {240, 120}});
  EXPECT_EQ(RectOf(rect), (AnnRectD{0, 0, 120, 60}));
}

TEST_F(DragTest, AChosenCenterHoldsForOneRotation) {
  Define(rect, {100, 100}, ANN_DEFINE_SET_ROTATE_CENTER);
  // The pointer goes from straight above the center to its right, a quarter turn clockwise.
  Drag(rect, ANN_DEFINE_BEGIN_ROTATE, {{100, 45}, {155, 100}});
  EXPECT_EQ(RectOf(rect), (AnnRectD{50, 100, 100, 200}));
  EXPECT_NEAR(double{host.EventsOf(ANN_EVENT_ROTATE).back().Value.Transform.Angle}, 90, 1e-9);

  Drag(rect, ANN_DEFINE_BEGIN_ROTATE, {{75, 50}, {200, 150}});
  // No center was set for this one, so the box turns about its own middle, (75, 150).
  EXPECT_EQ(RectOf(rect), (AnnRectD{25, 125, 125, 175}));
}

TEST_F(DragTest, TheCenterHandleTakesTheGripAlong) {
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{100, 200}, {200, 200}});
  K_AnnSetSelected(line, TRUE, 0);
  EXPECT_EQ(K_AnnDefine(line, nullptr, ANN_DEFINE_BEGIN_MOVE_ROTATE_CENTER), ANN_SUCCESS);
  EXPECT_EQ(Define(line, {300, 100}, ANN_DEFINE_END), ANN_SUCCESS);
  // The left and the bottom reach 4 beyond the line, and the right 4 beyond the moved center at x
  // = 300. The top is 33 above the center, because the grip has come along.
  EXPECT_EQ(BoundsOf(line), (RECT{96, 67, 304, 204}));
  EXPECT_EQ(PointsOf(line), (Points{{100, 200}, {200, 200}}));
}

TEST_F(DragTest, ARestrictedObjectStopsWhereItLastFitted) {
  K_AnnSetRestrictToContainer(rect, TRUE, 0);
  Drag(rect, ANN_DEFINE_BEGIN_MOVE, {{150, 125}, {250, 125}, {390, 125}});
  // The End is beyond the edge, so the box keeps the place of the Append, 100 to the right, and
  // the mouse cursor is put back to that step's point.
  EXPECT_EQ(RectOf(rect), (AnnRectD{200, 100, 300, 150}));
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(host.get(), &cursor);
  EXPECT_EQ(cursor, (POINT{250, 125}));

  // Children count from their container's corner, and its edge is inside.
  const AnnRectD inset{50, 40, 400, 300};
  K_AnnSetRect(page, &inset);
  // The box now shows at (250, 140) in the window, and its middle is pressed. Moving by -200, -100
  // brings it exactly to the corner, which still fits; one pixel more does not.
  Drag(rect, ANN_DEFINE_BEGIN_MOVE, {{300, 165}, {100, 65}, {99, 65}});
  EXPECT_EQ(RectOf(rect), (AnnRectD{0, 0, 100, 50}));
}

TEST_F(DragTest, ARestrictedPointStaysInsideThoughItsObjectDoesNot) {
  const AnnHandle path = AddPoints(page, ANNOBJECT_POLYLINE, {{100, 100}, {150, 150}, {500, 100}});
  K_AnnSetRestrictToContainer(path, TRUE, 0);
  Drag(path, ANN_DEFINE_BEGIN_MOVE_POINT, {{100, 100}, {50, 50}, {-50, 50}});
  // Just the dragged point is held to the container. The one at x = 500 is outside already and
  // does not block the drag.
  EXPECT_EQ(PointsOf(path), (Points{{50, 50}, {150, 150}, {500, 100}}));
}

TEST_F(DragTest, AHandleMovesThePointThatItStandsFor) {
  Points points;
  for (int i = 0; i < 6; ++i) points.push_back({20.0 + 30 * i, 200});
  const AnnHandle path = AddPoints(page, ANNOBJECT_POLYLINE, points);
  K_AnnSetNodes(path, TRUE, 2, 0);
  // The press is one pixel off the handle. The point moves by the drag, 0, 50, and does not jump
  // to the pointer, so it ends at (110, 250).
  Drag(path, ANN_DEFINE_BEGIN_MOVE_POINT, {{111, 201}, {111, 251}});
  const AnnMovePointValue told = host.EventsOf(ANN_EVENT_MOVE_POINT).back().Value.MovePoint;
  EXPECT_EQ(told.Index, 3u);
  // Even the last event of the drag tells where the point stood before it.
  EXPECT_EQ((AnnPointD{told.X, told.Y}), points[3]);
  Drag(path, ANN_DEFINE_BEGIN_MOVE_POINT, {{170, 200}, {180, 210}});
  points[3] = {110, 250};
  points[5] = {180, 210};
  EXPECT_EQ(PointsOf(path), points);

  const AnnHandle pointer = AddSample(ANNOBJECT_POINTER);
  Drag(pointer, ANN_DEFINE_BEGIN_MOVE_POINT, {{200, 150}, {250, 50}});
  EXPECT_EQ(PointsOf(pointer), (Points{{100, 100}, {250, 50}}));
  // The rectangle is kept in order, though the points stay in theirs, with the tip above the
  // start.
  EXPECT_EQ(RectOf(pointer), (AnnRectD{100, 50, 250, 100}));
}

TEST_F(DragTest, ATextPointerIsResizedByItsBoxAndAimedByItsTip) {
  const AnnHandle callout = AddSample(ANNOBJECT_TEXTPOINTER);
  K_AnnSetRestrictToContainer(callout, TRUE, 0);
  // This presses the middle of the box's top edge. The edge follows to 80 and stays there, because
  // -5 is outside the container.
  Drag(callout, ANN_DEFINE_BEGIN_MOVE_POINT, {{150, 100}, {150, 80}, {150, -5}});
  const AnnMovePointValue told = host.EventsOf(ANN_EVENT_MOVE_POINT).back().Value.MovePoint;
  EXPECT_EQ(told.Index, 7u);
  EXPECT_EQ((AnnPointD{told.X, told.Y}), (AnnPointD{150, 100}));
  Drag(callout, ANN_DEFINE_BEGIN_MOVE_POINT, {{260, 200}, {20, 30}});
  // The four corners come first and the tip last. Aiming the tip leaves the box alone.
  EXPECT_EQ(PointsOf(callout), (Points{{100, 80}, {100, 150}, {200, 150}, {200, 80}, {20, 30}}));
}

TEST_F(DragTest, ACrossProductKeepsItsArmsSquare) {
  const AnnHandle cross = AddSample(ANNOBJECT_CROSSPRODUCT);
  Drag(cross, ANN_DEFINE_BEGIN_RESIZE, {{200, 100}, {260, 130}});
  // The arm grows along its own line, so the 30 downwards are dropped.
  EXPECT_EQ(PointsOf(cross), (Points{{100, 100}, {260, 100}, {150, 100}, {150, 50}, {150, 150}}));
  Drag(cross, ANN_DEFINE_BEGIN_MOVE, {{150, 135}, {200, 145}});
  // A press on the second arm slides it along the first by 50 and along itself by 10. The first
  // arm stays.
  EXPECT_EQ(PointsOf(cross), (Points{{100, 100}, {260, 100}, {200, 100}, {200, 60}, {200, 160}}));
  Drag(cross, ANN_DEFINE_BEGIN_RESIZE, {{200, 100}, {210, 120}});
  // A press on the crossing takes the whole figure along by 10, 20.
  EXPECT_EQ(PointsOf(cross), (Points{{110, 120}, {270, 120}, {210, 120}, {210, 80}, {210, 180}}));
}

TEST_F(DragTest, ANameIsDraggedAloneAndStaysInsideTheContainer) {
  wchar_t text[] = L"Name";
  AnnNameOptions name{};
  name.Size = sizeof name;
  name.Flags = ANN_NAME_TEXT;
  name.Text = text;
  K_AnnSetNameOptions(rect, &name, 0);
  host.Forget();
  Define(rect, {105, 95}, ANN_DEFINE_BEGIN_MOVE_NAME);
  const RECT lifted = Screen().InkBounds();
  Define(rect, {135, 75}, ANN_DEFINE_APPEND);
  EXPECT_EQ(Screen().InkBounds().left, lifted.left + 30);
  Define(rect, {-500, 75}, ANN_DEFINE_END);
  EXPECT_EQ(Screen().InkCount(), 0);

  name.Flags = ANN_NAME_OFFSET;
  K_AnnGetNameOptions(rect, &name, sizeof name);
  // The drag asks for -605 across, but the name is stopped at -99, while the -20 upwards is free
  // to apply.
  EXPECT_EQ((AnnPointD{name.OffsetX, name.OffsetY}), (AnnPointD{-99, -20}));
  EXPECT_EQ(RectOf(rect), kBox);
  // Three steps give two events each, and here both of a pair come with When set to before.
  EXPECT_EQ(host.EventsOf(ANN_EVENT_NAME_OFFSET).size(), 6u);
  for (const AnnEventRecord& event : host.Events) EXPECT_EQ(event.When, ANN_EVENT_BEFORE);
}

TEST_F(DragTest, APointOfABoxResizesAndTurnsIt) {
  const AnnPointD left{100, 125};
  const AnnPointD right{200, 125};
  K_AnnDefine2(rect, &left, ANN_DEFINE_SET_ROTATE_CENTER);
  EXPECT_EQ(K_AnnDefine2(rect, &right, ANN_DEFINE_BEGIN_MOVE_POINT), ANN_SUCCESS);
  EXPECT_EQ(Define(rect, {180, 180}, ANN_DEFINE_UPDATE), ANN_SUCCESS);
  Define(rect, {100, 275}, ANN_DEFINE_END);
  // From the center at (100, 125) the pressed point goes from 100 to the right to 150 straight
  // down. So the box becomes 150 long, turns a quarter and keeps its thickness of 50.
  EXPECT_EQ(RectOf(rect), (AnnRectD{75, 125, 125, 275}));
  EXPECT_EQ(host.EventsOf(ANN_EVENT_MOVE_RECT_POINT).size(), 6u);
  EXPECT_TRUE(host.EventsOf(ANN_EVENT_RESIZE).empty());

  K_AnnSetRect(rect, &kBox);
  Drag(rect, ANN_DEFINE_BEGIN_MOVE_POINT, {{150, 125}, {160, 125}});
  EXPECT_EQ(RectOf(rect), (AnnRectD{100, 100, 210, 150})) << "a press on the centre has no direction";

  const AnnHandle note = AddSample(ANNOBJECT_NOTE);
  EXPECT_EQ(Define(note, {200, 150}, ANN_DEFINE_BEGIN_MOVE_POINT), ANN_ERR_NOT_SUPPORTED);
  Drag(note, ANN_DEFINE_BEGIN_MOVE, {{150, 125}, {160, 125}});
  EXPECT_EQ(RectOf(note), (AnnRectD{110, 100, 210, 150}));
}

TEST_F(DragTest, ACombinedMatrixGathersStepsAndAppliesThemOnce) {
  EXPECT_EQ(K_AnnDefine(rect, nullptr, ANN_DEFINE_END_MATRIX), ANN_SUCCESS);
  EXPECT_EQ(RectOf(rect), kBox);

  Define(rect, {0, 0}, ANN_DEFINE_BEGIN_MOVE);
  // The matrix is begun while a move is already open, and that move's later steps go into it.
  K_AnnDefine(rect, nullptr, ANN_DEFINE_BEGIN_MATRIX);
  host.Forget();
  Define(rect, {10, 0}, ANN_DEFINE_APPEND);
  // Inside the matrix the steps multiply up, so 10, 0 and then 0, 20 make 10, 20. In a plain drag
  // the End would replace the Append.
  Define(rect, {0, 20}, ANN_DEFINE_END);
  K_AnnDefine(rect, nullptr, ANN_DEFINE_SHOW_MATRIX);
  EXPECT_EQ(Screen().InkBounds(), (RECT{110, 120, 211, 171}));
  EXPECT_EQ(RectOf(rect), kBox);
  EXPECT_TRUE(host.Events.empty());
  // The second call finds nothing gathered and must not apply the offset again.
  for (int i = 0; i < 2; ++i) K_AnnDefine(rect, nullptr, ANN_DEFINE_END_MATRIX);
  EXPECT_EQ(RectOf(rect), (AnnRectD{110, 120, 210, 170}));
  EXPECT_EQ(Screen().InkCount(), 0);
}

TEST_F(DragTest, TheHostMayDestroyOrEmptyTheObjectAtAnyMessage) {
  for (const uint32_t begin :
       {ANN_DEFINE_BEGIN_MOVE, ANN_DEFINE_BEGIN_MOVE_POINT, ANN_DEFINE_BEGIN_RESIZE_SELECTED}) {
    for (int fatal = 0; fatal < 28; ++fatal) {
      const AnnHandle path = AddSample(ANNOBJECT_POLYLINE);
      K_AnnSetSelected(path, TRUE, 0);
      // Half of fatal is the number of messages to let pass, and its lowest bit picks emptying or
      // destroying. The counter is shared because both handlers hold a copy of the lambda and must
      // count together. It drops before the call, so messages caused by the strike cannot strike
      // again.
      const auto strike = [&, left = std::make_shared<int>(fatal / 2)] {
        if ((*left)-- != 0) return;
        fatal % 2 ? K_AnnDestroy(path, ANN_FLAG_NO_NOTIFY) : K_AnnSetPoints(path, nullptr, 0);
      };
      host.OnEvent = [=](AnnEventRecord&) { strike(); };
      host.OnNotify = [=](uint32_t, LPARAM) { strike(); };
      for (const uint32_t state : {begin, uint32_t{ANN_DEFINE_APPEND}, uint32_t{ANN_DEFINE_END}}) {
        // Looked up before the step: the step in which the object dies still succeeds, and the
        // ones after it are refused. An emptied object still exists, so its steps succeed.
        const int expected = Exists(path) ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
        EXPECT_EQ(Define(path, {200, state == begin ? 100 : 120}, state), expected) << begin << " " << fatal;
      }
      // The handlers refer to path, so they go before it leaves scope.
      host.OnEvent = nullptr;
      host.OnNotify = nullptr;
      K_AnnDestroy(path, ANN_FLAG_NO_NOTIFY);
    }
  }
}

TEST_F(DragTest, WorksWithoutAWindowOrAnAutomation) {
  const Owned loose = CopyOf(rect);
  K_AnnSetWnd(loose, nullptr);
  Drag(loose, ANN_DEFINE_BEGIN_MOVE, {{150, 125}, {160, 130}, {180, 145}});
  EXPECT_EQ(RectOf(loose), (AnnRectD{130, 120, 230, 170}));
}

}  // namespace
}  // namespace zkann::test
