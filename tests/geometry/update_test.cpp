// Coordinates, bounds, handles, name labels and the frame around a selection.
#include <cmath>
#include <numbers>

#include "geometry_page.h"
#include "support/canvas.h"

namespace zkann::test {
namespace {

using Update = GeometryPage;
using Pixels = std::vector<POINT>;
constexpr double kPi = std::numbers::pi;

RECT NameRectOf(AnnHandle object) {
  RECT bounds{}, name{};
  // GoogleTest's ASSERT macros need a function that returns void, so a failure is recorded here
  // and the caller goes on with the zeroed rectangle unless the call wrote to it.
  EXPECT_EQ(K_AnnGetBoundingRect(object, &bounds, &name), ANN_SUCCESS);
  return name;
}

// At zoom 0.5 the point (5, -5) becomes (2.5, -2.5) and rounds to (3, -3). Values beyond the range
// of an int stop at its ends, and NaN gives 0.
TEST_F(Update, ConversionRoundsHalvesAwayFromZeroAndSaturates) {
  Zoom(0.5);
  Points points{{5, -5}, {1e300, -1e300}, {NAN, NAN}};
  Pixels pixels(3);
  ASSERT_EQ(K_AnnConvert(rect, pixels.data(), points.data(), 3, ANN_CONVERT_TO_WINDOW), ANN_SUCCESS);
  EXPECT_EQ(pixels, (Pixels{{3, -3}, {INT_MAX, INT_MIN}, {0, 0}}));
  // Converting back divides by the zoom, 3 / 0.5 = 6, so a round trip gives (6, -6) and not the
  // (5, -5) it began with. The count of 1 limits the check to the first point.
  ASSERT_EQ(K_AnnConvert(rect, pixels.data(), points.data(), 1, ANN_CONVERT_TO_OBJECT), ANN_SUCCESS);
  EXPECT_EQ(points[0], (AnnPointD{6, -6}));
  EXPECT_EQ(K_AnnConvert(rect, pixels.data(), points.data(), 1, 3), ANN_ERR_INVALID_PARAMETER);
  // A null array is refused even though a count of 0 would read nothing from it.
  EXPECT_EQ(K_AnnConvert(rect, nullptr, points.data(), 0, 1), ANN_ERR_INVALID_PARAMETER);
}

// From the base (10, 10) the point (30, 25) lies 20 across and 15 down. Y_TO_X makes the drop 20
// as well, giving (30, 30); X_TO_Y makes the width 15, giving (25, 25). In axes turned by 45
// degrees, (30, 10) is projected onto the slanted axis: 20 * 0.7071 = 14.14 along it, which is 10
// across and 10 down from the base, so (20, 20). The unknown mode 9 succeeds and leaves the point
// alone.
TEST_F(Update, APointIsConstrainedInTurnedAxes) {
  const struct {
    double Angle;
    int Mode;
    AnnPointD From, To;
  } cases[] = {{0, ANN_ADJUST_HORIZONTAL, {30, 25}, {30, 10}},
               {0, ANN_ADJUST_VERTICAL, {30, 25}, {10, 25}},
               {0, ANN_ADJUST_Y_TO_X, {30, 25}, {30, 30}},
               {0, ANN_ADJUST_X_TO_Y, {30, 25}, {25, 25}},
               {1, 9, {30, 25}, {30, 25}},
               {kPi / 4, ANN_ADJUST_HORIZONTAL, {30, 10}, {20, 20}}};
  const AnnPointD base{10, 10};
  // The row is copied, not bound by reference, because the call writes its result into the point
  // while the table is const.
  for (auto [angle, mode, point, expected] : cases) {
    EXPECT_EQ(K_AnnAdjustPoint(&base, &point, angle, mode), ANN_SUCCESS);
    EXPECT_EQ(point, expected) << mode;
  }
  EXPECT_EQ(K_AnnAdjustPoint(&base, nullptr, 0, 1), ANN_ERR_INVALID_PARAMETER);
}

// The container's corner and the scroll offset are added without zoom, and just the child's own
// coordinates are zoomed. The left edge is 100 + 10 * 2 + 5 = 125 and the top 50 + 20 * 2 = 90;
// the bounds then reach one pixel further out, to 124 and 89.
TEST_F(Update, ChildrenFollowTheContainersCornerZoomAndScroll) {
  const AnnRectD area{100, 50, 500, 350};
  K_AnnSetRect(page, &area);
  Zoom(2);
  K_AnnSetOffsetX(page, 5, 0);
  EXPECT_EQ(BoundsOf(rect), (RECT{124, 89, 326, 191}));
  K_AnnSetSelected(rect, TRUE, 0);
  // Selection widens the margin from one pixel to four on each side, which makes room for the
  // handles: 125 - 4 = 121.
  EXPECT_EQ(BoundsOf(rect), (RECT{121, 86, 329, 194}));
  K_AnnSetSelected(rect, FALSE, 0);
  // The scalar shrinks the object about its own left edge: the left side stays at 124 while the
  // width on the screen goes from 200 to 100, so the right side is 125 + 100 + 1 = 226.
  K_AnnSetScalarX(rect, 0.5, 0);
  EXPECT_EQ(BoundsOf(rect), (RECT{124, 89, 226, 191}));
}

TEST_F(Update, TheBoundsHoldAllThatIsDrawn) {
  // The fixture's rectangle is hidden so that the ink measured below comes from the object under
  // test alone.
  K_AnnSetVisible(rect, FALSE, 0, nullptr);
  Zoom(1.5);
  const Points path{{40, 100}, {100, 40}, {110, 130}, {200, 90}};
  const Points segment{{40, 100}, {150, 100}};
  const std::pair<AnnObjectType, Points> cases[] = {{ANNOBJECT_POINTER, segment},
                                                    {ANNOBJECT_LINE, segment},
                                                    {ANNOBJECT_CURVE, path},
                                                    {ANNOBJECT_CURVECLOSED, path},
                                                    {ANNOBJECT_POINT, {{60, 60}}}};
  for (const auto& [type, points] : cases) {
    // The owner destroys the object at the end of each pass, so the next type is not measured
    // together with this one.
    const Owned object{AddPoints(page, type, points)};
    K_AnnSetLineWidth(object, 4, 0);
    // Unlike drawing, printing is not clipped to the object's bounds.
    const Canvas canvas;
    const RECT sameSize = BoundsOf(page);
    K_AnnPrint(canvas.dc(), &sameSize, page);
    const RECT bounds = BoundsOf(object), ink = canvas.InkBounds();
    // Each difference is positive when the bounds lie outside the ink. Below 0 something would be
    // drawn outside the bounds and left behind when they are redrawn; the upper limit keeps the
    // bounds from passing the test by being far too large.
    for (const LONG slack : {ink.left - bounds.left, ink.top - bounds.top, bounds.right - ink.right,
                             bounds.bottom - ink.bottom}) {
      EXPECT_GE(slack, 0) << type;
      EXPECT_LE(slack, 25) << type << ": no more than a curve's control points";
    }
  }
}

// An object created without points has empty bounds, and turning it succeeds but leaves its angle
// at 0, as there is nothing to turn. These objects stay in the page, so the selection made further
// down covers them together with the huge one.
TEST_F(Update, ObjectsShortOfPointsOrFarAwayDoNoHarm) {
  for (const AnnObjectType type :
       {ANNOBJECT_LINE, ANNOBJECT_POINTER, ANNOBJECT_POINT, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR,
        ANNOBJECT_TEXTPOINTER, ANNOBJECT_CURVECLOSED, ANNOBJECT_RULER}) {
    AnnHandle object = nullptr;
    ASSERT_EQ(K_AnnCreateItem(page, type, TRUE, &object), ANN_SUCCESS);
    EXPECT_EQ(K_AnnRotate(object, 30, nullptr, 0), ANN_SUCCESS);
    EXPECT_EQ(BoundsOf(object), RECT{}) << type;
    AnnPointD points[5];
    EXPECT_EQ(K_AnnGetPoints(object, points), ANN_ERR_NO_POINTS) << type;
    EXPECT_EQ(Get(K_AnnGetRotateAngle, object), 0) << type;
  }
  const AnnHandle huge = AddBox(page, ANNOBJECT_ELLIPSE, {-1e300, -1e300, 1e300, 1e300});
  Name(huge, L"huge", {1e300, -1e300});
  K_AnnSetLineWidth(huge, 1e18, 0);
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  // Coordinates of 1e300 and a line width of 1e18 must saturate at the ends of LONG; converting
  // such a double straight to an integer is undefined in C++.
  EXPECT_EQ(BoundsOf(huge), (RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
}

TEST_F(Update, OwnHandlesLieOnCornersEdgesNodesAndTheTip) {
  // Corners come first, from the top left by way of the bottom left, then the middles of the edges
  // starting on the left: (20 + 70) / 2 = 45.
  EXPECT_EQ(HandlesOf(rect, ANN_HIT_HANDLE),
            (Pixels{{10, 20}, {10, 70}, {110, 70}, {110, 20}, {10, 45}, {60, 70}, {110, 45}, {60, 20}}));

  Points ten;
  for (int i = 0; i < 10; ++i) ten.push_back({i * 10.0, 5});
  const AnnHandle polyline = AddPoints(page, ANNOBJECT_POLYLINE, ten);
  // A gap of 3 skips three nodes after each one shown, giving nodes 0, 4 and 8; the last node, 9,
  // is shown whatever the gap. With a gap of UINT32_MAX a 32-bit step of gap + 1 would wrap to 0,
  // yet the two ends must still come out.
  K_AnnSetNodes(polyline, TRUE, 3, 0);
  EXPECT_EQ(HandlesOf(polyline, ANN_HIT_HANDLE), (Pixels{{0, 5}, {40, 5}, {80, 5}, {90, 5}}));
  K_AnnSetNodes(polyline, TRUE, UINT32_MAX, 0);
  EXPECT_EQ(HandlesOf(polyline, ANN_HIT_HANDLE), (Pixels{{0, 5}, {90, 5}}));
  K_AnnSetNodes(polyline, FALSE, 0, 0);
  EXPECT_EQ(HandlesOf(polyline, ANN_HIT_HANDLE), Pixels{});

  // With no options set the edge handles are missing, so the text pointer shows the four corners
  // spanned by its first two points and then its tip, the third.
  K_AnnSetOptions(nullptr, 0);
  const AnnHandle pointer = AddPoints(page, ANNOBJECT_TEXTPOINTER, {{100, 100}, {200, 150}, {150, 20}});
  EXPECT_EQ(HandlesOf(pointer, ANN_HIT_HANDLE),
            (Pixels{{100, 100}, {100, 150}, {200, 150}, {200, 100}, {150, 20}}));
}

// Each pair is the centre of the turn and then the handle. A line's handle is 30 above its middle
// whichever way it was drawn, even with no length. The polygon's is 30 above the top of its
// bounds, 100 - 30 = 70. The protractor's lies 60 from the vertex, away from the opening: 100 - 60
// * 0.7071 = 57.6, rounded to 58. A point has neither.
TEST_F(Update, RotationHandlesSuitTheType) {
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  const struct {
    AnnObjectType Type;
    Points Shape;
    Pixels Pair;
  } cases[] = {
      {ANNOBJECT_LINE, {{100, 100}, {200, 100}}, {{150, 100}, {150, 70}}},
      {ANNOBJECT_LINE, {{200, 100}, {100, 100}}, {{150, 100}, {150, 70}}},
      {ANNOBJECT_LINE, {{100, 100}, {100, 100}}, {{100, 100}, {100, 70}}},
      {ANNOBJECT_POLYGON, {{100, 100}, {200, 100}, {120, 180}}, {{150, 140}, {150, 70}}},
      {ANNOBJECT_PROTRACTOR, {{200, 100}, {100, 100}, {100, 200}}, {{100, 100}, {58, 58}}},
      {ANNOBJECT_CROSSPRODUCT,
       {{50, 50}, {150, 150}, {100, 100}, {50, 150}, {150, 50}},
       {{100, 100}, {100, 40}}},
      {ANNOBJECT_POINT, {{100, 100}}, {}},
  };
  for (const auto& [type, shape, pair] : cases) {
    EXPECT_EQ(HandlesOf(AddPoints(page, type, shape), ANN_HIT_ROTATE_HANDLE), pair) << type;
  }

  const AnnHandle box = AddBox(page, ANNOBJECT_RECT, {100, 100, 200, 150});
  EXPECT_EQ(HandlesOf(box, ANN_HIT_ROTATE_HANDLE), (Pixels{{150, 125}, {150, 70}}));
  EXPECT_EQ(BoundsOf(box).top, 67);
  // The flip puts the handle below the box and the resize doubles its distance from the centre, 55
  // * 2 = 110, so it lands at 125 + 110 = 235.
  K_AnnFlip(box, nullptr, 0);
  K_AnnResize(box, 1, 2, nullptr, 0);
  EXPECT_EQ(HandlesOf(box, ANN_HIT_ROTATE_HANDLE), (Pixels{{150, 125}, {150, 235}}));

  // After the reset the handle is again 30 from the edge, but stays on the flipped side: the box
  // now ends at 175, and 175 + 30 = 205.
  const AnnRotateOptions reset{sizeof reset, ANN_ROTATE_RESET};
  ASSERT_EQ(K_AnnSetRotateOptions(box, &reset, 0), ANN_SUCCESS);
  K_AnnSetSelected(box, TRUE, 0);
  const Canvas canvas;
  const RECT clip = canvas.Bounds();
  K_AnnDraw(canvas.dc(), &clip, page);
  EXPECT_EQ(HandlesOf(box, ANN_HIT_ROTATE_HANDLE), (Pixels{{150, 125}, {150, 205}}));
}

TEST_F(Update, RotateOptionsAreCheckedAndFlagged) {
  AnnRotateOptions options{sizeof options, ANN_ROTATE_SHOW_HANDLES, TRUE};
  EXPECT_EQ(K_AnnSetRotateOptions(rect, &options, 0), ANN_SUCCESS);
  // Flags is 0 here, so the getter must leave ShowHandles at 7. It fills a field just when its
  // flag asks for it, as the second call shows.
  options = {.ShowHandles = 7};
  EXPECT_EQ(K_AnnGetRotateOptions(rect, &options, sizeof options), ANN_SUCCESS);
  EXPECT_EQ(options.ShowHandles, 7u);
  options.Flags = ANN_ROTATE_SHOW_HANDLES;
  EXPECT_EQ(K_AnnGetRotateOptions(rect, &options, sizeof options), ANN_SUCCESS);
  EXPECT_EQ(options.ShowHandles, 1u);
  EXPECT_EQ(K_AnnGetRotateOptions(rect, &options, 20), ANN_ERR_STRUCT_SIZE);
  options.Reserved = 1;
  EXPECT_EQ(K_AnnSetRotateOptions(rect, &options, 0), ANN_ERR_INVALID_PARAMETER);
  // Reserved is still 1, so this answer also shows that the size is checked before the reserved
  // field.
  options.Size = 20;
  EXPECT_EQ(K_AnnSetRotateOptions(rect, &options, 0), ANN_ERR_STRUCT_SIZE);
}

TEST_F(Update, ANameSitsOnTheTopEdgeAndStaysInsideTheContainer) {
  // The move to y 70 leaves room above the rectangle, so the name is not pushed back by the
  // container's top edge. It is placed from the corner of the bounds, (9, 69), and its offset is
  // zoomed: 4 and -3 become 8 and -6.
  K_AnnMove(rect, 0, 50, 0);
  Name(rect, L"Name", {4, -3});
  const RECT plain = NameRectOf(rect);
  EXPECT_EQ((POINT{plain.left, plain.bottom}), (POINT{9 + 4, 69 - 3}));
  Zoom(2);
  const RECT zoomed = NameRectOf(rect);
  EXPECT_EQ((POINT{zoomed.left, zoomed.bottom}), (POINT{19 + 8, 139 - 6}));
  // Text does not grow exactly in step with its font size, hence the tolerance of 4 pixels.
  EXPECT_NEAR(zoomed.right - zoomed.left, 2 * (plain.right - plain.left), 4);

  Zoom(1);
  // An offset far outside moves the name into the container's top right corner, at 400 and 0,
  // without changing its size.
  Name(rect, L"Name", {1000, -1000});
  EXPECT_EQ(NameRectOf(rect), (RECT{400 - (plain.right - plain.left), 0, 400, plain.bottom - plain.top}));
}

TEST_F(Update, AChangeInvalidatesTheOldAndTheNewPlace) {
  // Windows keeps no update region for a hidden window, so it has to be shown first.
  host.Show();
  RECT dirty{};
  K_AnnMove(rect, 100, 100, ANN_FLAG_NO_REDRAW);
  EXPECT_FALSE(GetUpdateRect(host.get(), &dirty, FALSE));
  // The old place is the one the silent move led to, {110, 120, 210, 170}, and the new one {160,
  // 130, 260, 180}. Their union with a margin of one pixel is the expected rectangle.
  K_AnnMove(rect, 50, 10, 0);
  GetUpdateRect(host.get(), &dirty, FALSE);
  EXPECT_EQ(dirty, (RECT{109, 119, 261, 181}));
}

TEST_F(Update, TheSelectionIsCountedListedAndBounded) {
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{200, 200}, {300, 250}});
  AddBox(page, ANNOBJECT_ELLIPSE, {0, 0, 400, 300});
  EXPECT_EQ(Get(K_AnnGetSelectRect, page), RECT{});
  K_AnnSetSelected(line, TRUE, 0);
  K_AnnSetSelected(rect, TRUE, 0);
  Handles items(Get(K_AnnGetSelectCount, page));
  K_AnnGetSelectItems(page, items.data());
  // The list follows the order of the children, not the order of selection: the line was selected
  // first but comes second. The unselected ellipse must widen neither the list nor the rectangle.
  EXPECT_EQ(items, (Handles{rect, line}));
  EXPECT_EQ(Get(K_AnnGetSelectCount, rect), 1u);
  EXPECT_EQ(Get(K_AnnGetSelectRect, page), (RECT{6, 16, 304, 254}));
}

TEST_F(Update, TheFrameEnclosesTheSelectionOnTheScreenAndTurnsWithIt) {
  const auto corners = [&] {
    Pixels handles = HandlesOf(page, ANN_HIT_MULTISELECT_HANDLE);
    // The corners come first in the list; edge and rotation handles after them are dropped.
    handles.resize(4);
    return handles;
  };
  const AnnHandle other = AddBox(page, ANNOBJECT_ELLIPSE, {150, 100, 210, 120});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  EXPECT_EQ(corners(), (Pixels{{10, 20}, {10, 120}, {210, 120}, {210, 20}}));

  const AnnPointD center{110, 70};
  K_AnnRotate(page, 90, &center, ANN_FLAG_CHILDREN);
  // The corners keep their order through the turn. The first, (10, 20), lies (-100, -50) from the
  // centre; a quarter turn makes that (50, -100), so it ends at (160, -30), now at the top right.
  EXPECT_EQ(corners(), (Pixels{{160, -30}, {60, -30}, {60, 170}, {160, 170}}));
  EXPECT_NEAR(Get(K_AnnGetRotateAngle, page), kPi / 2, 1e-9);

  K_AnnRotate(page, -90, &center, ANN_FLAG_CHILDREN);
  const AnnRectD area{100, 50, 500, 350};
  K_AnnSetRect(page, &area);
  Zoom(2);
  EXPECT_EQ(corners(), (Pixels{{120, 90}, {120, 290}, {520, 290}, {520, 90}}));
  // Fixing an object and then moving the page by nothing must leave the frame where it was on the
  // screen.
  K_AnnSetFixed(other, TRUE, TRUE, 0);
  K_AnnMove(page, 0, 0, ANN_FLAG_CHILDREN);
  EXPECT_EQ(corners(), (Pixels{{120, 90}, {120, 290}, {520, 290}, {520, 90}}));
}

// The first object's turn counts until one that has to stay upright comes after it.
TEST_F(Update, TheFrameStandsUprightAroundATurnedSelectionWithANote) {
  const auto corners = [&] {
    Pixels handles = HandlesOf(page, ANN_HIT_MULTISELECT_HANDLE);
    handles.resize(4);
    return handles;
  };
  AddBox(page, ANNOBJECT_ELLIPSE, {150, 100, 210, 120});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  const AnnPointD center{110, 70};
  K_AnnRotate(page, 90, &center, ANN_FLAG_CHILDREN);
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE, {300, 200, 340, 240});
  K_AnnSetSelected(note, TRUE, 0);
  // An upright frame is the plain union: the turned pair covers {60, -30, 160, 170} and the note
  // reaches out to (340, 240).
  EXPECT_EQ(corners(), (Pixels{{60, -30}, {60, 240}, {340, 240}, {340, -30}}));
  K_AnnMove(page, 10, 0, ANN_FLAG_CHILDREN);
  EXPECT_EQ(corners(), (Pixels{{70, -30}, {70, 240}, {350, 240}, {350, -30}}));
}

TEST_F(Update, TheFrameFollowsASelectedObjectThatIsChangedAlone) {
  const AnnHandle other = AddBox(page, ANNOBJECT_ELLIPSE, {150, 100, 210, 120});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  // Index 2 is the bottom right corner, the one that shows a change in the second object.
  const auto farCorner = [&] { return HandlesOf(page, ANN_HIT_MULTISELECT_HANDLE).at(2); };
  K_AnnMove(other, 50, 0, 0);
  EXPECT_EQ(farCorner(), (POINT{260, 120}));
  const AnnRectD taller{150, 100, 210, 150};
  K_AnnSetRect(other, &taller);
  EXPECT_EQ(farCorner(), (POINT{210, 150}));
}

// The edge handles are left out while the option is off, wherever the frame's handles are asked for; only
// the page of the automation that is named is drawn again at once.
TEST_F(Update, TheFrameOffersTheHandlesThatTheOptionsShow) {
  AddBox(page, ANNOBJECT_ELLIPSE, {150, 100, 210, 120});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  host.Show();
  const POINT bottomEdge{110, 120};
  // Rotation handles are switched off too, so that the counts are exactly 4 and 8.
  const uint32_t corners = ANN_OPTIONS_DEFAULT & ~(ANN_OPTION_ROTATE_HANDLES | ANN_OPTION_EIGHT_HANDLES);
  for (const auto& [options, count, onBottomEdge] :
       {std::tuple{corners, 4u, ANN_HIT_MULTISELECT_FRAME},
        {corners | ANN_OPTION_EIGHT_HANDLES, 8u, ANN_HIT_MULTISELECT_HANDLE}}) {
    SCOPED_TRACE(count);
    // The update region is emptied first, so that what is found after each call was added by that
    // call.
    ValidateRect(host.get(), nullptr);
    EXPECT_EQ(K_AnnSetOptions(nullptr, options), ANN_SUCCESS);
    EXPECT_FALSE(GetUpdateRect(host.get(), nullptr, FALSE));
    EXPECT_EQ(K_AnnSetOptions(automation, options), ANN_SUCCESS);
    EXPECT_TRUE(GetUpdateRect(host.get(), nullptr, FALSE));
    EXPECT_EQ(HandlesOf(page, ANN_HIT_MULTISELECT_HANDLE).size(), count);
    POINT point = bottomEdge;
    uint32_t code = 0;
    AnnHandle object = nullptr;
    EXPECT_EQ(K_AnnHitTest(page, &point, &code, &object, nullptr, 0), ANN_SUCCESS);
    EXPECT_EQ(code, onBottomEdge);
  }
}

TEST_F(Update, TheCursorIsConfinedSoThatADraggedRectangleStaysInside) {
  host.Show();
  POINT origin{};
  ClientToScreen(host.get(), &origin);
  RECT before{}, previous{}, clip{};
  GetClipCursor(&before);
  // The cursor holds the rectangle 10 from its left, 5 from its top, 20 from its right and 15 from
  // its bottom. Taking these off the object's bounds {9, 19, 111, 71} gives {19, 24, 91, 56}.
  const RECT dragged{40, 30, 70, 50};
  const POINT hold{50, 35};
  EXPECT_EQ(K_AnnRestrictCursor(rect, &dragged, &hold, &previous, TRUE), TRUE);
  GetClipCursor(&clip);
  // The cursor belongs to the whole desktop, so it is set free before the checks. The clip is in
  // screen coordinates and is then moved back to the window's own.
  ClipCursor(nullptr);
  OffsetRect(&clip, -origin.x, -origin.y);
  EXPECT_EQ(clip, (RECT{19, 24, 91, 56}));
  EXPECT_EQ(previous, before);
  EXPECT_EQ(K_AnnRestrictCursor(nullptr, nullptr, nullptr, nullptr, TRUE), FALSE);
}

}  // namespace
}  // namespace zkann::test
