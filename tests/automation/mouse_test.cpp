// Selecting, dragging and drawing with the left button.
#include <algorithm>
#include <functional>

#include "support/automation.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

// Drives the host window with left-button presses, moves and releases and checks what becomes of
// the page: objects drawn, moved, resized, turned or selected, and the notifications sent on the
// way. A press usually takes the mouse capture, moves act while it is held, and the release ends
// the drag and tells the host. Many tests therefore finish by checking that no window holds the
// capture. Hooks on the host change a press or the selection in the middle of the work; they
// capture locals by reference and are cleared before those go out of scope.
class Mouse : public AutomationTest {
 protected:
  static Points PointsOf(AnnHandle object) {
    // K_AnnGetPoints gets no length, so the vector must have its full size before the call.
    Points points(Get(K_AnnGetPointCount, object));
    EXPECT_EQ(K_AnnGetPoints(object, points.data()), ANN_SUCCESS);
    return points;
  }
};

TEST_F(Mouse, AVideoThatCannotBeMadeSaysWhyAndLeavesNothingBehind) {
  AnnHandle probe = nullptr;
  // Creating one directly shows whether the system can play videos; where it can, there is no
  // failure to test.
  if (K_AnnCreate(ANNOBJECT_VIDEO, &probe) == ANN_SUCCESS) {
    K_AnnDestroy(probe, ANN_FLAG_NO_NOTIFY);
    GTEST_SKIP() << "this system can play videos";
  }
  UseTool(ANN_TOOL_VIDEO);
  std::wstring caption(32, L'\0');
  WithModalDialog(
      [&] {
        // The press itself brings up the message box, so it has to run inside WithModalDialog,
        // which reads the caption while the box is open.
        Press({50, 50});
      },
      [&](HWND box) { caption.resize(GetWindowTextW(box, caption.data(), 32)); });
  Release({50, 50});
  EXPECT_EQ(caption, L"Warning");
  EXPECT_TRUE(ChildrenOf(page).empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Mouse, ShiftHoldsALineToTheNearestDiagonal) {
  UseTool(ANN_TOOL_LINE);
  Press({50, 50});
  // The cursor is 10 across and 9 down from the start, and the line ends 9 by 9 away, at (59, 59).
  Move({60, 59}, MK_SHIFT);
  Release({60, 59}, MK_SHIFT);
  EXPECT_EQ(PointsOf(Newest()), (Points{{50, 50}, {59, 59}}));
}

// The Shift key itself takes effect at once, not at the next move; its auto-repeats change nothing.
TEST_F(Mouse, PressingAndReleasingShiftRedrawsTheDragWhereItIs) {
  UseTool(ANN_TOOL_RECT);
  Press({20, 20});
  Move({60, 40});
  // A key message carries no mouse position, so the real cursor must stand where the drag last
  // was.
  PlaceCursor({60, 40});
  // KF_REPEAT in the high word says that the key was already down, which marks an auto-repeat; the
  // box must stay 40 by 20.
  SendMessageW(host.get(), WM_KEYDOWN, VK_SHIFT, MAKELPARAM(1, KF_REPEAT));
  EXPECT_EQ(PointsOf(Newest()), (Points{{20, 20}, {20, 40}, {60, 40}, {60, 20}}));
  // Without that flag it is a first press: the height grows from 20 to the width of 40, so the
  // bottom goes from 40 to 60.
  SendMessageW(host.get(), WM_KEYDOWN, VK_SHIFT, 1);
  EXPECT_EQ(PointsOf(Newest()), (Points{{20, 20}, {20, 60}, {60, 60}, {60, 20}}));
  SendMessageW(host.get(), WM_KEYUP, VK_SHIFT, MAKELPARAM(1, KF_UP | KF_REPEAT));
  EXPECT_EQ(PointsOf(Newest()), (Points{{20, 20}, {20, 40}, {60, 40}, {60, 20}}));
  Release({60, 40});
}

// A host that snaps the press to its grid has the press act there, and the cursor follow when it asks.
TEST_F(Mouse, APressActsWhereTheHostMovesIt) {
  const AnnHandle rect = AddRect();
  for (const uint32_t follow : {0u, 1u}) {
    SCOPED_TRACE(follow);
    // The round before leaves the rectangle selected, which would make the check below pass
    // without the press.
    K_AnnSetSelected(rect, FALSE, 0);
    PlaceCursor({20, 20});
    host.OnNotify = [&](uint32_t code, LPARAM parameter) {
      if (code != ANN_NOTIFY_MOUSE_DOWN) return;
      auto& mouse = *reinterpret_cast<AnnMouseRecord*>(parameter);
      // (20, 20) is on the empty page and (150, 125) inside the rectangle, so the selection shows
      // which point the press used.
      mouse.Point = {150, 125};
      mouse.MoveCursor = follow;
    };
    Press({20, 20});
    host.OnNotify = nullptr;
    Release({150, 125});
    EXPECT_TRUE(IsSelected(rect));
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(host.get(), &cursor);
    // Without MoveCursor the cursor stays at the place of the real press, although the press acted
    // elsewhere.
    EXPECT_EQ(cursor, (follow ? POINT{150, 125} : POINT{20, 20}));
  }
}

// What the host leaves in the record goes on: the press acts with its keys, and the window's own procedure
// sees it at its point.
TEST_F(Mouse, APressGoesOnWithTheKeysAndThePointThatTheHostLeaves) {
  const AnnHandle rect = AddRect();
  // A Shift press on a selected object would deselect it. Selecting it first makes the final
  // IsSelected show that the cleared Shift key was honoured.
  Click({150, 125});
  host.OnNotify = [&](uint32_t code, LPARAM parameter) {
    if (code != ANN_NOTIFY_MOUSE_DOWN) return;
    auto& mouse = *reinterpret_cast<AnnMouseRecord*>(parameter);
    mouse.Keys &= ~MK_SHIFT;
    mouse.Point = {160, 130};
  };
  std::vector<LPARAM> passed;
  host.OnMessage = [&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_LBUTTONDOWN) passed.push_back(lParam);
    return std::nullopt;
  };
  Press({150, 125}, MK_SHIFT);
  host.OnNotify = nullptr;
  host.OnMessage = nullptr;
  Release({160, 130});
  EXPECT_TRUE(IsSelected(rect));
  // Exactly one button message goes by, at (160, 130) and not at the (150, 125) that was sent.
  EXPECT_EQ(passed, std::vector<LPARAM>{MAKELPARAM(160, 130)});
}

TEST_F(Mouse, ShiftSquaresABox) {
  UseTool(ANN_TOOL_RECT);
  // The drag is 40 wide and 10 high; the box becomes 40 by 40, so the longer side decides.
  Drag({50, 50}, {90, 60}, MK_SHIFT);
  EXPECT_EQ(RectOf(Newest()), (AnnRectD{50, 50, 90, 90}));
}

TEST_F(Mouse, DragMovesTheObjectAndTellsTheHost) {
  const AnnHandle rect = AddRect();
  Drag({150, 125}, {170, 145});
  EXPECT_EQ(RectOf(rect), (AnnRectD{120, 120, 220, 170}));
  EXPECT_TRUE(IsSelected(rect));
  EXPECT_EQ(UndoSteps(), 1u);
  const std::vector<uint32_t> codes = Codes();
  ASSERT_GE(codes.size(), 3u);
  // After a move the page's change comes before the object's; finishing a new polygon sends these
  // two the other way round.
  EXPECT_EQ(std::vector(codes.end() - 3, codes.end()),
            (std::vector{ANN_NOTIFY_CHANGED, ANN_NOTIFY_OBJECT_CHANGED, ANN_NOTIFY_CONTAINER_CHANGED}));
  EXPECT_EQ(GetCapture(), nullptr);
}

// The release tells the host of every object that is selected when the walk reaches it, in the page's order
// and into groups, also of those that the host selects while it hears of the earlier ones.
TEST_F(Mouse, TheReleaseTellsOfEachSelectedObjectInTheOrderOfThePage) {
  const AnnHandle lone = AddRect({20, 20, 60, 60});
  const AnnHandle group = AddBox(page, ANNOBJECT_CONTAINER, {100, 20, 240, 120});
  const AnnHandle inGroup = AddBox(group, ANNOBJECT_RECT, {10, 10, 40, 40});
  const AnnHandle besideIt = AddBox(group, ANNOBJECT_RECT, {50, 10, 80, 40});
  const AnnHandle quietGroup = AddBox(page, ANNOBJECT_CONTAINER, {250, 20, 390, 120});
  const AnnHandle inQuietGroup = AddBox(quietGroup, ANNOBJECT_RECT, {10, 10, 40, 40});
  const AnnHandle dragged = AddRect({100, 150, 200, 200});
  const AnnHandle front = AddRect({300, 200, 350, 250});
  struct Case {
    const char* Name;
    std::function<void(AnnHandle told)> Host;
    Handles Told;
  };
  const Case cases[] = {
      {"the host changes nothing", nullptr, {inGroup, dragged, front}},
      {"the host changes the selection ahead of the walk",
       [&](AnnHandle told) {
         if (told != inGroup) return;
         // besideIt and inQuietGroup lie ahead of the walk and are told of, though the second
         // one's group held no selection before. lone lies behind it and is missed, and front,
         // deselected here, drops out.
         for (const AnnHandle now : {besideIt, inQuietGroup, lone}) K_AnnSetSelected(now, TRUE, 0);
         K_AnnSetSelected(front, FALSE, 0);
       },
       {inGroup, besideIt, inQuietGroup, dragged}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.Name);
    K_AnnSetSelected(page, FALSE, ANN_FLAG_RECURSE);
    for (const AnnHandle selected : {inGroup, dragged, front}) K_AnnSetSelected(selected, TRUE, 0);
    // The pressed object is already selected, so the press keeps the whole selection and the drag
    // moves all three.
    Press({150, 175});
    Move({160, 185});
    Handles told;
    bool pageTold = false;
    // Set after the move, so that what is recorded comes from the release alone.
    host.OnNotify = [&](uint32_t code, LPARAM parameter) {
      const auto object = reinterpret_cast<AnnHandle>(parameter);
      // True only if the page's own change arrives before the first object's.
      if (code == ANN_NOTIFY_CHANGED && object == static_cast<AnnHandle>(page)) pageTold = told.empty();
      if (code != ANN_NOTIFY_OBJECT_CHANGED) return;
      told.push_back(object);
      if (each.Host) each.Host(object);
    };
    Release({160, 185});
    host.OnNotify = nullptr;
    EXPECT_TRUE(pageTold);
    EXPECT_EQ(told, each.Told);
  }
}

TEST_F(Mouse, AMoveWithoutTheButtonEndsTheDragThere) {
  const AnnHandle rect = AddRect();
  Press({150, 125});
  EXPECT_EQ(GetCapture(), host.get());
  // A move with no button in its keys stands for a release that the window never got. The object
  // still goes the 30 across and 10 down to that point before the capture is let go.
  SendMouse(WM_MOUSEMOVE, {180, 135}, 0);
  EXPECT_EQ(RectOf(rect), (AnnRectD{130, 110, 230, 160}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Mouse, CancelledDragTakesNoCapture) {
  const AnnHandle rect = AddRect();
  Cancel(ANN_EVENT_MOVE);
  Drag({150, 125}, {170, 145});
  EXPECT_EQ(RectOf(rect), (AnnRectD{100, 100, 200, 150}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Mouse, HandleResizesAndShiftClickTogglesTheSelection) {
  const AnnHandle rect = AddRect();
  Click({150, 125});
  // (200, 125) is the middle of the right edge, so the width grows by 20 and the 15 pixels
  // downwards count for nothing.
  Drag({200, 125}, {220, 140});
  EXPECT_EQ(RectOf(rect), (AnnRectD{100, 100, 220, 150}));
  Click({150, 125}, MK_SHIFT);
  EXPECT_FALSE(IsSelected(rect));
}

// The drag holds the handle by its centre, so the cursor is put there; Shift turns the object only while it
// has no rotation handles to be turned by.
TEST_F(Mouse, AShiftedHandleTurnsTheObjectOnlyWithoutRotationHandles) {
  struct Case {
    uint32_t Options;
    AnnRectD After;
  };
  // The handle goes from the right of the centre (150, 125) to straight below it. Turned by a
  // quarter, the 100 by 50 box becomes 50 by 100, from (125, 75) to (175, 175); resized, its right
  // edge just moves to 150.
  for (const auto& [options, after] :
       {Case{ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES, {125, 75, 175, 175}},
        Case{ANN_OPTIONS_DEFAULT, {100, 100, 150, 150}}}) {
    SCOPED_TRACE(options);
    K_AnnSetOptions(nullptr, options);
    const Owned rect{AddRect()};
    K_AnnSetSelected(rect, TRUE, 0);
    // Two pixels off the handle's centre at (200, 125), so that the jump of the cursor can be
    // seen.
    PlaceCursor({202, 127});
    Press({202, 127}, MK_SHIFT);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(host.get(), &cursor);
    EXPECT_EQ(cursor, (POINT{200, 125}));
    Move({150, 175}, MK_SHIFT);
    Release({150, 175}, MK_SHIFT);
    EXPECT_EQ(RectOf(rect), after);
  }
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
}

TEST_F(Mouse, BandSelectsWhatItEncloses) {
  const AnnHandle inside = AddRect({50, 50, 80, 80});
  const AnnHandle outside = AddRect({250, 50, 280, 80});
  // The band starts on empty page; a start on either rectangle would drag that one instead.
  Drag({40, 40}, {100, 100});
  EXPECT_TRUE(IsSelected(inside));
  EXPECT_FALSE(IsSelected(outside));
}

TEST_F(Mouse, AZoomEndsTheBandAndLetsTheMouseGo) {
  AddRect();
  Press({20, 20});
  Move({60, 60});
  ASSERT_EQ(GetCapture(), host.get());
  // With no cursor set, the arrow found after the zoom must have been put there by it.
  SetCursor(nullptr);
  K_AnnSetScalarX(page, 2, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  // The button is still down for the user, but the band is gone, so these two select nothing.
  Move({300, 250});
  Release({300, 250});
  EXPECT_EQ(Get(K_AnnGetSelectCount, page), 0u);
}

TEST_F(Mouse, RunModeButtonIsClickedOnlyWhenReleasedOnIt) {
  const AnnHandle button = AddBox(page, ANNOBJECT_BUTTON, {100, 100, 200, 150});
  K_AnnSetUserMode(page, ANN_USER_RUN);
  // Counts all the codes so far at each call, hence 0 after the release outside and 1 in total at
  // the end.
  const auto clicks = [&] { return std::ranges::count(host.Codes(), ANN_NOTIFY_CLICKED); };
  Press({150, 125});
  EXPECT_EQ(Get(K_AnnGetActiveState, button), ANN_ACTIVE);
  Release({300, 250});
  EXPECT_EQ(Get(K_AnnGetActiveState, button), ANN_INACTIVE);
  EXPECT_EQ(clicks(), 0);
  // Press and release lie at different points, but both on the button, and that makes one click.
  Drag({150, 125}, {160, 130});
  EXPECT_EQ(clicks(), 1);
}

TEST_F(Mouse, AHeldButtonShowsWhetherTheCursorIsStillOnIt) {
  AddBox(page, ANNOBJECT_BUTTON, {100, 100, 200, 150});
  K_AnnSetUserMode(page, ANN_USER_RUN);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  Press({150, 125});
  SetCursor(nullptr);
  Move({300, 250});
  EXPECT_EQ(GetCursor(), arrow);
  Move({160, 130});
  EXPECT_NE(GetCursor(), arrow);
  // Null is ruled out as well, because a cursor that was never set would also differ from the
  // arrow.
  EXPECT_NE(GetCursor(), nullptr);
  Release({160, 130});
}

TEST_F(Mouse, PolygonTakesAVertexAtEachClickAndEndsAtTheDoubleClick) {
  UseTool(ANN_TOOL_POLYGON);
  for (const POINT at : {POINT{10, 10}, POINT{100, 10}, POINT{100, 100}}) Click(at);
  DoubleClick({10, 100});
  const AnnHandle polygon = Newest();
  EXPECT_EQ(PointsOf(polygon), (Points{{10, 10}, {100, 10}, {100, 100}, {10, 100}}));
  EXPECT_EQ(Get(K_AnnGetVisible, polygon), 1u);
  EXPECT_TRUE(IsSelected(polygon));
  // A COLORREF keeps red in its low byte, so this is pure red.
  EXPECT_EQ(Get(K_AnnGetForeColor, polygon), 0x0000FFu);
  // The whole list is compared: the vertices between the begin and the end send nothing of their
  // own.
  EXPECT_EQ(Codes(),
            (std::vector{ANN_NOTIFY_INSERTED, ANN_NOTIFY_CREATE_BEGIN, ANN_NOTIFY_CREATE_END,
                         ANN_NOTIFY_OBJECT_CHANGED, ANN_NOTIFY_CHANGED, ANN_NOTIFY_CONTAINER_CHANGED}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Mouse, PolylineEndsAtTheRightButton) {
  UseTool(ANN_TOOL_POLYLINE);
  Click({10, 10});
  Click({100, 10});
  Move({100, 100});
  // The point last moved to becomes the final vertex; the right press adds no second one there.
  RightPress({100, 100});
  EXPECT_EQ(PointsOf(Newest()), (Points{{10, 10}, {100, 10}, {100, 100}}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Mouse, NewObjectsTakeTheDefaultTextWhereTheyHaveText) {
  struct Case {
    uint32_t Tool;
    const wchar_t* Text;
  };
  for (const auto [tool, text] : {Case{ANN_TOOL_NOTE, L"AaBbYyZz"}, Case{ANN_TOOL_STAMP, L"AaBbYyZz"},
                                  Case{ANN_TOOL_STAMP_FIRST, L""}}) {
    UseTool(tool);
    Drag({20, 20}, {120, 90});
    EXPECT_EQ(TextOf(Newest()), text) << "tool " << tool;
  }
}

TEST_F(Mouse, AToolChangeMidDragEndsTheObjectAsItBegan) {
  UseTool(ANN_TOOL_RECT);
  Press({20, 20});
  Move({60, 60});
  // Changing the tool ends the drag at once, so the later move and release neither change the
  // rectangle nor begin a ruler.
  UseTool(ANN_TOOL_RULER);
  Move({80, 80});
  const AnnHandle rect = Newest();
  EXPECT_EQ(Get(K_AnnGetType, rect), static_cast<uint32_t>(ANNOBJECT_RECT));
  EXPECT_EQ(Get(K_AnnGetVisible, rect), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  Release({80, 80});
  EXPECT_EQ(ChildrenOf(page).size(), 1u);
}

}  // namespace
}  // namespace zkann::test
