// Dashed outlines at any width, position and size.
#include "draw/drawing_fixture.h"

namespace zkann::test {
namespace {

// Strokes figures with dashed styles, draws them and compares pixel rows or ink counts with the
// pattern expected. AddDashed puts a figure on the fixture's page and strokes it; a test then
// calls Draw and reads the canvas. At width 1 a dash is two pixels on and two off, so the expected
// rows follow from the distance along the outline modulo 4.
class Dashes : public DrawingTest {
 protected:
  AnnHandle AddDashed(AnnObjectType type, const Points& points, double width = 1) {
    const AnnHandle object = AddPoints(page, type, points);
    Stroke(object, ANN_LINESTYLE_DASH, width);
    return object;
  }
};

TEST_F(Dashes, EachStyleHasItsPattern) {
  // The rows below start at x = 9, one pixel before the line, to show that a pattern begins
  // exactly at the first point.
  const AnnHandle line = AddPoints(page, ANNOBJECT_LINE, {{10, 50}, {110, 50}});
  const std::pair<uint32_t, const char*> patterns[] = {
      {ANN_LINESTYLE_SOLID, ".##############"},      {ANN_LINESTYLE_DASH, ".##..##..##..##"},
      {ANN_LINESTYLE_DOT, ".#..#..#..#..#."},        {ANN_LINESTYLE_DASHDOT, ".##..#..##..#.."},
      {ANN_LINESTYLE_DASHDOTDOT, ".##..#..#..##.."}, {ANN_LINESTYLE_NULL, "..............."}};
  for (const auto& [style, row] : patterns) {
    Stroke(line, style);
    Draw();
    EXPECT_EQ(canvas.Row(50, 9, 24), row) << "style " << style;
  }
}

TEST_F(Dashes, WideLinesAreDashedOnlyUnderTheOption) {
  AddDashed(ANNOBJECT_LINE, {{10, 50}, {110, 50}}, 3);
  Draw();
  // The samples lie 3, 9 and 15 pixels along, the middles of runs of six: two pixels scaled by
  // width 3.
  EXPECT_EQ(canvas.At(13, 50), kInk);
  EXPECT_EQ(canvas.At(19, 50), kPaper);
  EXPECT_EQ(canvas.At(25, 50), kInk);

  K_AnnSetOptions(nullptr, kOptions & ~ANN_OPTION_SOFTWARE_DASHES);
  Draw();
  EXPECT_EQ(canvas.At(19, 50), kInk);
}

TEST_F(Dashes, RunOnAcrossVerticesButStartAfreshOnTheClosingEdge) {
  // The bottom edge starts 10 + 40 = 50 pixels along, in a gap, so its ink begins at x = 22.
  // Running on, the closing edge would start at 130, also in a gap; the ink at x = 60 proves the
  // fresh start.
  AddDashed(ANNOBJECT_POLYGON, {{10, 50}, {11, 50}, {20, 50}, {20, 90}, {60, 90}, {60, 50}});
  Draw();
  EXPECT_EQ(canvas.Row(50, 50, 62), ".##..##..##.");
  EXPECT_EQ(canvas.Row(90, 21, 29), ".##..##.");
}

// Clockwise from the top-left corner, on the pixels that a solid outline covers.
TEST_F(Dashes, ARectangleRunsOnAroundItsCorners) {
  Stroke(AddBox(page, ANNOBJECT_RECT, {10, 20, 110, 70}), ANN_LINESTYLE_DASH);
  Draw();
  EXPECT_EQ(canvas.Row(20, 8, 18), "..##..##..");
  EXPECT_EQ(canvas.Row(70, 8, 18), "...##..##.") << "half a period on, after 250 pixels";
  EXPECT_EQ(canvas.InkCount({0, 71, 400, 300}) + canvas.InkCount({111, 0, 400, 300}), 0);
}

TEST_F(Dashes, KeepTheirPhaseAlongAnEnormousLine) {
  AddDashed(ANNOBJECT_LINE, {{10, 50}, {2e9, 50}});
  AddDashed(ANNOBJECT_LINE, {{-2e9 + 1, 60}, {2e9, 60}});
  // On the way back, x = 1 is 3,999,999,998 pixels along, beyond a signed 32-bit integer; modulo 4
  // that is 2, a gap.
  AddDashed(ANNOBJECT_POLYLINE, {{11, 70}, {2e9, 70}, {2e9, 80}, {0, 80}});
  Draw();
  EXPECT_EQ(canvas.Row(50, 390, 398), "##..##..");
  EXPECT_EQ(canvas.Row(60, 0, 8), ".##..##.");
  EXPECT_EQ(canvas.Row(80, 1, 9), ".##..##.");
}

TEST_F(Dashes, CoverHalfAnEllipseOnEitherSideOfTheOrigin) {
  const AnnHandle ellipse = AddBox(page, ANNOBJECT_ELLIPSE, {-150, -150, 0, 0});
  Stroke(ellipse, ANN_LINESTYLE_DASH);
  Draw();

  const auto inkWhenPrinted = [&](const RECT& destination, POINT origin) {
    canvas.Clear();
    SetViewportOrgEx(canvas.dc(), origin.x, origin.y, nullptr);
    EXPECT_EQ(K_AnnPrint(canvas.dc(), &destination, ellipse), ANN_SUCCESS);
    return canvas.InkCount();
  };
  // Shifted by 200, this covers device pixels 49 to 201 like the next print, so only the sign of
  // the coordinates differs.
  const int negative = inkWhenPrinted({-151, -151, 1, 1}, {200, 200});
  const int positive = inkWhenPrinted({49, 49, 201, 201}, {0, 0});
  Stroke(ellipse, ANN_LINESTYLE_SOLID);
  const int solid = inkWhenPrinted({49, 49, 201, 201}, {0, 0});
  EXPECT_NEAR(negative, positive, 4);
  EXPECT_NEAR(positive, solid / 2, solid / 10);
}

TEST_F(Dashes, ReachTheVisibleArcOfAnEnormousEllipse) {
  Stroke(AddBox(page, ANNOBJECT_ELLIPSE, {-5e8, 100, 5e8, 1e9}), ANN_LINESTYLE_DASH);
  Draw();
  EXPECT_NEAR(canvas.InkCount({0, 99, 400, 102}), 200, 20);
}

TEST_F(Dashes, PartialRepaintsFitTogether) {
  AddDashed(ANNOBJECT_POLYLINE, {{-300, 7}, {390, 283}, {17, 250}, {101, -900}}, 3);
  AddDashed(ANNOBJECT_CURVECLOSED, {{30, 30}, {350, 60}, {200, 280}}, 2);
  Stroke(AddBox(page, ANNOBJECT_ELLIPSE, {-20000, 120, 20300, 30000}), ANN_LINESTYLE_DASHDOT, 2);
  Draw();
  const std::vector<COLORREF> whole = canvas.Pixels();

  canvas.Clear();
  for (int y = 0; y < 300; y += 61) {
    for (int x = 0; x < 400; x += 47) {
      // Dashes counted from a tile's edge rather than the figure's start would break the match.
      const RECT tile{x, y, x + 47, y + 61};
      K_AnnDraw(canvas.dc(), &tile, page);
    }
  }
  EXPECT_TRUE(canvas.Pixels() == whole);
}

}  // namespace
}  // namespace zkann::test
