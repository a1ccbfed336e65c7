// Moving, resizing, turning and mirroring, and the fixed state.
#include <numbers>
#include <tuple>

#include "geometry_page.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

using Transform = GeometryPage;
using Fixed = GeometryPage;
// Passed as the centre where a test needs coordinates that are easy to work out. A null centre
// instead makes an object turn, scale or mirror about its own middle.
constexpr AnnPointD kOrigin{};

// Two pixels, black then white.
void GiveTwoPixels(AnnHandle object) {
  // One row of two 8-bit pixels takes four bytes, so the last two bytes of row are padding.
  AnnBitmapRecord bitmap{};
  ASSERT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 2, 1, 8, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  const uint8_t row[4] = {0, 255};
  K_BitmapPutRows(&bitmap, 0, 1, row, sizeof row);
  EXPECT_EQ(K_AnnSetBitmap(object, &bitmap, 0), ANN_SUCCESS);
  K_BitmapFree(&bitmap);
}

// Row by row, '#' for black.
std::string PictureOf(AnnHandle object) {
  // The size is found by probing: a row ends at the first x that cannot be read, and the picture
  // at the first y whose column 0 cannot. Each row is closed by a slash, which keeps a 2 by 1
  // picture distinct from a 1 by 2 one.
  AnnBitmapRecord bitmap{};
  EXPECT_EQ(K_AnnGetBitmap(object, &bitmap, sizeof bitmap), ANN_SUCCESS);
  std::string picture;
  COLORREF color = 0;
  for (int y = 0; K_BitmapGetPixel(&bitmap, 0, y, &color) == ANN_SUCCESS; ++y) {
    for (int x = 0; K_BitmapGetPixel(&bitmap, x, y, &color) == ANN_SUCCESS; ++x) picture += color ? '.' : '#';
    picture += '/';
  }
  return picture;
}

TEST_F(Transform, EachOperationMapsBoxesPointListsAndUserHandles) {
  // Corners run top left, bottom left, bottom right, top right, starting from (10, 20) to (110,
  // 70). Resizing by 2 and 3 about the middle (60, 45) takes x 10 to 60 - 2 * 50 = -40 and y 20 to
  // 45 - 3 * 25 = -30. A quarter turn about the origin takes (x, y) to (-y, x).
  const struct {
    int (*Apply)(AnnHandle);
    Points Expected;
  } cases[] = {
      {[](AnnHandle h) { return K_AnnMove(h, 5, -5, 0); }, {{15, 15}, {15, 65}, {115, 65}, {115, 15}}},
      {[](AnnHandle h) { return K_AnnResize(h, 2, 3, nullptr, 0); },
       {{-40, -30}, {-40, 120}, {160, 120}, {160, -30}}},
      {[](AnnHandle h) { return K_AnnRotate(h, 90, &kOrigin, 0); },
       {{-20, 10}, {-70, 10}, {-70, 110}, {-20, 110}}},
      {[](AnnHandle h) { return K_AnnReverse(h, nullptr, 0); }, {{110, 20}, {110, 70}, {10, 70}, {10, 20}}},
      {[](AnnHandle h) { return K_AnnFlip(h, &kOrigin, 0); }, {{10, -20}, {10, -70}, {110, -70}, {110, -20}}},
  };
  const Points corners = PointsOf(rect);
  for (const auto& [apply, expected] : cases) {
    const AnnHandle box = AddBox(page, ANNOBJECT_ELLIPSE);
    const AnnHandle polygon = AddPoints(page, ANNOBJECT_POLYGON, corners);
    // A pointer through two opposite corners spans the same rectangle as the box, so both must end
    // with equal rectangles.
    const AnnHandle pointer = AddPoints(page, ANNOBJECT_POINTER, {corners[0], corners[2]});
    // The handle sits on the second corner in object coordinates, so it has to land on the second
    // expected corner.
    AnnUserHandle mark{.ObjectPoint = corners[1],
                       .Flags = ANN_HANDLE_FLAG_POINT | ANN_HANDLE_FLAG_OBJECT_COORDS};
    K_AnnAddUserHandle(box, &mark);
    // The copy is made before the change and must keep the old corners, so a transform may not
    // write into points that a copy still relies on.
    const Owned snapshot = CopyOf(polygon);
    for (const AnnHandle object : {box, polygon, pointer}) EXPECT_EQ(apply(object), ANN_SUCCESS);

    EXPECT_EQ(PointsOf(box), expected);
    EXPECT_EQ(PointsOf(polygon), expected);
    EXPECT_EQ(PointsOf(pointer), (Points{expected[0], expected[2]}));
    EXPECT_EQ(RectOf(pointer), RectOf(box));
    EXPECT_EQ(PointsOf(snapshot), corners);
    K_AnnGetUserHandle(box, 0, &mark);
    EXPECT_EQ(mark.ObjectPoint, expected[1]);
    EXPECT_EQ(apply(nullptr), ANN_ERR_INVALID_PARAMETER);
  }
}

TEST_F(Transform, AQuarterTurnLeavesNoRoundingBehind) {
  ASSERT_EQ(K_AnnRotate(rect, 90, &kOrigin, 0), ANN_SUCCESS);
  const Points turned = PointsOf(rect);
  const Points expected{{-20, 10}, {-70, 10}, {-70, 110}, {-20, 110}};
  // The size is asserted first because the loop indexes both lists. Each coordinate is then held
  // to 1e-9 on its own, instead of comparing whole points.
  ASSERT_EQ(turned.size(), expected.size());
  for (size_t i = 0; i < turned.size(); ++i) {
    EXPECT_NEAR(turned[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(turned[i].y, expected[i].y, 1e-9) << i;
  }
}

TEST_F(Transform, TheAngleIsThatOfTheBottomEdgeOrOfTheSegment) {
  const AnnHandle box = AddBox(page, ANNOBJECT_RECT, {0, 0, 100, 50});
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{0, 0}, {10, 0}});
  const AnnHandle polyline = AddPoints(page, ANNOBJECT_POLYLINE, {{0, 0}, {10, 0}});
  // With no centre given, each child turns about its own middle. The box turns about (50, 25),
  // which takes its corner (0, 0) to about (19.2, -21.65).
  K_AnnRotate(page, 30, nullptr, ANN_FLAG_CHILDREN);
  EXPECT_NEAR(Get(K_AnnGetRotateAngle, box), std::numbers::pi / 6, 1e-9);
  EXPECT_NEAR(Get(K_AnnGetRotateAngle, line), std::numbers::pi / 6, 1e-9);
  // A polyline of the same two points turns as well but reports no angle of its own.
  EXPECT_EQ(Get(K_AnnGetRotateAngle, polyline), 0);
  EXPECT_EQ(PointsOf(box)[0], (AnnPointD{19.1987298, -21.6506351}));
  AnnPointD points[4];
  EXPECT_EQ(K_AnnGetPoints(page, points), ANN_ERR_NOT_SUPPORTED);
}

TEST_F(Transform, ACrossProductIsSquaredWhenSetAndTurnsAboutItsCrossing) {
  const AnnHandle cross =
      AddPoints(page, ANNOBJECT_CROSSPRODUCT, {{0, 0}, {100, 100}, {50, 50}, {0, 100}, {80, 0}});
  // The second arm must be square to the first: from the crossing (50, 50) its end (80, 20) lies
  // at (30, -30), at right angles to the first arm's direction (100, 100). The given end (80, 0)
  // did not.
  EXPECT_EQ(PointsOf(cross).back(), (AnnPointD{80, 20}));
  K_AnnRotate(cross, 180, nullptr, 0);
  EXPECT_EQ(PointsOf(cross), (Points{{100, 100}, {0, 0}, {50, 50}, {100, 0}, {20, 80}}));
}

TEST_F(Transform, AnUprightTypeOrbitsAndRemembersItsTurnedRectangle) {
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE);
  K_AnnReverse(note, &kOrigin, 0);
  // A note's corners are put back in order after mirroring, so the first one is the new top left
  // (-110, 20) and not the mirrored old one (-10, 20).
  EXPECT_EQ(PointsOf(note)[0], (AnnPointD{-110, 20}));
  K_AnnReverse(note, &kOrigin, 0);
  K_AnnRotate(note, 90, &kOrigin, 0);
  // Only the middle orbits: (60, 45) goes to (-45, 60), and the upright 100 by 50 rectangle is
  // laid around it. The turned corners are remembered aside and come back with the restore call
  // below.
  EXPECT_EQ(RectOf(note), (AnnRectD{-95, 35, 5, 85}));
  K_AnnExtraData(note, ANN_EXTRA_RESTORE_ROTATION, 0);
  EXPECT_EQ(PointsOf(note), (Points{{-20, 10}, {-70, 10}, {-70, 110}, {-20, 110}}));
}

TEST_F(Transform, ATextPointersBoxMovesAndItsTipFollowsUnlessFixed) {
  const AnnHandle pointer = AddPoints(page, ANNOBJECT_TEXTPOINTER, {{100, 100}, {200, 150}, {150, 20}});
  K_AnnMove(pointer, 10, 20, 0);
  // The list holds the four corners of the text box and then the tip. The tip stays at (150, 20)
  // because it starts out fixed.
  EXPECT_EQ(PointsOf(pointer), (Points{{110, 120}, {110, 170}, {210, 170}, {210, 120}, {150, 20}}));
  K_AnnSetTextPointerFixed(pointer, FALSE, 0);
  K_AnnResize(pointer, 2, 1, &kOrigin, 0);
  EXPECT_EQ(PointsOf(pointer), (Points{{220, 120}, {220, 170}, {420, 170}, {420, 120}, {300, 20}}));
  // The middle is that of box and tip together: y runs from 20 to 170, so the axis is 95, and the
  // tip at 20 goes to 170 while the box moves to 20 through 70.
  K_AnnFlip(pointer, nullptr, 0);
  EXPECT_EQ(PointsOf(pointer), (Points{{220, 20}, {220, 70}, {420, 70}, {420, 20}, {300, 170}}));
  EXPECT_EQ(BoundsOf(pointer), (RECT{219, 19, 421, 171}));
}

TEST_F(Transform, ARedactionsSavedPixelsGoAlong) {
  const AnnHandle redaction = AddBox(page, ANNOBJECT_REDACT);
  GiveTwoPixels(redaction);
  K_AnnReverse(redaction, nullptr, 0);
  EXPECT_EQ(PictureOf(redaction), ".#/");
  const Points upright = PointsOf(redaction);
  // A copy, as an undo step is, shares what the redaction derived, so that even its update needs memory.
  const Owned copy = CopyOf(page);
  // A turn that fails must leave both pixels and corners as they were. A successful run does
  // change them, so the picture expected afterwards relies on exactly one success.
  SweepAllocations([&] { return K_AnnRotate(redaction, 90, nullptr, 0); },
                   [&](int status, bool) {
                     if (status == ANN_SUCCESS) return;
                     EXPECT_EQ(PictureOf(redaction), ".#/");
                     EXPECT_EQ(PointsOf(redaction), upright);
                   });
  // A quarter turn takes the left pixel to the top and the right one to the bottom, so the row
  // becomes a column.
  EXPECT_EQ(PictureOf(redaction), "./#/");
  K_AnnFlip(redaction, nullptr, 0);
  EXPECT_EQ(PictureOf(redaction), "#/./");
}

// The painter flips the picture of a mirrored box and reverses that of a box turned over, so a reversed stamp
// keeps its picture upside down, as a flipped one does; stored files rely on that.
TEST_F(Transform, AMirroredStampKeepsItsPictureUpsideDown) {
  AnnBitmapRecord corner{};
  ASSERT_EQ(K_BitmapCreate(&corner, sizeof corner, 2, 2, 8, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  // Two rows of two pixels, each padded to four bytes, with a single black pixel at the top left.
  // It makes every mirroring visible: a left to right one would put it at the top right.
  const uint8_t rows[8] = {0, 255, 0, 0, 255, 255, 0, 0};
  K_BitmapPutRows(&corner, 0, 2, rows, sizeof rows);
  // The plus signs turn the lambdas into plain function pointers, giving the list one element
  // type. Each pass gets a new stamp, so the second mirroring does not build on the first.
  for (const auto mirror : {+[](AnnHandle h) { return K_AnnReverse(h, nullptr, 0); },
                            +[](AnnHandle h) { return K_AnnFlip(h, nullptr, 0); }}) {
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP)};
    ASSERT_EQ(K_AnnSetBitmap(stamp, &corner, 0), ANN_SUCCESS);
    EXPECT_EQ(PictureOf(stamp), "#./../");
    ASSERT_EQ(mirror(stamp), ANN_SUCCESS);
    EXPECT_EQ(PictureOf(stamp), "../#./");
  }
  K_BitmapFree(&corner);
}

// A group is a box of its own: only a walk that enters it moves its members.
TEST_F(Transform, AGroupCarriesItsMembersOnlyWhenTheWalkEntersIt) {
  const AnnHandle group = AddBox(page, ANNOBJECT_CONTAINER, {10, 20, 110, 70});
  const AnnHandle member = AddBox(group, ANNOBJECT_RECT, {30, 30, 60, 50});
  ASSERT_EQ(K_AnnMove(group, 10, 0, 0), ANN_SUCCESS);
  EXPECT_EQ(RectOf(group), (AnnRectD{20, 20, 120, 70}));
  // The group moved by 10 without its member. After the second, recursive move the member has gone
  // down by 5 only, which shows that the first move was not made up for later.
  EXPECT_EQ(RectOf(member), (AnnRectD{30, 30, 60, 50}));
  ASSERT_EQ(K_AnnMove(group, 0, 5, ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_EQ(RectOf(group), (AnnRectD{20, 25, 120, 75}));
  EXPECT_EQ(RectOf(member), (AnnRectD{30, 35, 60, 55}));
}

// A group's members are kept in its coordinates: grouping leaves them where they are, and ungrouping a group
// that has moved brings them along. A pointer's shaft, which its bounds and its head follow, goes with its
// points.
TEST_F(Transform, UngroupingAMovedGroupBringsEveryMemberAlong) {
  const AnnHandle pointer = AddPoints(page, ANNOBJECT_POINTER, {{150, 160}, {60, 90}});
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{70, 80}, {140, 120}});
  // Measures afresh on each call, so the same three bounds can be compared before grouping, after
  // it and after ungrouping.
  const auto places = [&] { return std::tuple{BoundsOf(pointer), BoundsOf(line), BoundsOf(rect)}; };
  const auto before = places();
  constexpr uint32_t kSelection = ANN_FLAG_SELECTED | ANN_FLAG_RECURSE;
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  ASSERT_EQ(K_AnnGroup(page, kSelection, nullptr), ANN_SUCCESS);
  K_AnnSetSelected(page, FALSE, ANN_FLAG_RECURSE);  // So that the bounds hold no handles.
  EXPECT_EQ(places(), before);
  ASSERT_EQ(ChildrenOf(page).size(), 1u);
  // The group is moved without a recursive walk, so the members' own numbers stay unchanged until
  // ungrouping converts them to the page.
  ASSERT_EQ(K_AnnMove(ChildrenOf(page)[0], 10, 5, 0), ANN_SUCCESS);
  // Ungrouping works on the selection too, and the page's only child is now the group, so it has
  // to be selected again.
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  ASSERT_EQ(K_AnnUngroup(page, kSelection, nullptr), ANN_SUCCESS);
  K_AnnSetSelected(page, FALSE, ANN_FLAG_RECURSE);
  const auto moved = [](RECT r) { return RECT{r.left + 10, r.top + 5, r.right + 10, r.bottom + 5}; };
  EXPECT_EQ(places(), std::apply([&](auto... r) { return std::tuple{moved(r)...}; }, before));
  EXPECT_EQ(PointsOf(pointer), (Points{{160, 165}, {70, 95}}));
}

TEST_F(Transform, WalksReportWhatTheyCannotChange) {
  const AnnHandle point = AddPoints(page, ANNOBJECT_POINT, {{30, 40}});
  EXPECT_EQ(K_AnnResize(point, 2, 2, &kOrigin, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnResize(page, 2, 2, &kOrigin, ANN_FLAG_CHILDREN), ANN_SUCCESS);
  K_AnnSetSelected(point, TRUE, 0);
  EXPECT_EQ(K_AnnMove(page, 1, 1, ANN_FLAG_CHILDREN | ANN_FLAG_SELECTED), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(K_AnnMove(page, 1, 1, ANN_FLAG_RECURSE | ANN_FLAG_SELECTED), ANN_SUCCESS);
  // Of the two resizes and the two moves, one each took effect: (30, 40) doubled is (60, 80), and
  // one more gives (61, 81). The rectangle was doubled but not selected, so it did not move.
  EXPECT_EQ(PointsOf(point), (Points{{61, 81}}));
  EXPECT_EQ(RectOf(rect), (AnnRectD{20, 40, 220, 140}));

  const AnnHandle decryptor = AddBox(page, ANNOBJECT_ENCRYPT);
  const AnnEncryptOptions scrambled{sizeof scrambled, ANN_ENCRYPT_ENCRYPTOR | ANN_ENCRYPT_NEVER_ENCRYPTED};
  ASSERT_EQ(K_AnnSetEncryptOptions(decryptor, &scrambled, 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnMove(decryptor, 1, 1, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnRotate(decryptor, 90, &kOrigin, 0), ANN_ERR_NOT_SUPPORTED);
  EXPECT_EQ(K_AnnResize(decryptor, 2, 2, &kOrigin, 0), ANN_SUCCESS);
  EXPECT_EQ(K_AnnFlip(decryptor, &kOrigin, 0), ANN_SUCCESS);
  // The rectangle is unchanged after all four calls, though resizing and flipping reported
  // success. For this object the status alone does not tell whether anything changed.
  EXPECT_EQ(RectOf(decryptor), (AnnRectD{10, 20, 110, 70}));
}

TEST_F(Fixed, AFixedObjectIgnoresTheZoomUntilItsStateIsPushed) {
  Zoom(2);
  const double fontSize = Get(K_AnnGetFontSize, rect);
  ASSERT_EQ(K_AnnSetFixed(rect, TRUE, TRUE, 0), ANN_SUCCESS);
  // Adjusting multiplies by the zoom of the moment, so that the object keeps its size in the
  // window once the zoom no longer applies to it.
  EXPECT_EQ(Get(K_AnnGetFontSize, rect), 2 * fontSize);
  Zoom(4);
  const auto expectState = [&](uint32_t fixed, const AnnRectD& shape, double width) {
    EXPECT_EQ(Get(K_AnnGetFixed, rect), fixed);
    EXPECT_EQ(RectOf(rect), shape);
    EXPECT_EQ(Get(K_AnnGetLineWidth, rect), width);
    EXPECT_EQ(BoundsOf(rect), (RECT{19, 39, 221, 141}));
  };
  expectState(TRUE, {20, 40, 220, 140}, 2);
  // Pushes nest. Two are made here, so after one pop the object is still unfixed, with its numbers
  // divided by the zoom of 4: 20 becomes 5 and the width 2 becomes 0.5. The bounds in the window
  // stay the same throughout.
  for (int i = 0; i < 2; ++i) K_AnnPushFixedState(page, ANN_FLAG_RECURSE);
  K_AnnPopFixedState(rect, 0);
  expectState(FALSE, {5, 10, 55, 35}, 0.5);
  // The first pop matches the remaining push and restores the fixed state. The second has nothing
  // left to undo, yet succeeds and changes nothing.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(K_AnnPopFixedState(rect, 0), ANN_SUCCESS);
    expectState(TRUE, {20, 40, 220, 140}, 2);
  }
  EXPECT_EQ(K_AnnPushFixedState(page, 0), ANN_ERR_NOT_SUPPORTED);
}

TEST_F(Fixed, AdjustingKeepsThePlaceInAScrolledContainerAwayFromTheOrigin) {
  // The page starts away from the origin, is zoomed and scrolled, and the rectangle has an offset
  // of its own. Scaling the coordinates alone would shift the objects; the conversion must allow
  // for all of these, both when fixing and when releasing.
  const AnnRectD area{100, 50, 500, 350};
  K_AnnSetRect(page, &area);
  Zoom(2);
  K_AnnSetOffsetY(page, -30, 0);
  K_AnnSetOffsetX(rect, 8, 0);
  const AnnHandle pointer = AddPoints(page, ANNOBJECT_TEXTPOINTER, {{100, 100}, {200, 150}, {150, 20}});
  const RECT rectBefore = BoundsOf(rect), pointerBefore = BoundsOf(pointer);
  for (const uint32_t fixed : {TRUE, FALSE}) {
    K_AnnSetFixed(page, fixed, TRUE, ANN_FLAG_RECURSE);
    EXPECT_EQ(Get(K_AnnGetFixed, pointer), fixed);
    EXPECT_EQ(BoundsOf(rect), rectBefore);
    EXPECT_EQ(BoundsOf(pointer), pointerBefore);
  }
}

TEST_F(Fixed, TheHostHearsOfChangesAndACancelEndsTheWalk) {
  const AnnHandle second = AddBox(page, ANNOBJECT_ELLIPSE), third = AddBox(page, ANNOBJECT_TEXT);
  Cancel(ANN_EVENT_FIXED, second);
  // A cancel counts as success for the caller, but the object it names and the one after it stay
  // unfixed.
  EXPECT_EQ(K_AnnSetFixed(page, TRUE, TRUE, ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetFixed(rect, TRUE, FALSE, 0), ANN_SUCCESS);
  const auto events = host.EventsOf(ANN_EVENT_FIXED);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].Kind == ANN_VALUE_FIXED && events[0].Value.Fixed.Fixed &&
              events[0].Value.Fixed.Adjust);
  EXPECT_FALSE(Get(K_AnnGetFixed, second) || Get(K_AnnGetFixed, third));

  // The host destroys the object in the middle of the walk that reports it, so the walk must not
  // depend on that object once the event has been sent.
  host.OnEvent = [&](AnnEventRecord& event) {
    if (event.Event == ANN_EVENT_FIXED) K_AnnDestroy(event.Object, 0);
  };
  EXPECT_EQ(K_AnnPushFixedState(page, ANN_FLAG_RECURSE), ANN_SUCCESS);
  EXPECT_FALSE(Exists(rect));
}

TEST_F(Fixed, FixedObjectsAreFoundInARectangle) {
  const auto found = [&](const RECT* area, uint32_t flags) {
    // Starting from 7 shows that the call writes its answer even when it finds nothing.
    uint32_t result = 7;
    EXPECT_EQ(K_AnnIsFixedInRect(page, area, &result, ANN_FLAG_RECURSE | flags), ANN_SUCCESS);
    return result;
  };
  EXPECT_EQ(found(nullptr, 0), 0u);
  K_AnnSetFixed(rect, TRUE, FALSE, 0);
  // The rectangle's far corner is (110, 70). An area that begins there still touches it, while one
  // that begins a pixel further right does not.
  const RECT touching{110, 70, 200, 200}, beside{111, 0, 200, 200};
  EXPECT_EQ(found(nullptr, 0), 1u);
  EXPECT_EQ(found(&touching, 0), 1u);
  EXPECT_EQ(found(&beside, 0), 0u);
  EXPECT_EQ(found(nullptr, ANN_FLAG_SELECTED), 0u);
  // With its menu item for fixing disabled, the object is passed over by a search that checks the
  // menu, though it is still fixed.
  K_AnnSetAutoMenuItemEnable(rect, -1, ANN_TEXT_MENU_FIXED, FALSE, 0, nullptr);
  EXPECT_EQ(found(nullptr, ANN_FLAG_CHECK_MENU), 0u);
}

TEST_F(Fixed, APensWidthCanIgnoreTheZoom) {
  Zoom(4);
  // At zoom 4 the left edge lies at 40 and the pen is 4 wide, so half of it reaches to 38. With a
  // fixed width of 1 the edge reaches 39.5, which rounds outwards to 39.
  EXPECT_EQ(BoundsOf(rect).left, 38);
  EXPECT_EQ(K_AnnSetLineFixedWidth(rect, 2, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetLineFixedWidth(rect, TRUE, 0), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetLineFixedWidth, rect), 1u);
  EXPECT_EQ(BoundsOf(rect).left, 39);
  EXPECT_EQ(K_AnnSetTextFixedSize(rect, TRUE, 0), ANN_ERR_NOT_SUPPORTED);
}

}  // namespace
}  // namespace zkann::test
