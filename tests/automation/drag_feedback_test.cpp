// What a drag draws on the window, and that it takes all of it away again.
#include "automation/define_fixture.h"

namespace zkann::test {
namespace {

using DragFeedbackTest = DefineTest;

// Feeds drag steps to objects on a window that nothing else paints, then copies the window's
// pixels and checks where ink stands. The outline at a step has to be gone before the next is
// drawn, and the End has to leave a blank window. Two tests install a WM_PAINT handler that fills
// with white, standing in for a host that repaints. Another listens to the draw notifications
// instead of the pixels.
TEST_F(DragFeedbackTest, TheOutlineFollowsThePointer) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT, kBox);
  Define(rect, {150, 125}, ANN_DEFINE_BEGIN_MOVE);
  EXPECT_EQ(Screen().At(150, 100), RGB(0, 0, 0));
  Define(rect, {150, 165}, ANN_DEFINE_APPEND);
  EXPECT_EQ(Screen().InkBounds(), (RECT{100, 140, 201, 191}));
  EXPECT_EQ(Screen().At(150, 100), RGB(255, 255, 255));
  EXPECT_EQ(Screen().At(150, 140), RGB(0, 0, 0));
  EXPECT_FALSE(Screen().IsInked(150, 165));
  Define(rect, {150, 165}, ANN_DEFINE_END);
  EXPECT_EQ(Screen().InkCount(), 0);
}

TEST_F(DragFeedbackTest, EveryDragOfEveryTypeShowsAndLeavesNothingBehind) {
  for (uint32_t type = ANNOBJECT_POINTER; type < ANNOBJECT_COUNT; ++type) {
    if (type == ANNOBJECT_AUTOMATION || type == ANNOBJECT_VIDEO) continue;
    for (const uint32_t begin : {ANN_DEFINE_BEGIN_MOVE, ANN_DEFINE_BEGIN_ROTATE, ANN_DEFINE_BEGIN_RESIZE,
                                 ANN_DEFINE_BEGIN_MOVE_POINT}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", state " << begin);
      const Owned object{AddSample(static_cast<AnnObjectType>(type))};
      // AddSample puts the first handle at (100, 100), so the press has something to grip. A type
      // that lacks this kind of drag says so here and is passed over.
      if (Define(object, {100, 100}, begin) == ANN_ERR_NOT_SUPPORTED) continue;
      Define(object, {90, 70}, ANN_DEFINE_APPEND);
      // A second Append makes the drag erase an outline that is itself not the first.
      Define(object, {60, 80}, ANN_DEFINE_APPEND);
      EXPECT_GT(Screen().InkCount(), 0);
      EXPECT_EQ(Define(object, {70, 90}, ANN_DEFINE_END), ANN_SUCCESS);
      // An ASSERT, since nothing repaints the window and leftover ink would spoil the counts of
      // the combinations that follow.
      ASSERT_EQ(Screen().InkCount(), 0);
    }
  }
}

TEST_F(DragFeedbackTest, TheHostSeesTheSegmentsAtAMovedPoint) {
  std::vector<POINT> drawn;
  std::vector<uint32_t> erasing;
  host.OnNotify = [&](uint32_t code, LPARAM parameter) {
    if (code != ANN_NOTIFY_DRAW_POINTS) return;
    const auto& record = *reinterpret_cast<const AnnDrawPointsRecord*>(parameter);
    drawn.assign(record.Points, record.Points + record.Count);
    erasing.push_back(record.Erase);
  };
  // Begin draws, Append erases and draws again, End erases: 0, 1, 0, 1. The End's own (0, 0) is
  // not drawn, so the last record still holds (150, 200).
  Drag(AddSample(ANNOBJECT_POLYLINE), ANN_DEFINE_BEGIN_MOVE_POINT, {{150, 150}, {150, 200}, {0, 0}});
  EXPECT_EQ(drawn, (std::vector<POINT>{{100, 100}, {150, 200}, {200, 100}}));
  EXPECT_EQ(erasing, (std::vector<uint32_t>{0, 1, 0, 1}));

  // An end of an open line has one neighbour, so two points are drawn. The same point of a polygon
  // also joins the last one, which comes first in the record.
  Define(AddSample(ANNOBJECT_POLYLINE), {100, 100}, ANN_DEFINE_BEGIN_MOVE_POINT);
  EXPECT_EQ(drawn, (std::vector<POINT>{{100, 100}, {150, 150}}));
  Define(AddSample(ANNOBJECT_POLYGON), {100, 100}, ANN_DEFINE_BEGIN_MOVE_POINT);
  EXPECT_EQ(drawn, (std::vector<POINT>{{200, 100}, {100, 100}, {150, 150}}));
}

// A host that scrolls has moved or wiped what was drawn, which must not be drawn over a second time.
TEST_F(DragFeedbackTest, AfterAScrollTheOldOutlineIsRepaintedAway) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT, kBox);
  const auto wipe = [&] {
    RECT all{};
    GetClientRect(host.get(), &all);
    const HDC dc = GetDC(host.get());
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(host.get(), dc);
  };
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_VSCROLL) wipe();
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    BeginPaint(host.get(), &paint);
    EndPaint(host.get(), &paint);
    // BeginPaint and EndPaint have validated the window; the wipe then takes its own DC and so
    // clears the whole client area, not just the invalid part.
    wipe();
    return 0;
  };
  Define(rect, {150, 125}, ANN_DEFINE_BEGIN_MOVE);
  SendMessageW(host.get(), WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(Screen().InkCount(), 0);
  Define(rect, {150, 165}, ANN_DEFINE_APPEND);
  // Erasing the wiped outline again would have brought it back, and the ink would start at y = 100
  // instead of 140.
  EXPECT_EQ(Screen().InkBounds(), (RECT{100, 140, 201, 191}));
  Define(rect, {150, 165}, ANN_DEFINE_END);
}

TEST_F(DragFeedbackTest, AZoomDuringADragIsAnsweredByOneRepaint) {
  int paints = 0;
  AddBox(page, ANNOBJECT_RECT, {10, 10, 40, 40});
  AddBox(page, ANNOBJECT_ELLIPSE, {50, 10, 90, 40});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  Define(page, {20, 20}, ANN_DEFINE_BEGIN_MOVE_SELECTED);
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    ++paints;
    PAINTSTRUCT paint;
    // The second argument is just an address, so BeginPaint has filled rcPaint by the time
    // FillRect reads it.
    FillRect(BeginPaint(host.get(), &paint), &paint.rcPaint,
             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return EndPaint(host.get(), &paint);
  };
  Zoom(page, 2);
  Define(page, {30, 30}, ANN_DEFINE_APPEND);
  Define(page, {40, 40}, ANN_DEFINE_END);
  // Zoom makes two calls, one for each axis, with two objects being dragged, yet one WM_PAINT
  // covers them.
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(Screen().InkCount(), 0);
}

}  // namespace
}  // namespace zkann::test
