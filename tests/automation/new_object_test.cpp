// Giving new objects their points through K_AnnDefine.
#include "automation/define_fixture.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

// Feeds points to new objects one K_AnnDefine step at a time and checks the points they end up
// with and what is drawn meanwhile. A sequence starts with a begin step, goes on with updates for
// the floating position and appends for fixed points, and closes with an end step. New makes the
// object in the page, Click plays a list of clicks through those steps, and some tests send the
// steps themselves to look at the screen between them.
class NewObjectTest : public DefineTest {
 protected:
  AnnHandle New(AnnObjectType type) {
    AnnHandle object = nullptr;
    EXPECT_EQ(K_AnnCreateItem(page, type, FALSE, &object), ANN_SUCCESS);
    return object;
  }

  // As the mouse does it: a move before each click, and the last click is the End.
  AnnHandle Click(AnnObjectType type, const std::vector<POINT>& clicks) {
    const AnnHandle object = New(type);
    Define(object, clicks[0], ANN_DEFINE_BEGIN_SET);
    for (size_t i = 1; i < clicks.size(); ++i) {
      Define(object, clicks[i], ANN_DEFINE_UPDATE);
      // With two clicks the second is at once the end and nothing is appended; with three the
      // middle one is. A list of one click would begin and never end.
      Define(object, clicks[i], i + 1 < clicks.size() ? ANN_DEFINE_APPEND : ANN_DEFINE_END);
    }
    return object;
  }
};

TEST_F(NewObjectTest, EachFamilyTakesItsPoints) {
  struct Case {
    AnnObjectType Type;
    std::vector<POINT> Clicks;
    Points Expected;
  };
  // Boxes come out as four corners from the top left, however they were drawn. Polylines and
  // polygons drop a repeated last point, and polygons also one that returns to the start, but two
  // points stay even if equal. The protractor's first click becomes its middle point. A cross
  // product gets a crossbar reaching 50 to each side; at y = 20 the upper end stops at 0 while the
  // lower stays at 70. The text pointer adds the first click to its box.
  const Case cases[]{
      {ANNOBJECT_RECT, {{200, 150}, {100, 100}}, {{100, 100}, {100, 150}, {200, 150}, {200, 100}}},
      {ANNOBJECT_POINTER, {{200, 150}, {100, 100}}, {{200, 150}, {100, 100}}},
      {ANNOBJECT_POINT, {{200, 150}, {100, 100}}, {{100, 100}}},
      {ANNOBJECT_FREEHAND, {{10, 10}, {10, 10}}, {{10, 10}, {10, 10}}},
      {ANNOBJECT_POLYLINE, {{10, 10}, {90, 10}, {90, 90}, {90, 90}}, {{10, 10}, {90, 10}, {90, 90}}},
      {ANNOBJECT_POLYGON, {{10, 10}, {90, 10}, {90, 90}, {10, 10}, {10, 10}}, {{10, 10}, {90, 10}, {90, 90}}},
      {ANNOBJECT_POLYGON, {{10, 10}, {10, 10}, {10, 10}}, {{10, 10}, {10, 10}}},
      {ANNOBJECT_CURVE, {{10, 10}, {90, 10}, {90, 90}}, {{10, 10}, {90, 10}, {90, 90}}},
      {ANNOBJECT_PROTRACTOR, {{50, 50}, {90, 50}, {50, 10}}, {{90, 50}, {50, 50}, {50, 10}}},
      {ANNOBJECT_CROSSPRODUCT,
       {{100, 100}, {200, 100}},
       {{100, 100}, {200, 100}, {150, 100}, {150, 50}, {150, 150}}},
      {ANNOBJECT_CROSSPRODUCT,
       {{100, 20}, {200, 20}},
       {{100, 20}, {200, 20}, {150, 20}, {150, 0}, {150, 70}}},
      {ANNOBJECT_TEXTPOINTER, {{90, 60}, {10, 20}}, {{10, 20}, {10, 60}, {90, 60}, {90, 20}, {90, 60}}},
  };
  for (const auto& [type, clicks, expected] : cases)
    EXPECT_EQ(PointsOf(Click(type, clicks)), expected) << type;
}

TEST_F(NewObjectTest, PointListsStopGrowingAtTheirLimits) {
  // Each row holds the type, the step that is repeated, how often, and the count of points
  // expected at the end.
  const std::tuple<AnnObjectType, uint32_t, int, uint32_t> cases[]{
      {ANNOBJECT_FREEHAND, ANN_DEFINE_UPDATE, 20000, 16383},
      {ANNOBJECT_POLYLINE, ANN_DEFINE_APPEND, 20000, 16384},
      {ANNOBJECT_PROTRACTOR, ANN_DEFINE_APPEND, 5, 3},
      {ANNOBJECT_POLYRULER, ANN_DEFINE_APPEND, 1, 2},
  };
  // With no window on the page, the 40,006 steps have nothing to draw on.
  K_AnnSetWnd(page, nullptr);
  for (const auto& [type, step, steps, count] : cases) {
    const AnnHandle object = New(type);
    Define(object, {0, 0}, ANN_DEFINE_BEGIN_SET);
    // Neighbouring points differ, as in (199, 0) and then (0, 1), so none is dropped as a repeat.
    // A step past the limit still succeeds; the list just stops growing.
    for (int i = 1; i <= steps; ++i) ASSERT_EQ(Define(object, {i % 200, i / 200}, step), ANN_SUCCESS);
    Define(object, {300, 200}, ANN_DEFINE_END);
    EXPECT_EQ(Get(K_AnnGetPointCount, object), count) << type;
  }
}

TEST_F(NewObjectTest, AnObjectEndsUpWhereItWasDrawn) {
  Zoom(page, 2);
  const AnnHandle rect = New(ANNOBJECT_RECT);
  // An offset from before must not shift the drawn object: it ends at zero, and the window points
  // 100 to 200 become 50 to 100 at zoom 2.
  K_AnnSetOffsetX(rect, 7, 0);
  host.Forget();
  Drag(rect, ANN_DEFINE_BEGIN_SET, {{100, 100}, {150, 120}, {200, 150}});
  EXPECT_EQ(RectOf(rect), (AnnRectD{50, 50, 100, 75}));
  EXPECT_EQ(Get(K_AnnGetOffsetX, rect), 0);
  EXPECT_TRUE(host.Events.empty() && host.Notifications.empty());
  // The drag is over, so there is nothing to append to.
  EXPECT_EQ(Define(rect, {}, ANN_DEFINE_APPEND), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(NewObjectTest, FinishedSegmentsStayInTheirOwnColor) {
  const AnnHandle path = New(ANNOBJECT_POLYLINE);
  K_AnnSetForeColor(path, RGB(0, 0, 255), 0);
  Define(path, {10, 10}, ANN_DEFINE_BEGIN_SET);
  Define(path, {100, 10}, ANN_DEFINE_UPDATE);
  Define(path, {100, 10}, ANN_DEFINE_APPEND);
  Define(path, {150, 60}, ANN_DEFINE_UPDATE);
  Define(path, {100, 100}, ANN_DEFINE_UPDATE);
  EXPECT_EQ(Screen().At(50, 10), RGB(0, 0, 255));
  // On the floating segment, which shows in black and not in the object's blue.
  EXPECT_EQ(Screen().At(100, 50), RGB(0, 0, 0));
  Define(path, {100, 100}, ANN_DEFINE_END);
  // The end takes the floating segment away and leaves the finished one, pixels 10 to 99 of row
  // 10.
  EXPECT_EQ(Screen().InkBounds(), (RECT{10, 10, 100, 11}));
}

TEST_F(NewObjectTest, AFloatingPictureIsTakenAwayWhole) {
  for (const AnnObjectType type : {ANNOBJECT_RECT, ANNOBJECT_ELLIPSE, ANNOBJECT_LINE, ANNOBJECT_POINTER,
                                   ANNOBJECT_RULER, ANNOBJECT_POINT, ANNOBJECT_CROSSPRODUCT,
                                   ANNOBJECT_PROTRACTOR, ANNOBJECT_CURVECLOSED, ANNOBJECT_TEXTPOINTER}) {
    const AnnHandle object = New(type);
    Define(object, {100, 100}, ANN_DEFINE_BEGIN_SET);
    Define(object, {200, 120}, ANN_DEFINE_UPDATE);
    Define(object, {200, 120}, ANN_DEFINE_APPEND);
    Define(object, {160, 180}, ANN_DEFINE_UPDATE);
    // Without ink here, the check for none after the end would prove nothing.
    EXPECT_GT(Screen().InkCount(), 0) << type;
    Define(object, {170, 190}, ANN_DEFINE_END);
    // Stops the test, because ink left behind would be counted again for the next type.
    ASSERT_EQ(Screen().InkCount(), 0) << type;
  }
}

TEST_F(NewObjectTest, ABeginWithoutMemoryLeavesTheOldPoints) {
  const AnnHandle line = AddSample(ANNOBJECT_LINE);
  SweepAllocations(
      [&] {
        return Define(line, {5, 5}, ANN_DEFINE_BEGIN_SET);
      },
      [&](int status, bool failed) {
        EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
        // A failed begin keeps both points of the line; one that succeeds replaces them with its
        // single point.
        EXPECT_EQ(Get(K_AnnGetPointCount, line), failed ? 2u : 1u);
      });
}

}  // namespace
}  // namespace zkann::test
