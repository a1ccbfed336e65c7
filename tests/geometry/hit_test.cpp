// Hit tests, regions and areas.
#include <numbers>

#include "geometry_page.h"
#include "support/canvas.h"
#include "support/stored_data.h"

namespace zkann::test {
namespace {

// Checks which object, and which part of it, a click finds, and the regions and areas of objects.
// Tests place objects on the fixture's page and ask through At, directly or through ExpectBody. At
// leaves the returned point and the details of the hit in members, so a test must look at them
// before its next At. Where a shape is hard to describe by points, the hits are compared pixel by
// pixel with what is painted or with the object's region.
class Hits : public GeometryPage {
 protected:
  using Found = std::pair<uint32_t, AnnHandle>;

  Found At(POINT where) {
    // Values that are there before the call, so that one which writes nothing does not pass for an
    // answer.
    Found found{99, nullptr};
    // The call writes to the point: a hit on a handle moves it to the handle's own place, from
    // {112, 72} to {110, 70} for instance.
    point = where;
    EXPECT_EQ(K_AnnHitTest(page, &point, &found.first, &found.second, &info, sizeof info), ANN_SUCCESS);
    return found;
  }

  // A hit must be on the body of the object, not on its name or a handle. A miss asks less:
  // anything but this object may answer.
  void ExpectBody(AnnHandle object, std::initializer_list<POINT> hits, std::initializer_list<POINT> misses) {
    for (const POINT hit : hits) EXPECT_EQ(At(hit), Found(ANN_HIT_OBJECT, object)) << hit.x << "," << hit.y;
    for (const POINT miss : misses) EXPECT_NE(At(miss).second, object) << miss.x << "," << miss.y;
  }

  static void Fill(AnnHandle object) {
    EXPECT_EQ(K_AnnSetFillMode(object, ANN_FILLMODE_OPAQUE, -1, 0), ANN_SUCCESS);
  }

  POINT point{};
  AnnHitTestInfo info{};
};

// The region belongs to the caller and is deleted here. The right and bottom of its box lie one
// past the last pixel.
RECT RegionBox(AnnHandle object, const AnnRgnXform& xform) {
  HRGN region = nullptr;
  EXPECT_EQ(K_AnnGetRgnHandle(object, &xform, &region), ANN_SUCCESS);
  RECT box{};
  GetRgnBox(region, &box);
  DeleteObject(region);
  return box;
}

TEST_F(Hits, AnOutlineIsHitNearItsEdgeAndTheRootElsewhere) {
  // The upper edge runs along y 20. One pixel below still hits it, two pixels below goes through
  // to the page, and x 500 is outside the page.
  EXPECT_EQ(At({60, 21}), Found(ANN_HIT_OBJECT, rect));
  EXPECT_EQ(At({60, 22}), Found(ANN_HIT_OBJECT, page));
  EXPECT_EQ(At({500, 22}), Found(ANN_HIT_NONE, nullptr));
  Fill(rect);
  EXPECT_EQ(At({60, 45}), Found(ANN_HIT_OBJECT, rect));
  Name(rect, L"Name");
  EXPECT_EQ(At({12, 15}), Found(ANN_HIT_NAME, rect));

  uint32_t code = 0;
  AnnHandle object = nullptr;
  // The size counts only when there is a record to fill: 12 is refused with one and ignored
  // without.
  EXPECT_EQ(K_AnnHitTest(page, &point, &code, &object, &info, 12), ANN_ERR_STRUCT_SIZE);
  EXPECT_EQ(K_AnnHitTest(page, &point, &code, &object, nullptr, 12), ANN_SUCCESS);
  // A hit test starts at a root, and the rectangle has a parent.
  EXPECT_EQ(K_AnnHitTest(rect, &point, &code, &object, nullptr, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnHitTest(page, nullptr, &code, &object, nullptr, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnHitTest(page, &point, nullptr, &object, nullptr, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnHitTest(page, &point, &code, nullptr, nullptr, 0), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(Hits, ASelectedRectanglesCornerIsHitAsItsHandle) {
  K_AnnSetSelected(rect, TRUE, 0);
  EXPECT_EQ(At({112, 72}), Found(ANN_HIT_HANDLE, rect));
  EXPECT_EQ(info.Size, sizeof info);
  EXPECT_EQ(info.HandleIndex, 2);
  EXPECT_EQ(point, (POINT{110, 70}));
  EXPECT_EQ(At({30, 21}), Found(ANN_HIT_OBJECT, rect));
  EXPECT_EQ(info.HandleIndex, -1);
  // Four pixels from the corner is too far for the handle, where two were near enough above.
  EXPECT_EQ(At({114, 74}), Found(ANN_HIT_OBJECT, page));
}

TEST_F(Hits, EachTypeIsHitOnItsOwnShape) {
  K_AnnDestroy(rect, 0);
  const AnnRectD box{100, 100, 200, 150};
  const Points triangle{{100, 100}, {200, 100}, {100, 200}};
  // Owned takes each object for the length of its own check, so that the shapes do not lie over
  // each other.
  const auto check = [&](AnnHandle object, std::initializer_list<POINT> hits,
                         std::initializer_list<POINT> misses) {
    SCOPED_TRACE(Get(K_AnnGetType, object));
    ExpectBody(Owned{object}, hits, misses);
  };
  for (const AnnObjectType type : {ANNOBJECT_BUTTON, ANNOBJECT_HOTSPOT, ANNOBJECT_NOTE, ANNOBJECT_ENCRYPT,
                                   ANNOBJECT_HILITE, ANNOBJECT_REDACT, ANNOBJECT_STAMP, ANNOBJECT_TEXT}) {
    check(AddBox(page, type, box), {{100, 100}, {150, 125}, {199, 149}}, {{98, 125}, {150, 152}});
  }
  // The outline has its centre at {150, 125} and radii of 50 and 25. {185, 143} is almost on it,
  // as 0.49 + 0.52 is about 1, while the centre and the corner of the box belong to the page.
  check(AddBox(page, ANNOBJECT_ELLIPSE, box), {{100, 125}, {150, 100}, {185, 143}}, {{150, 125}, {102, 102}});
  // At y 150 the line is at x 110. {112, 150} is 1.96 pixels away from it and hits, {113, 150} is
  // 2.94 away and does not.
  check(AddPoints(page, ANNOBJECT_LINE, {{100, 100}, {120, 200}}), {{110, 150}, {112, 150}}, {{113, 150}});
  // The polyline stays open, so {100, 150} on the missing third side is no hit. The polygon of the
  // same points closes that side and is hit there.
  check(AddPoints(page, ANNOBJECT_POLYLINE, triangle), {{150, 101}, {150, 152}}, {{100, 150}, {150, 153}});
  check(AddPoints(page, ANNOBJECT_POLYGON, triangle), {{100, 150}}, {{120, 120}});
  // Hit on its inside without being given a fill, unlike the polygon above.
  check(AddPoints(page, ANNOBJECT_FREEHANDHOTSPOT, triangle), {{120, 120}}, {{152, 152}});
  check(AddPoints(page, ANNOBJECT_POINT, {{100, 100}}), {{103, 97}}, {{130, 100}});
  check(AddPoints(page, ANNOBJECT_TEXTPOINTER, {{100, 100}, {200, 150}, {150, 20}}), {{125, 60}, {150, 125}},
        {{175, 60}});
  // The mark in the middle of the ruler reaches up to y 88; ten pixels to the right, at the same
  // height, there is nothing.
  check(AddPoints(page, ANNOBJECT_RULER, {{50, 100}, {350, 100}}), {{210, 100}, {200, 88}}, {{210, 88}});

  const AnnHandle pointer = AddPoints(page, ANNOBJECT_POINTER, {{100, 50}, {200, 50}});
  K_AnnSetLineWidth(pointer, 4, 0);
  // The head sits at the first point: five pixels above the line hits near x 100 and misses near x
  // 200.
  check(pointer, {{111, 45}, {150, 50}}, {{189, 45}});
}

TEST_F(Hits, ACurveIsHitWhereTheWindowShowsItAlsoAfterPrinting) {
  const AnnHandle curve = AddPoints(page, ANNOBJECT_CURVE, {{20, 100}, {100, 100}, {180, 100}});
  ExpectBody(curve, {{100, 100}}, {{100, 110}});
  const Canvas paper{800, 600};
  const RECT sheet = paper.Bounds();
  // The printout follows the curve at the scale of the sheet, and asking for the area follows it
  // once more. What either leaves behind must not answer for the window.
  ASSERT_EQ(K_AnnPrint(paper.dc(), &sheet, page), ANN_SUCCESS);
  Get(K_AnnGetArea, curve);
  ExpectBody(curve, {{100, 100}, {178, 100}}, {{200, 200}});
  K_AnnMove(curve, 0, 50, 0);
  ExpectBody(curve, {{100, 150}}, {{100, 100}});
}

TEST_F(Hits, APointsCircleMayBeHollowAndOfFixedSize) {
  const AnnHandle dot = AddPoints(page, ANNOBJECT_POINT, {{100, 100}});
  // Flags names the fields that count. Those left out of the list are zero, so the first call asks
  // for a filled circle that grows with the page.
  AnnPointOptions options{
      .Size = sizeof options,
      .Flags = ANN_POINT_USE_BITMAP | ANN_POINT_RADIUS | ANN_POINT_TRANSPARENT_FILL | ANN_POINT_FIXED_SIZE,
      .Radius = 10};
  ASSERT_EQ(K_AnnSetPointOptions(dot, &options, 0), ANN_SUCCESS);
  Zoom(2);
  // Zoomed by 2, the centre is at {200, 200} and the radius is 20: {219, 200} is inside, {219,
  // 219} is about 27 away.
  ExpectBody(dot, {{200, 200}, {219, 200}}, {{219, 219}});
  options.TransparentFill = options.FixedSize = TRUE;
  K_AnnSetPointOptions(dot, &options, 0);
  // With a fixed size the radius stays 10 in spite of the zoom, and only the outline is left to
  // hit.
  ExpectBody(dot, {{210, 200}, {200, 190}}, {{200, 200}, {219, 200}});
}

TEST_F(Hits, MediaAreHitWhereTheirPictureIsPainted) {
  K_AnnDestroy(rect, 0);
  for (const AnnObjectType type : {ANNOBJECT_AUDIO, ANNOBJECT_VIDEO}) {
    const Owned object{AddBox(page, type, {20, 40, 140, 140})};
    const Canvas canvas{160, 160, RGB(1, 2, 3)};
    const RECT clip = canvas.Bounds();
    K_AnnDraw(canvas.dc(), &clip, page);
    int differing = 0;
    for (int y = 0; y < clip.bottom; ++y) {
      // Counts the pixels that are painted but not hit or hit but not painted. They must stay
      // below a tenth of the painted ones.
      for (int x = 0; x < clip.right; ++x) differing += canvas.IsInked(x, y) != (At({x, y}).second == object);
    }
    EXPECT_LT(differing, canvas.InkCount() / 10) << type;
  }
}

TEST_F(Hits, AClosedPushpinIsHitOnlyOnItsPin) {
  const AnnHandle pushpin = AddBox(page, ANNOBJECT_PUSHPIN, {100, 100, 300, 200});
  ExpectBody(pushpin, {{110, 110}, {250, 180}}, {});
  K_AnnSetUserMode(page, ANN_USER_RUN);
  // In run mode the closed note is reduced to its pin, so {104, 110} beside the pin misses
  // although it lies within the box. Activated, the note is hit on its body again.
  ExpectBody(pushpin, {{110, 110}}, {{104, 110}, {250, 180}});
  K_AnnSetActiveState(pushpin, ANN_ACTIVE);
  ExpectBody(pushpin, {{250, 180}}, {});
}

TEST_F(Hits, AFilledShapeIsHitWhereItsRegionIs) {
  K_AnnSetVisible(rect, FALSE, 0, nullptr);
  // The lines of this star cross, so whether its middle is inside depends on the fill rule. The
  // zero allowed for the polygon demands the same rule of the region and the hit test.
  const Points star{{70, 20}, {100, 120}, {20, 55}, {120, 55}, {40, 120}};
  const AnnRectD box{30, 50, 120, 95};
  const struct {
    AnnHandle Object;
    double Turn;
    int DifferingPercent;
  } cases[] = {{AddPoints(page, ANNOBJECT_POLYGON, star), 0, 0},
               {AddPoints(page, ANNOBJECT_CURVECLOSED, star), 0, 6},
               {AddBox(page, ANNOBJECT_ELLIPSE, box), 0, 6},
               {AddBox(page, ANNOBJECT_ELLIPSE, box), 30, 3},
               {AddBox(page, ANNOBJECT_HILITE, box), 30, 0}};
  K_AnnSetFillMode(page, ANN_FILLMODE_OPAQUE, -1, ANN_FLAG_RECURSE);
  for (const auto& [object, turn, differingPercent] : cases) {
    K_AnnRotate(object, turn, nullptr, 0);
    // The shapes share the same spot, and one further in front would take the hits of this one.
    K_AnnBringToFront(object);
    HRGN region = nullptr;
    ASSERT_EQ(K_AnnGetRgnHandle(object, nullptr, &region), ANN_SUCCESS);
    int differing = 0, inside = 0;
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 150; ++x) {
        inside += PtInRegion(region, x, y);
        differing += PtInRegion(region, x, y) != (At({x, y}).second == object);
      }
    }
    DeleteObject(region);
    // Keeps an empty region from passing, as it would differ nowhere.
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(Get(K_AnnGetArea, object), static_cast<uint32_t>(inside));
    // Rounded down to whole pixels: with 3180 inside, 6 percent allows 190.
    EXPECT_LE(differing, inside * differingPercent / 100) << Get(K_AnnGetType, object) << " at " << turn;
  }
}

TEST_F(Hits, TheFrontObjectWinsUnlessItOrItsGroupIsHiddenOrLocked) {
  Fill(rect);
  const auto addGroup = [](AnnHandle parent) {
    return AddBox(parent, ANNOBJECT_CONTAINER, {0, 0, 400, 300});
  };
  const AnnHandle outer = addGroup(page);
  const AnnHandle inner = addGroup(outer);
  const AnnHandle front = AddBox(inner, ANNOBJECT_HILITE);
  const auto found = [&] { return At({60, 45}).second; };
  EXPECT_EQ(found(), front);
  // This one is in front of the groups in order but does not cover the point, so it must not end
  // the search.
  AddBox(page, ANNOBJECT_HILITE, {200, 200, 300, 250});
  EXPECT_EQ(found(), front);
  K_AnnBringToFront(outer);
  // Hiding or locking the object itself or either group around it has the same effect: the click
  // goes through to the rectangle. Each level is restored before the next is tried.
  for (const AnnHandle level : {front, inner, outer}) {
    K_AnnSetVisible(level, FALSE, 0, nullptr);
    EXPECT_EQ(found(), rect);
    K_AnnSetVisible(level, TRUE, 0, nullptr);
    K_AnnLock(level, L"key", 0);
    EXPECT_EQ(found(), rect);
    K_AnnUnlock(level, L"key", 0);
  }
  // The point lies in both groups but on none of their children; a group gives no hit of its own,
  // and the page answers.
  EXPECT_EQ(At({300, 100}).second, page);
}

TEST_F(Hits, HandlesOfOneSelectedObjectAreHitInDesignMode) {
  // The fixture has switched the rotation handles off, and this test needs them.
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  const AnnHandle box = AddBox(page, ANNOBJECT_HILITE, {200, 100, 300, 150});
  const AnnUserHandle mark{
      .Id = 42, .WindowPoint = {220, 200}, .Flags = ANN_HANDLE_FLAG_ID | ANN_HANDLE_FLAG_POINT};
  K_AnnAddUserHandle(box, &mark);
  // Before the selection the same place belongs to the page; the box has no handles to hit yet.
  EXPECT_EQ(At({302, 152}).second, page);
  point = {220, 120};
  ASSERT_EQ(K_AnnSelectPoint(page, &point), ANN_SUCCESS);

  EXPECT_EQ(At({302, 152}), Found(ANN_HIT_HANDLE, box));
  EXPECT_TRUE(info.HandleIndex == 2 && point == (POINT{300, 150}));
  // The grip stands 30 pixels above the middle of the upper edge, at {250, 70}. A click three
  // pixels off in both directions still finds it and is moved onto it.
  EXPECT_EQ(At({247, 73}), Found(ANN_HIT_ROTATE_HANDLE, box));
  EXPECT_TRUE(info.HandleId == ANN_HANDLE_ID_ROTATE_GRIP && point == (POINT{250, 70}));
  EXPECT_EQ(At({221, 201}), Found(ANN_HIT_USER_HANDLE, box));
  EXPECT_EQ(info.HandleId, 42u);
  EXPECT_EQ(At({220, 120}), Found(ANN_HIT_OBJECT, box));
  EXPECT_EQ(info.HandleIndex, -1);

  point = {350, 250};
  // Selecting at an empty place succeeds and leaves the selection as it is, so that the box is
  // still selected in run mode below, where its corner answers as plain body.
  EXPECT_EQ(K_AnnSelectPoint(page, &point), ANN_SUCCESS);
  EXPECT_EQ(Get(K_AnnGetSelectCount, page), 1u);
  K_AnnSetUserMode(page, ANN_USER_RUN);
  EXPECT_EQ(At({299, 149}), Found(ANN_HIT_OBJECT, box));
}

TEST_F(Hits, TheFrameTakesThePlaceOfTheHandlesOfSeveralObjects) {
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  AddBox(page, ANNOBJECT_RECT, {200, 100, 310, 220});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  // The frame spans both rectangles, from {10, 20} to {310, 220}. The middle of its right side is
  // {310, 120}, its centre with the rotation handle {160, 120}.
  EXPECT_EQ(At({311, 121}), Found(ANN_HIT_MULTISELECT_HANDLE, page));
  EXPECT_TRUE(info.HandleId == 6 && point == (POINT{310, 120}));
  EXPECT_EQ(At({160, 120}), Found(ANN_HIT_MULTISELECT_ROTATE_HANDLE, page));
  EXPECT_EQ(At({250, 21}), Found(ANN_HIT_MULTISELECT_FRAME, page));
  // A corner of the first rectangle, which would be a handle if that one were selected alone.
  EXPECT_EQ(At({110, 70}), Found(ANN_HIT_OBJECT, rect));

  // With the frame alone, the places of its handles change: the one on the side counts as frame,
  // the centre as page.
  K_AnnSetOptions(nullptr, ANN_OPTION_MULTISELECT_FRAME);
  EXPECT_EQ(At({311, 121}).first, ANN_HIT_MULTISELECT_FRAME);
  EXPECT_EQ(At({160, 120}).first, ANN_HIT_OBJECT);
  // Without a frame each selected object has its own handles again.
  K_AnnSetOptions(nullptr, 0);
  EXPECT_EQ(At({110, 70}), Found(ANN_HIT_HANDLE, rect));
}

TEST_F(Hits, ASelectionFromBeforeTheFrameWasSwitchedOnHasNoFrameToHit) {
  K_AnnSetOptions(nullptr, 0);
  AddBox(page, ANNOBJECT_RECT, {200, 100, 310, 220});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  // A frame whose bounds are all zero would be hit at just this point.
  EXPECT_EQ(At({0, 0}), Found(ANN_HIT_OBJECT, page));
}

// A page of more children than a click passes over in one run, with a filled rectangle (tag 3) partly under
// a hilite (tag 2) and the rest far below them. Each change between two clicks on one point must show in the
// second click's answer.
TEST_F(Hits, EachChangeOfThePageShowsInTheNextClick) {
  using Tagged = std::pair<uint32_t, int64_t>;
  // Answers with the tag in place of the handle, because loading and pasting put new objects in
  // place of the old ones. The page has tag 1, and -1 stands for no object.
  const auto tagged = [&](POINT where) {
    const Found found = At(where);
    return Tagged{found.first, found.second ? int64_t{Get(K_AnnGetTag, found.second)} : -1};
  };
  AnnHandle front = nullptr;
  const auto reset = [&] {
    // Undoes what a row may have changed, options, zoom and offset included, so that the rows do
    // not depend on their order. The rows hold `rect` and `front` by reference and so see the new
    // objects.
    K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES);
    for (const AnnHandle child : ChildrenOf(page)) K_AnnDestroy(child, ANN_FLAG_NO_NOTIFY);
    Zoom(1);
    K_AnnSetOffsetX(page, 0, 0);
    K_AnnSetTag(page, 1, 0);
    rect = AddBox(page, ANNOBJECT_RECT);
    Fill(rect);
    K_AnnSetTag(rect, 3, 0);
    for (int i = 0; i < 100; ++i) {
      // Five rows of twenty small boxes, from y 200 to 286 and up to x 386. They stay clear of the
      // points that the rows click on.
      const double x = 20.0 * (i % 20), y = 200 + 20.0 * (i / 20);
      AddBox(page, ANNOBJECT_HILITE, {x, y, x + 6, y + 6});
    }
    front = AddBox(page, ANNOBJECT_HILITE, {60, 40, 160, 90});
    K_AnnSetTag(front, 2, 0);
  };
  const auto add = [&](const AnnRectD& box) {
    const AnnHandle added = AddBox(page, ANNOBJECT_HILITE, box);
    K_AnnSetTag(added, 4, 0);
    return added;
  };
  std::string stored;
  // Stores the page with the rectangle 200 further right and moves it back. The first click at
  // {230, 45} then finds the page, and only the stored tree brings tag 3 there.
  const auto storeMoved = [&](const std::function<void()>& store) {
    K_AnnMove(rect, 200, 0, 0);
    store();
    K_AnnMove(rect, -200, 0, 0);
  };
  const auto insertTree = [&](AnnHandle tree) {
    // Without this there would be two objects with tag 3. A failed ASSERT leaves just this lambda,
    // and the row goes on to its second click.
    K_AnnDestroy(rect, ANN_FLAG_NO_NOTIFY);
    ASSERT_EQ(K_AnnInsert(page, tree, TRUE), ANN_SUCCESS);
  };
  const auto none = [] {};
  const struct {
    const char* Name;
    std::function<void()> Prepare;
    std::function<void()> Change;
    POINT At;
    Tagged Expected;
  } rows[] = {
      {"moved", none, [&] { K_AnnMove(rect, 200, 0, 0); }, {230, 45}, {ANN_HIT_OBJECT, 3}},
      {"resized",
       none,
       [&] {
         const AnnRectD wider{10, 20, 300, 70};
         K_AnnSetRect(rect, &wider);
       },
       {250, 45},
       {ANN_HIT_OBJECT, 3}},
      {"zoomed", none, [&] { Zoom(2); }, {30, 100}, {ANN_HIT_OBJECT, 3}},
      {"scrolled", none, [&] { K_AnnSetOffsetX(page, 200, 0); }, {230, 45}, {ANN_HIT_OBJECT, 3}},
      {"named", none, [&] { Name(rect, L"Name"); }, {12, 15}, {ANN_HIT_NAME, 3}},
      {"hidden", none, [&] { K_AnnSetVisible(front, FALSE, 0, nullptr); }, {80, 50}, {ANN_HIT_OBJECT, 3}},
      {"locked", none, [&] { K_AnnLock(front, L"key", 0); }, {80, 50}, {ANN_HIT_OBJECT, 3}},
      {"unlocked",
       [&] { K_AnnLock(front, L"key", 0); },
       [&] { K_AnnUnlock(front, L"key", 0); },
       {80, 50},
       {ANN_HIT_OBJECT, 2}},
      {"inserted",
       none,
       [&] {
         add({388, 288, 399, 299});
       },
       {393, 293},
       {ANN_HIT_OBJECT, 4}},
      {"destroyed", none, [&] { K_AnnDestroy(front, 0); }, {80, 50}, {ANN_HIT_OBJECT, 3}},
      {"brought to front", none, [&] { K_AnnBringToFront(rect); }, {80, 50}, {ANN_HIT_OBJECT, 3}},
      {"sent to back", none, [&] { K_AnnSendToBack(front); }, {80, 50}, {ANN_HIT_OBJECT, 3}},
      {"grouped",
       [&] { K_AnnSetSelected(rect, TRUE, 0); },
       [&] { ASSERT_EQ(K_AnnGroup(page, ANN_FLAG_SELECTED, nullptr), ANN_SUCCESS); },
       {80, 50},
       {ANN_HIT_OBJECT, 3}},
      {"ungrouped",
       [&] {
         K_AnnSetSelected(front, TRUE, 0);
         ASSERT_EQ(K_AnnGroup(page, ANN_FLAG_SELECTED, nullptr), ANN_SUCCESS);
         K_AnnSetSelected(front, FALSE, 0);
         // Locks the new group, so that the first click passes through it to the rectangle. Once
         // it is ungrouped, the one in front must answer again.
         K_AnnLock(ChildrenOf(page).back(), L"key", 0);
       },
       [&] { ASSERT_EQ(K_AnnUngroup(page, 0, nullptr), ANN_SUCCESS); },
       {80, 50},
       {ANN_HIT_OBJECT, 2}},
      {"undone",
       [&] {
         K_AnnSetUndoDepth(automation, 10);
         // The node keeps the page as it is before the move, and undoing must bring the rectangle
         // back under the click.
         ASSERT_EQ(K_AnnAddUndoNode(automation), ANN_SUCCESS);
         K_AnnMove(rect, 200, 0, 0);
       },
       [&] { ASSERT_EQ(K_AnnUndo(automation), ANN_SUCCESS); },
       {30, 45},
       {ANN_HIT_OBJECT, 3}},
      {"loaded",
       [&] { storeMoved([&] { stored = Saved(page); }); },
       [&] {
         Owned loaded = Loaded(stored);
         insertTree(loaded);
       },
       {230, 45},
       {ANN_HIT_OBJECT, 3}},
      {"pasted",
       [&] {
         storeMoved(
             [&] { ASSERT_EQ(K_AnnCopyToClipboard(page, ANN_FORMAT_XML, 0, TRUE, FALSE), ANN_SUCCESS); });
       },
       [&] {
         AnnHandle pasted = nullptr;
         ASSERT_EQ(K_AnnCopyFromClipboard(nullptr, &pasted), ANN_SUCCESS);
         insertTree(Owned{pasted});
       },
       {230, 45},
       {ANN_HIT_OBJECT, 3}},
      {"selected", none, [&] { K_AnnSetSelected(rect, TRUE, 0); }, {8, 18}, {ANN_HIT_HANDLE, 3}},
      {"given a user handle",
       [&] { K_AnnSetSelected(rect, TRUE, 0); },
       [&] {
         const AnnUserHandle mark{
             .Id = 42, .WindowPoint = {200, 150}, .Flags = ANN_HANDLE_FLAG_ID | ANN_HANDLE_FLAG_POINT};
         K_AnnAddUserHandle(rect, &mark);
       },
       {201, 151},
       {ANN_HIT_USER_HANDLE, 3}},
      {"selected with rotation handles",
       [&] {
         K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
         add({200, 100, 300, 150});
       },
       [&] { K_AnnSetSelected(ChildrenOf(page).back(), TRUE, 0); },
       {247, 73},
       {ANN_HIT_ROTATE_HANDLE, 4}},
      {"selected with another",
       [&] { K_AnnSetSelected(rect, TRUE, 0); },
       [&] { K_AnnSetSelected(front, TRUE, 0); },
       {135, 21},
       {ANN_HIT_MULTISELECT_FRAME, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    reset();
    row.Prepare();
    // The first click matters beyond its answer: anything the hit test keeps from it has to be out
    // of date after the change. If it already gave the expected answer, the row would prove
    // nothing, which the last check guards against.
    const Tagged before = tagged(row.At);
    row.Change();
    EXPECT_EQ(tagged(row.At), row.Expected);
    EXPECT_NE(before, row.Expected);
  }
}

// A page whose children just fill the runs of a click, or pass them by one, takes a new front-most child and
// lets it go again.
TEST_F(Hits, AnObjectInFrontOfAPageOfAnySizeIsFoundTillItGoes) {
  K_AnnDestroy(rect, 0);
  // Just below, at and above 32 and 32 times 32.
  for (const int count : {1, 31, 32, 33, 1023, 1024, 1025}) {
    SCOPED_TRACE(count);
    for (int i = 0; i < count; ++i) {
      // There are 800 places, 40 across and 20 down, and child 800 starts again at the first. The
      // lowest box ends at y 196, far from the corner that is clicked.
      const double x = 10.0 * (i % 40), y = 10.0 * (i / 40 % 20);
      AddBox(page, ANNOBJECT_HILITE, {x, y, x + 6, y + 6});
    }
    const POINT corner{395, 295};
    EXPECT_EQ(At(corner), Found(ANN_HIT_OBJECT, page));
    const AnnHandle front = AddBox(page, ANNOBJECT_HILITE, {390, 290, 400, 300});
    EXPECT_EQ(At(corner), Found(ANN_HIT_OBJECT, front));
    K_AnnDestroy(front, 0);
    EXPECT_EQ(At(corner), Found(ANN_HIT_OBJECT, page));
    for (const AnnHandle child : ChildrenOf(page)) K_AnnDestroy(child, ANN_FLAG_NO_NOTIFY);
  }
}

TEST_F(Hits, ARegionIsMappedOntoAnImage) {
  Zoom(3);
  // Each side is multiplied, divided and shifted: x from 10 and 110 to 25 and 225, y from 20 and
  // 70 to 67 and 217, with one more for the open right and bottom edges. The zoom of 3 plays no
  // part.
  EXPECT_EQ(RegionBox(rect, {ANN_VIEW_TOP_LEFT, 2, 1, 3, 1, 5, 7}), (RECT{25, 67, 226, 218}));
  EXPECT_EQ(RegionBox(rect, {ANN_VIEW_BOTTOM_LEFT, 1, 2, 1, 1, 0, 0}), (RECT{5, 20, 56, 71}));
  // A quarter turn about the rectangle's own centre {60, 45}: 100 by 50 becomes 50 by 100, which
  // takes the top to -5.
  EXPECT_EQ(RegionBox(rect, {ANN_VIEW_RIGHT_TOP, 1, 1, 1, 1, 0, 0}), (RECT{35, -5, 86, 96}));

  HRGN region = nullptr;
  // In turn an orientation that is not supported, a divisor of zero for x and for y, and a factor
  // too large to work with.
  for (const AnnRgnXform& bad :
       {AnnRgnXform{2, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 1, 0}, {1, INT_MAX, 1, 1, 1}}) {
    EXPECT_EQ(K_AnnGetRgnHandle(rect, &bad, &region), ANN_ERR_INVALID_PARAMETER);
  }
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{0, 0}, {9, 9}});
  // A line has no inside and so no region. The null check after it covers all the refusals: none
  // may leave a handle that somebody would have to delete.
  EXPECT_EQ(K_AnnGetRgnHandle(line, nullptr, &region), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(region, nullptr);
}

// A circle turned about its centre stays where it was, however finely its outline is followed.
TEST_F(Hits, AHugeTurnedCircleIsDrawnWhereItIsHit) {
  constexpr double kRadius = 5e7;
  const AnnHandle circle =
      AddBox(page, ANNOBJECT_ELLIPSE, {200 - kRadius, 150, 200 + kRadius, 150 + 2 * kRadius});
  const AnnPointD center{200, 150 + kRadius};
  ASSERT_EQ(K_AnnRotate(circle, 30, &center, 0), ANN_SUCCESS);
  // Only the top of the circle reaches the page. Over its 400 pixels the outline drops by less
  // than a thousandth of a pixel, so it should look like a level line at y 150.
  ExpectBody(circle, {{200, 150}, {200, 151}}, {{200, 145}, {200, 156}});
  const Canvas canvas;
  ASSERT_EQ(K_AnnDraw(canvas.dc(), nullptr, page), ANN_SUCCESS);
  // One pixel in each column: a gap or a thicker line would change the count, and the next check
  // finds nothing below.
  EXPECT_EQ(canvas.InkCount({0, 149, 400, 152}), 400);
  EXPECT_EQ(canvas.InkCount({0, 152, 400, 300}), 0);
}

TEST_F(Hits, AnAreaIsRightOrRefused) {
  // Both edges count, so a box of 100 by 50 covers 101 * 51 pixels. The next one is 60,000
  // squared, which still fits into 32 bits.
  EXPECT_EQ(Get(K_AnnGetArea, rect), 5151u);
  EXPECT_EQ(Get(K_AnnGetArea, AddBox(page, ANNOBJECT_REDACT, {0, 0, 59'999, 59'999})), 3'600'000'000u);
  const double circle = std::numbers::pi * 5001 * 5001;
  EXPECT_NEAR(Get(K_AnnGetArea, AddBox(page, ANNOBJECT_ELLIPSE, {0, 0, 10'000, 10'000})), circle,
              circle / 1000);
  uint32_t area = 7;
  // 70,001 squared is about 4.9 billion and no longer fits. Such areas are refused, not cut off,
  // and the result keeps the 7 it had.
  for (const double side : {70'000.0, 1e9, 1e300}) {
    EXPECT_EQ(K_AnnGetArea(AddBox(page, ANNOBJECT_RECT, {0, 0, side, side}), &area),
              ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_EQ(area, 7u);
  EXPECT_EQ(K_AnnGetArea(rect, nullptr), ANN_ERR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace zkann::test
