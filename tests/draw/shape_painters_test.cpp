// Pens, fills and the geometric figures.
#include "draw/drawing_fixture.h"

namespace zkann::test {
namespace {

using Shapes = DrawingTest;

// Red at alpha 128 over white: green and blue fall to 255 - 128 = 127, while red stays at 255.
constexpr COLORREF kHalfRed = RGB(255, 127, 127);
// The same corners as the box used for rectangles and ellipses, so one set of test points serves
// all the figures.
const Points kSquare{{100, 100}, {200, 100}, {200, 200}, {100, 200}};

TEST_F(Shapes, OutlinesIncludeTheFarEdgesAndFollowTheZoom) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  // The outline must be the same whether or not the library draws the dashes itself.
  for (const uint32_t options : {kOptions, kOptions & ~ANN_OPTION_SOFTWARE_DASHES}) {
    K_AnnSetOptions(nullptr, options);
    Draw();
    EXPECT_EQ(canvas.InkBounds(), (RECT{10, 20, 111, 71}));
    // The outline is 101 pixels wide and 51 high with its far edges: 2 * 101 for the rows and 2 *
    // 49 for the rest of the columns make 300.
    EXPECT_EQ(canvas.InkCount(), 300);
  }

  K_AnnSetForeColor(rect, kBlueInk, 0);
  Zoom(3);
  Draw();
  // The left edge moves from 10 to 30 and the pen grows to three pixels, so it covers 29, 30 and
  // 31.
  EXPECT_EQ(canvas.Row(100, 27, 34), "..###..");
  EXPECT_EQ(canvas.At(30, 100), kBlueInk);
}

TEST_F(Shapes, ClosedFiguresTakeEachKindOfFill) {
  for (const AnnObjectType type :
       {ANNOBJECT_RECT, ANNOBJECT_ELLIPSE, ANNOBJECT_POLYGON, ANNOBJECT_CURVECLOSED}) {
    SCOPED_TRACE(type);
    const bool box = type == ANNOBJECT_RECT || type == ANNOBJECT_ELLIPSE;
    // Each figure has to be gone after its round, because the next one starts with an empty middle
    // at the same place.
    const Owned shape{box ? AddBox(page, type, {100, 100, 200, 200}) : AddPoints(page, type, kSquare)};
    const RECT middle{130, 130, 170, 170};
    Draw();
    EXPECT_EQ(canvas.InkCount(middle), 0);
    EXPECT_GT(Count(kInk), 250);

    Fill(shape, kRedInk);
    Draw();
    EXPECT_EQ(canvas.Count(kRedInk, middle), 1600);
    // This point is near the corner of the box, about 66 pixels from the centre, so a circle of
    // radius 50 leaves it bare while the other figures cover it.
    EXPECT_EQ(canvas.At(103, 103), type == ANNOBJECT_ELLIPSE ? kPaper : kRedInk);

    Fill(shape, kRedInk, ANN_FILLMODE_ALPHA, 128);
    Draw();
    EXPECT_TRUE(IsNear(canvas.At(150, 150), kHalfRed));
    // A blend works on a rectangle, so for the ellipse this point shows whether it was cut to the
    // path.
    EXPECT_EQ(canvas.IsInked(103, 103), type != ANNOBJECT_ELLIPSE);
    Print();
    // Print draws at twice the size: the middle moves to 300, 300, and 150, 150 now lies before
    // the figure, which begins at 200.
    EXPECT_TRUE(IsNear(canvas.At(300, 300), kHalfRed));
    EXPECT_EQ(canvas.At(150, 150), kPaper);
  }
}

// The blend is cut to the figure's path, but the outline drawn over it is not: half of a wide one lies
// outside.
TEST_F(Shapes, AWideOutlineIsWholeOverAnAlphaFill) {
  for (const AnnObjectType type : {ANNOBJECT_ELLIPSE, ANNOBJECT_POLYGON, ANNOBJECT_CURVECLOSED}) {
    SCOPED_TRACE(type);
    const bool box = type == ANNOBJECT_ELLIPSE;
    const Owned shape{box ? AddBox(page, type, {100, 100, 200, 200}) : AddPoints(page, type, kSquare)};
    K_AnnSetForeColor(shape, kBlueInk, 0);
    Stroke(shape, ANN_LINESTYLE_SOLID, 7);
    Draw();
    // Counted without a fill first, as the measure for the outline over the blend. Fewer blue
    // pixels later would mean that the blend covered the outline or that its clip cut it.
    const int outline = Count(kBlueInk);
    Fill(shape, kRedInk, ANN_FILLMODE_ALPHA, 128);
    Draw();
    EXPECT_EQ(Count(kBlueInk), outline);
    EXPECT_TRUE(IsNear(canvas.At(150, 150), kHalfRed));
  }
}

// A width that rounds to 1 or less is the one-pixel pen.
TEST_F(Shapes, PenWidthsAreRoundedToWholePixels) {
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{10, 50}, {110, 50}});
  // A single column across the line, so the ink counted in it is the thickness of the pen.
  const RECT column{60, 0, 61, 300};
  for (const auto& [width, rows] : {std::pair{1.0, 1}, {1.4, 1}, {1.6, 2}, {2.4, 2}, {2.6, 3}}) {
    Stroke(line, ANN_LINESTYLE_SOLID, width);
    Draw();
    EXPECT_EQ(canvas.InkCount(column), rows) << width;
  }
}

TEST_F(Shapes, HatchGapsShowTheBackColorOnlyWhenOpaque) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT);
  // Hatch lines are eight pixels apart, so sixteen rows hold two of them wherever the pattern
  // starts: 2 * 16 pixels of ink and 14 * 16 of gap.
  const RECT inside{20, 30, 36, 46};
  K_AnnSetFillPattern(rect, ANN_FILLPATTERN_HORIZONTAL, 0);
  for (const auto& [mode, gaps] :
       {std::pair{ANN_FILLMODE_OPAQUE, kRedInk}, {ANN_FILLMODE_TRANSPARENT, kPaper}}) {
    Fill(rect, kRedInk, mode);
    Draw();
    EXPECT_EQ(canvas.Count(kInk, inside), 2 * 16);
    EXPECT_EQ(canvas.Count(gaps, inside), 14 * 16);
  }
}

TEST_F(Shapes, ThePolygonFillModeDecidesOverTheMiddleOfAStar) {
  // The corners are joined by skipping a neighbour each time, so the outline goes twice around the
  // middle and once around each tip. Winding fills the middle, alternate leaves it open, and both
  // fill the tip at 100, 50.
  const AnnHandle star =
      AddPoints(page, ANNOBJECT_POLYGON, {{100, 10}, {150, 180}, {10, 70}, {190, 70}, {50, 180}});
  for (const uint32_t mode : {ANN_FILLMODE_OPAQUE, ANN_FILLMODE_ALPHA}) {
    // At full alpha the blend gives the pure colour, so both modes can be compared exactly.
    Fill(star, kRedInk, mode, ANN_MAX_ALPHA);
    for (const auto& [rule, middle] :
         {std::pair{ANN_POLYFILL_WINDING, kRedInk}, {ANN_POLYFILL_ALTERNATE, kPaper}}) {
      K_AnnSetPolyFillMode(star, rule, 0);
      Draw();
      EXPECT_EQ(canvas.At(100, 100), middle);
      EXPECT_EQ(canvas.At(100, 50), kRedInk);
    }
  }
}

// Onto a bitmap whose units are its pixels, a figure may be filled and outlined by one GDI call, and left
// unclipped where it lies inside its clip. Neither may show: the same page drawn through a mapping of one
// unit to one pixel, which the library cannot take for pixels, must look the same to the pixel.
TEST_F(Shapes, FiguresLookTheSameThroughAMappingOfOneUnitToAPixel) {
  struct Look {
    uint32_t LineStyle;
    double Width;
    uint32_t FillMode;
    uint32_t Pattern;
    uint32_t Rop2;
  };
  static constexpr Look kLooks[] = {
      {ANN_LINESTYLE_SOLID, 1, ANN_FILLMODE_OPAQUE, ANN_FILLPATTERN_NONE, ANN_ROP2_COPY},
      {ANN_LINESTYLE_SOLID, 1, ANN_FILLMODE_TRANSLUCENT, ANN_FILLPATTERN_CROSS, ANN_ROP2_COPY},
      {ANN_LINESTYLE_SOLID, 1, ANN_FILLMODE_TRANSPARENT, ANN_FILLPATTERN_DIAGCROSS, ANN_ROP2_COPY},
      {ANN_LINESTYLE_SOLID, 3, ANN_FILLMODE_OPAQUE, ANN_FILLPATTERN_NONE, ANN_ROP2_COPY},
      {ANN_LINESTYLE_DASH, 1, ANN_FILLMODE_OPAQUE, ANN_FILLPATTERN_NONE, ANN_ROP2_COPY},
      {ANN_LINESTYLE_NULL, 1, ANN_FILLMODE_OPAQUE, ANN_FILLPATTERN_NONE, ANN_ROP2_COPY},
      {ANN_LINESTYLE_SOLID, 1, ANN_FILLMODE_OPAQUE, ANN_FILLPATTERN_NONE, ANN_ROP2_XOR},
      {ANN_LINESTYLE_SOLID, 1, ANN_FILLMODE_OPAQUE, ANN_FILLPATTERN_NONE, ANN_ROP2_MASK},
      {ANN_LINESTYLE_SOLID, 1, ANN_FILLMODE_ALPHA, ANN_FILLPATTERN_NONE, ANN_ROP2_COPY},
      {ANN_LINESTYLE_DASH, 3, ANN_FILLMODE_ALPHA, ANN_FILLPATTERN_NONE, ANN_ROP2_COPY},
  };
  static constexpr AnnObjectType kTypes[] = {ANNOBJECT_RECT,    ANNOBJECT_HILITE,  ANNOBJECT_REDACT,
                                             ANNOBJECT_ELLIPSE, ANNOBJECT_POLYGON, ANNOBJECT_POLYLINE};
  const Owned sheet = CreateContainer({0, 0, 800, 600});
  // Some over others, so that what one call leaves shows under the next.
  for (size_t i = 0; i < std::size(kLooks) * std::size(kTypes); ++i) {
    const Look& look = kLooks[i % std::size(kLooks)];
    const AnnObjectType type = kTypes[i / std::size(kLooks)];
    const double x = 12 + i % 10 * 77.0, y = 14 + i / 10 * 95.0;
    const AnnHandle object = type == ANNOBJECT_POLYGON || type == ANNOBJECT_POLYLINE
                                 ? AddPoints(sheet, type, {{x, y}, {x + 90, y + 30}, {x + 20, y + 70}})
                                 : AddBox(sheet, type, {x, y, x + 90, y + 60});
    // Not every type takes every property.
    K_AnnSetForeColor(object, RGB(i * 37 % 256, 40, 255 - i * 37 % 256), 0);
    K_AnnSetBackColor(object, RGB(200, i * 53 % 256, 90), 0);
    K_AnnSetFillMode(object, look.FillMode, 120, 0);
    K_AnnSetFillPattern(object, look.Pattern, 0);
    K_AnnSetLineStyle(object, look.LineStyle, 0);
    K_AnnSetLineWidth(object, look.Width, 0);
    K_AnnSetROP2(object, look.Rop2, 0);
    // Turns some of the objects, at i = 3, 10, 17 and so on. As 7 and 10 have no common factor,
    // the turned ones fall on different looks.
    if (i % 7 == 3) K_AnnRotate(object, 30, nullptr, 0);
  }
  Canvas mapped{800, 600};
  // The mode must be set before the extents, which MM_TEXT ignores. Equal extents then map one
  // unit to one pixel.
  SetMapMode(mapped.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(mapped.dc(), 1000, 1000, nullptr);
  SetViewportExtEx(mapped.dc(), 1000, 1000, nullptr);
  // The last three end where the first box, a box of a wide pen and a polygon have their far pixels, which
  // they must cut off.
  for (const RECT& clip : {RECT{0, 0, 800, 600}, RECT{37, 23, 611, 377}, RECT{0, 0, 102, 74},
                           RECT{0, 0, 334, 600}, RECT{0, 0, 256, 464}}) {
    // Both are cleared each time, since the exclusive-or and mask looks depend on what is already
    // there.
    canvas.Clear();
    mapped.Clear();
    ASSERT_EQ(K_AnnDraw(canvas.dc(), &clip, sheet), ANN_SUCCESS);
    ASSERT_EQ(K_AnnDraw(mapped.dc(), &clip, sheet), ANN_SUCCESS);
    // Two empty canvases would also be equal, so there must be plenty of ink first.
    EXPECT_GT(canvas.InkCount(), 5000);
    EXPECT_EQ(canvas.Pixels(), mapped.Pixels()) << clip.right;
  }
}

// A mapping that doubles each unit moves the edges that GDI's own box leaves out: the box keeps the dashing
// layer's outline, through its far corner, and its fill, which stops short of it.
TEST_F(Shapes, AContextThatZoomsKeepsTheOutlineOfTheLayer) {
  Fill(AddBox(page, ANNOBJECT_RECT, {10, 10, 20, 20}), kRedInk);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 1, 1, nullptr);
  SetViewportExtEx(canvas.dc(), 2, 2, nullptr);
  Draw();
  // Takes a function from position to colour, so the same reading serves for a row and for a
  // column.
  const auto colours = [&](auto at) {
    std::string seen;
    for (int i = 18; i < 46; ++i) seen += at(i) == kInk ? '#' : at(i) == kRedInk ? 'r' : '.';
    return seen;
  };
  // Starts at pixel 18. The edges at 10 and 20 units fall on pixels 20 and 40, and the fill takes
  // the 19 pixels between them.
  const std::string across = "..#rrrrrrrrrrrrrrrrrrr#.....";
  EXPECT_EQ(colours([&](int x) { return canvas.At(x, 30); }), across);
  EXPECT_EQ(colours([&](int y) { return canvas.At(30, y); }), across);
}

TEST_F(Shapes, AnAlphaFillStaysInsideTheClip) {
  Fill(AddBox(page, ANNOBJECT_RECT), kRedInk, ANN_FILLMODE_ALPHA, 128);
  Fill(AddBox(page, ANNOBJECT_ELLIPSE, {10, 100, 110, 150}), kRedInk, ANN_FILLMODE_ALPHA, 128);
  Draw({0, 0, 60, 300});
  EXPECT_TRUE(IsNear(canvas.At(30, 45), kHalfRed));
  // The last column inside the clip, next to the middle of the ellipse, so the blend has to reach
  // right up to the edge.
  EXPECT_TRUE(IsNear(canvas.At(59, 125), kHalfRed));
  // Exactly 60: neither the blend nor an outline may go past the clip.
  EXPECT_EQ(canvas.InkBounds().right, 60);
}

TEST_F(Shapes, AHiliteTintsWhatIsUnderIt) {
  AddBox(page, ANNOBJECT_HILITE);
  const Canvas grey{400, 300, RGB(128, 128, 128)};
  K_AnnDraw(grey.dc(), nullptr, page);
  // The default highlighter is yellow and masks what is beneath, so grey keeps its red and green
  // and loses its blue.
  EXPECT_EQ(grey.At(50, 50), RGB(128, 128, 0));
}

TEST_F(Shapes, TurnedRectanglesAndEllipsesKeepTheirFill) {
  for (const AnnObjectType type : {ANNOBJECT_RECT, ANNOBJECT_ELLIPSE}) {
    const Owned shape{AddBox(page, type, {100, 130, 300, 170})};
    ASSERT_EQ(K_AnnRotate(shape, 45, nullptr, 0), ANN_SUCCESS);
    for (const uint32_t mode : {ANN_FILLMODE_OPAQUE, ANN_FILLMODE_ALPHA}) {
      Fill(shape, kRedInk, mode, ANN_MAX_ALPHA);
      Draw();
      // The long axis now runs down to the right. This point lies on it, 85 pixels from the centre
      // and within the half length of 100. The next one was inside before the turn, but is now 42
      // pixels off the axis, beyond the half height of 20.
      EXPECT_EQ(canvas.At(260, 210), kRedInk);
      EXPECT_EQ(canvas.At(260, 150), kPaper);
      // The area is 200 * 40 = 8000 for the rectangle and pi * 100 * 20 = 6283 for the ellipse.
      // The outline straddles the edge, so half of its pixels count towards the area.
      EXPECT_NEAR(Count(kRedInk) + Count(kInk) / 2, type == ANNOBJECT_RECT ? 8000 : 6283, 150);
    }
  }
}

TEST_F(Shapes, APointerHasItsHeadAtTheFirstPoint) {
  const AnnHandle pointer = AddPoints(page, ANNOBJECT_POINTER, {{100, 50}, {200, 50}});
  K_AnnSetLineWidth(pointer, 4, 0);
  Draw();
  // Five pixels above the line, more than half the pen, so ink here belongs to the head. The
  // mirrored point at the other end, 189, 45, must be bare.
  EXPECT_EQ(canvas.At(111, 45), kInk);
  EXPECT_EQ(canvas.At(150, 50), kInk);
  EXPECT_EQ(canvas.At(189, 45), kPaper);

  // Without a line style the head goes too, not just the shaft.
  K_AnnSetLineStyle(pointer, ANN_LINESTYLE_NULL, 0);
  Draw();
  EXPECT_EQ(canvas.InkCount(), 0);
}

TEST_F(Shapes, PrintingLeavesACurveWhereItIsOnTheScreen) {
  AddPoints(page, ANNOBJECT_CURVE, {{50, 100}, {100, 50}, {150, 100}});
  Draw();
  const std::vector<COLORREF> before = canvas.Pixels();
  // The curve passes through its middle point. It is open and not filled, so the point between its
  // ends stays bare.
  EXPECT_EQ(canvas.At(100, 50), kInk);
  EXPECT_EQ(canvas.At(100, 100), kPaper);

  Print();
  EXPECT_EQ(canvas.At(200, 100), kInk);
  Draw();
  // Printing scales the points to twice the size, which must not stay in the object: the next
  // drawing has to match the first pixel for pixel.
  EXPECT_TRUE(canvas.Pixels() == before);
}

TEST_F(Shapes, APointIsAPictureOrACircleThatMayFollowTheZoom) {
  const AnnHandle point = AddPoints(page, ANNOBJECT_POINT, {{100, 100}});
  Draw();
  EXPECT_GT(canvas.InkCount(), 20);
  // The counts are equal only if no ink lies outside this square of 16 pixels around the point.
  EXPECT_EQ(canvas.InkCount({92, 92, 108, 108}), canvas.InkCount());

  // The flags name the fields to be set, and those left out of the initialiser are zero. So the
  // bitmap is switched off in favour of the circle, and the fixed size is switched off too.
  AnnPointOptions circle{.Size = sizeof circle,
                         .Flags = ANN_POINT_USE_BITMAP | ANN_POINT_BORDER_COLOR | ANN_POINT_FILL_COLOR |
                                  ANN_POINT_RADIUS | ANN_POINT_FIXED_SIZE,
                         .Radius = 9,
                         .BorderColor = kBlueInk,
                         .FillColor = kRedInk};
  ASSERT_EQ(K_AnnSetPointOptions(point, &circle, 0), ANN_SUCCESS);
  Zoom(2);
  Draw();
  EXPECT_EQ(canvas.At(200, 200), kRedInk);
  // The radius follows the zoom: 200 - 2 * 9 = 182 is on the border.
  EXPECT_EQ(canvas.At(182, 200), kBlueInk);

  circle.FixedSize = TRUE;
  ASSERT_EQ(K_AnnSetPointOptions(point, &circle, 0), ANN_SUCCESS);
  Draw();
  // With a fixed size the centre still moves to 200, but the radius stays 9: pixels 191 to 209, so
  // the bounds end at 210.
  EXPECT_EQ(canvas.InkBounds(), (RECT{191, 191, 210, 210}));
}

}  // namespace
}  // namespace zkann::test
