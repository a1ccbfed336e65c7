// How rulers, cross-products, protractors and polyrulers look, and where they are hit.
#include <cmath>
#include <numbers>

#include "support/canvas.h"
#include "support/drawn_text.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

// Lays measuring objects on a page, draws them to a canvas and checks the pixels, the label texts
// and the results of hit tests. Most expected positions come from the default scale, at which 300
// pixels measure 2 inches, so an eighth of an inch is 18.75 pixels. The fixture redraws the whole
// page for a reading of tick marks, so whatever else lies on the page above the line counts too.
// Tests that go through several shapes therefore hold each in an Owned that ends with its scope.
constexpr uint32_t kShowAll = ANN_SHOW_LENGTH | ANN_SHOW_GAUGE | ANN_SHOW_TICMARKS;

// Each mark's column, and how far it rises above the line.
using Marks = std::vector<std::pair<int, int>>;

class MeasurePainterTest : public PageTest {
 protected:
  void Draw() {
    canvas.Clear();
    // A failed assertion returns from this helper alone, so the calling test goes on and reads
    // whatever the canvas holds.
    ASSERT_EQ(K_AnnDraw(canvas.dc(), nullptr, page), ANN_SUCCESS);
  }

  // Redraws the page, then counts the ink of each column from row 0 down to the row before y. The
  // line at y is left out, and a column without ink yields no mark. The count is a tick's height
  // only while nothing else is inked above the line.
  Marks MarksAbove(int y, int left, int right) {
    Draw();
    Marks marks;
    for (int x = left; x <= right; ++x) {
      if (const int height = canvas.InkCount({x, 0, x + 1, y})) marks.emplace_back(x, height);
    }
    return marks;
  }

  // A tick of 32 rises by 16, 8, 4 or 2, less the last pixel, which GDI leaves out of a line.
  AnnHandle AddScale(AnnObjectType type, const Points& points) {
    const AnnHandle object = AddPoints(page, type, points);
    K_AnnSetTicMarkLength(object, 32, 0);
    // With ticks as the only flag, neither a gauge nor a label adds ink to the columns that
    // MarksAbove counts.
    K_AnnSetShowFlags(object, ANN_SHOW_TICMARKS, 0);
    return object;
  }

  std::vector<std::wstring> Labels(const RECT* destination = nullptr) {
    std::vector<std::wstring> labels;
    for (const DrawnText& drawn : DrawnTexts(page, destination)) labels.push_back(drawn.Text);
    return labels;
  }

  bool Hits(AnnHandle object, POINT point) {
    uint32_t code = ANN_HIT_NONE;
    AnnHandle found = nullptr;
    // The object found starts as null, so a miss compares unequal to the object asked about.
    // Another object hit in its place also gives false.
    EXPECT_EQ(K_AnnHitTest(page, &point, &code, &found, nullptr, 0), ANN_SUCCESS);
    return found == object;
  }

  Canvas canvas;
};

TEST_F(MeasurePainterTest, ARulerHasEighthInchTicksAndNoneAtItsFarEnd) {
  AddPoints(page, ANNOBJECT_RULER, {{50, 100}, {350, 100}});
  Draw();
  EXPECT_TRUE(canvas.IsInked(200, 88));
  EXPECT_TRUE(canvas.IsInked(125, 95));
  EXPECT_FALSE(canvas.IsInked(125, 88));
  EXPECT_FALSE(canvas.IsInked(350, 90));
  const Marks marks = MarksAbove(100, 0, 351);
  ASSERT_EQ(marks.size(), 16u);
  // Sixteen eighths of 18.75 pixels make up the 300, and the seventeenth tick, at 350, is left
  // out. The first after the start is at 68.75, which rounds to column 69.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(marks[i].first, std::lround(50 + 18.75 * i));
}

TEST_F(MeasurePainterTest, TicksFollowTheUnitAndTheResolution) {
  const struct {
    uint32_t Unit;
    double Dpi;
    int Spacing;
    // Each level divides the longest rise of 16: level 1 shows 15 pixels, 2 shows 7, 4 shows 3 and
    // 8 shows 1. At 160 dots per inch an eighth is 20 pixels; at 40 it would be 5, and the ticks
    // go by quarters of 10 instead.
    std::vector<int> Levels;
  } kCases[] = {
      {ANNUNIT_INCHES, 160, 20, {1, 8, 4, 8, 2, 8, 4, 8, 1}},
      {ANNUNIT_INCHES, 40, 10, {1, 4, 2, 4, 1}},
      {ANNUNIT_FEET, 10, 10, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
      {ANNUNIT_INCHES, 1, 12, {1, 2, 2, 1}},
      {ANNUNIT_INCHES, 0.25, 9, {1, 4, 4, 4, 4, 2, 4, 4, 4, 4, 1}},
      {ANNUNIT_CENTIMETERS, 254, 10, {1, 4, 4, 4, 4, 2, 4, 4, 4, 4, 1}},
      {ANNUNIT_MILLIMETERS, 1270, 50, {1, 4, 4}},
      {ANNUNIT_PIXELS, 150, 10, {1, 4, 4, 4, 4, 2, 4, 4, 4, 4}},
  };
  for (const auto& each : kCases) {
    const int count = static_cast<int>(each.Levels.size());
    // The ruler is one spacing longer than its last expected tick, so its far end falls where the
    // next tick would be and has to stay bare.
    const Owned ruler{AddScale(ANNOBJECT_RULER, {{20, 100}, {20.0 + count * each.Spacing, 100}})};
    K_AnnSetUnit(ruler, each.Unit, nullptr, 2, 0);
    K_AnnSetBitmapDpiX(ruler, each.Dpi, 0);
    Marks expected;
    for (int i = 0; i < count; ++i) expected.emplace_back(20 + i * each.Spacing, 16 / each.Levels[i] - 1);
    EXPECT_EQ(MarksAbove(100, 0, 399), expected) << "unit " << each.Unit << " at " << each.Dpi;
  }
}

TEST_F(MeasurePainterTest, GaugesCloseBothEndsAndReplaceTheFirstTick) {
  const AnnHandle ruler = AddScale(ANNOBJECT_RULER, {{50, 100}, {100, 100}});
  K_AnnSetGaugeLength(ruler, 10, 0);
  K_AnnSetShowFlags(ruler, ANN_SHOW_GAUGE | ANN_SHOW_TICMARKS, 0);
  // A gauge of 10 rises by 5, less the last pixel, and so shows 4. At column 50 it stands where a
  // full tick would have shown 15.
  EXPECT_EQ(MarksAbove(100, 0, 399), (Marks{{50, 4}, {69, 1}, {88, 3}, {100, 4}}));
  EXPECT_EQ(BoundsOf(ruler).bottom, 107);
}

TEST_F(MeasurePainterTest, EachSegmentCountsFromItsStartButAProtractorFromItsVertex) {
  {
    const Owned polyruler{AddScale(ANNOBJECT_POLYRULER, {{50, 100}, {80, 100}, {120, 100}})};
    // The second segment starts anew at 80, so its ticks are at 98.75 and 117.5. Counted on from
    // 50, they would be at 87.5 and 106.25.
    EXPECT_EQ(MarksAbove(100, 0, 399), (Marks{{50, 15}, {69, 1}, {80, 15}, {99, 1}, {118, 3}}));
  }
  AddScale(ANNOBJECT_PROTRACTOR, {{150, 100}, {200, 100}, {200, 200}});
  // The vertex is the second point, at 200: ticks lie at 200 - 18.75 and 200 - 37.5, rounded to
  // 181 and 163. The columns end at 190 to keep out what is drawn at the vertex itself.
  EXPECT_EQ(MarksAbove(99, 150, 190), (Marks{{163, 3}, {181, 1}}));
}

TEST_F(MeasurePainterTest, ExtremeScalesCostNothing) {
  const AnnHandle endless = AddScale(ANNOBJECT_RULER, {{-1.5e9, 100}, {1.5e9, 100}});
  // Column 0 is 1.5e9 / 18.75 = 80,000,000 eighths from the start. That is a multiple of 8, hence
  // a full inch mark with a height of 15. Both the position and the level must stay exact this far
  // along the line.
  EXPECT_EQ(MarksAbove(100, 0, 40), (Marks{{0, 15}, {19, 1}, {38, 3}}));
  EXPECT_TRUE(Hits(endless, {150, 88}));
  // At the two smallest resolutions the length in inches, 3e9 divided by the resolution, is beyond
  // the range of a double. Ticks would also lie far closer than a pixel, and none may be drawn.
  for (const double dpi : {1e-6, 1e-300, 1e-320}) {
    K_AnnSetBitmapDpiX(endless, dpi, 0);
    EXPECT_EQ(MarksAbove(100, 0, 399), Marks{}) << dpi;
  }

  const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{1e300, 0}, {50, 50}, {50, 200}});
  for (const double radius : {1e8, 1e300}) {
    K_AnnSetProtractorOptions(protractor, FALSE, ANN_ANGLE_DEGREES, nullptr, 2, radius, 0);
    Draw();
    // The leg from the vertex down to (50, 200) must still appear, although the other leg and the
    // arc reach far beyond what device coordinates can hold.
    EXPECT_TRUE(canvas.IsInked(50, 150));
  }
}

TEST_F(MeasurePainterTest, DrawsTheLabelsOfEachType) {
  using Texts = std::vector<std::wstring>;
  const RECT enlarged{0, 0, 1600, 1200};
  const struct {
    AnnObjectType Type;
    Points Through;
    // A cross-product labels its two lines apart, while a polyruler adds up its segments: 3000 +
    // 4500 pixels are 50 inches, or 1 yard, 1 foot and 2 inches. A single point has no length and
    // gets no label.
    Texts Labels;
  } kCases[] = {
      {ANNOBJECT_RULER, {{0, 0}, {300, 0}}, {L"2.00 in"}},
      {ANNOBJECT_CROSSPRODUCT, {{0, 90}, {300, 90}, {20, 90}, {20, 0}, {20, 150}}, {L"2.00 in", L"1.00 in"}},
      {ANNOBJECT_PROTRACTOR, {{300, 0}, {0, 0}, {0, 150}}, {L"2.00 in", L"1.00 in", L"90.00\u00B0"}},
      {ANNOBJECT_POLYRULER, {{0, 0}, {3000, 0}, {3000, 4500}}, {L"1 yd 1 ft 2.00 in"}},
      {ANNOBJECT_POLYRULER, {{9, 9}}, {}},
  };
  for (const auto& each : kCases) {
    const Owned object{AddPoints(page, each.Type, each.Through)};
    K_AnnSetShowFlags(object, ANN_SHOW_LENGTH, 0);
    EXPECT_EQ(Labels(), each.Labels);
    // Lengths are measured on the page, so a destination four times as large must not change the
    // texts.
    EXPECT_EQ(Labels(&enlarged), each.Labels);
    K_AnnSetShowFlags(object, 0, 0);
    // A protractor's angle comes last among its labels and does not depend on the length flag.
    EXPECT_EQ(Labels(), each.Type == ANNOBJECT_PROTRACTOR ? Texts{each.Labels.back()} : Texts{});
  }
  const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{300, 0}, {0, 0}, {0, 150}});
  K_AnnSetProtractorOptions(protractor, TRUE, ANN_ANGLE_RADIANS, nullptr, 2, 30, 0);
  EXPECT_EQ(Labels(), Texts{L"1.57 rad"});
}

TEST_F(MeasurePainterTest, ALabelLiesBeyondTheRightOrLowerEndAndInsideThePage) {
  const auto labelOf = [&](AnnObjectType type, const Points& points, const RECT* destination = nullptr) {
    // The object ends with the call, so the first text drawn is its own. With no text at all, at()
    // throws instead of reading past the end.
    const Owned object{AddPoints(page, type, points)};
    return DrawnTexts(page, destination).at(0).At;
  };
  // The lower end is the ruler's first point, so the order of the points does not decide where the
  // label goes.
  EXPECT_EQ(labelOf(ANNOBJECT_RULER, {{100, 200}, {100, 50}}), (POINT{103, 203}));
  EXPECT_EQ(labelOf(ANNOBJECT_RULER, {{200, 100}, {50, 100}}).x, 203);
  EXPECT_LT(labelOf(ANNOBJECT_RULER, {{200, 100}, {50, 100}}).y, 100);
  // A polyruler's label stays with its last point, at 150, and not with its rightmost one, at 300.
  EXPECT_LT(labelOf(ANNOBJECT_POLYRULER, {{9, 9}, {300, 100}, {150, 100}}).x, 140);
  EXPECT_LT(labelOf(ANNOBJECT_RULER, {{50, 100}, {399, 100}}).x, 390);
  const RECT enlarged{0, 0, 1600, 1200};
  // The destination is four times the page, so the right end at 200 comes to 800, and the gap
  // before the label stays near 3 pixels.
  EXPECT_NEAR(labelOf(ANNOBJECT_RULER, {{50, 100}, {200, 100}}, &enlarged).x, 803, 3);
}

TEST_F(MeasurePainterTest, TheArcAndItsLabelLieOnTheirOwnSidesOfTheVertex) {
  const auto toward = [](int degrees, double distance) {
    // Rows grow downwards, so a positive turn runs clockwise on the canvas.
    const double angle = degrees * std::numbers::pi / 180;
    return AnnPointD{200 + distance * std::cos(angle), 150 + distance * std::sin(angle)};
  };
  for (int first = 10; first < 360; first += 45) {
    for (const int turn : {-160, -100, -40, 40, 100, 160}) {
      SCOPED_TRACE(testing::Message() << first << " turned by " << turn);
      const Owned protractor{AddPoints(page, ANNOBJECT_PROTRACTOR,
                                       {toward(first, 130), toward(0, 0), toward(first + turn, 130)})};
      const auto arcAt = [&](int degrees) {
        const POINT at{std::lround(toward(degrees, 100).x), std::lround(toward(degrees, 100).y)};
        // A square of 3 by 3 pixels allows for the rounding of the arc. The hit test must agree
        // with the ink whether or not the arc is there.
        const bool inked = canvas.Count(RGB(0, 0, 0), {at.x - 1, at.y - 1, at.x + 2, at.y + 2}) > 0;
        EXPECT_EQ(Hits(protractor, at), inked);
        return inked;
      };
      K_AnnSetProtractorOptions(protractor, TRUE, ANN_ANGLE_DEGREES, nullptr, 0, 100, 0);
      Draw();
      EXPECT_TRUE(arcAt(first + turn / 2));
      EXPECT_FALSE(arcAt(first + turn / 2 + 180));
      const POINT label = DrawnTexts(page).at(0).At;
      const double labelAt =
          std::atan2(label.y < 150 ? -1 : 1, label.x < 200 ? -1 : 1) * 180 / std::numbers::pi;
      // The signs place the label on the diagonal of its quadrant, seen from the vertex. The
      // remainder folds the difference into -180 to 180, so directions on both sides of the wrap
      // compare rightly. For a turn of 40 the label must be more than 50 degrees from the
      // bisector.
      EXPECT_GT(std::abs(std::remainder(labelAt - first - turn / 2, 360)), std::abs(turn) / 2 + 30);

      K_AnnSetProtractorOptions(protractor, FALSE, ANN_ANGLE_DEGREES, nullptr, 0, 100, 0);
      Draw();
      EXPECT_FALSE(arcAt(first + turn / 2));
      EXPECT_TRUE(arcAt(first + turn / 2 + 180));
    }
  }
}

TEST_F(MeasurePainterTest, ANarrowAngleIsNotDrawnAsACircle) {
  const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{390, 150}, {200, 150}, {390, 151}});
  K_AnnSetProtractorOptions(protractor, TRUE, ANN_ANGLE_DEGREES, nullptr, 2, 10, 0);
  K_AnnSetShowFlags(protractor, ANN_SHOW_GAUGE, 0);
  Draw();
  // The legs are about 0.3 degrees apart, so at a radius of 10 both ends of the arc round to the
  // same pixel. GDI's Arc takes equal ends for a whole ellipse, which would pass through this area
  // above the vertex.
  EXPECT_EQ(canvas.Count(RGB(0, 0, 0), {202, 135, 220, 148}), 0);
}

// The screen clips to an object's bounds and a print does not, so any ink outside them would be missing.
TEST_F(MeasurePainterTest, BoundsHoldEverythingThatIsDrawnAndEveryLineIsHit) {
  const std::pair<AnnObjectType, Points> kShapes[] = {
      {ANNOBJECT_RULER, {{60, 220}, {310, 70}}},
      {ANNOBJECT_CROSSPRODUCT, {{100, 50}, {260, 210}, {180, 130}, {120, 190}, {230, 80}}},
      {ANNOBJECT_PROTRACTOR, {{290, 60}, {170, 150}, {300, 220}}},
      {ANNOBJECT_POLYRULER, {{300, 60}, {330, 240}, {200, 120}, {110, 230}}},
  };
  for (const auto& [type, points] : kShapes) {
    for (const uint32_t show : {0u, ANN_SHOW_TICMARKS, kShowAll}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " showing " << show);
      const Owned object{AddPoints(page, type, points)};
      K_AnnSetShowFlags(object, show, 0);
      K_AnnSetLineWidth(object, show == kShowAll ? 2 : 1, 0);
      K_AnnSetProtractorOptions(object, FALSE, ANN_ANGLE_DEGREES, nullptr, 2, 60, 0);
      Canvas printed;
      const RECT whole = BoundsOf(page);
      K_AnnPrint(printed.dc(), &whole, page);
      Draw();
      // Two empty canvases would also be equal, so there has to be ink before the comparison means
      // anything.
      EXPECT_GT(canvas.InkCount(), 200);
      EXPECT_TRUE(canvas.Pixels() == printed.Pixels());
      int missed = 0;
      // Since 400 is not a multiple of 3, the sampled columns shift from row to row, and three
      // rows together cover them all.
      for (int i = 0; i < 400 * 300; i += 3)
        missed += canvas.IsInked(i % 400, i / 400) && !Hits(object, {i % 400, i / 400});
      EXPECT_EQ(missed, 0);
    }
  }
}

TEST_F(MeasurePainterTest, TheGapsBetweenLinesAreNotHit) {
  const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{200, 100}, {100, 100}, {100, 200}});
  EXPECT_EQ(Get(K_AnnGetAngle, protractor), 90);
  // This point is 29.7 pixels from the vertex, on the arc; (125, 125) is 35.4 away, between the
  // legs but off the arc.
  EXPECT_TRUE(Hits(protractor, {121, 121}));
  EXPECT_FALSE(Hits(protractor, {70, 100}));
  EXPECT_FALSE(Hits(protractor, {125, 125}));
  K_AnnSetProtractorOptions(protractor, FALSE, ANN_ANGLE_DEGREES, nullptr, 2, 30, 0);
  EXPECT_EQ(Get(K_AnnGetAngle, protractor), 270);
  EXPECT_FALSE(Hits(protractor, {121, 121}));
  EXPECT_TRUE(Hits(protractor, {70, 100}));

  const AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{50, 250}, {350, 250}});
  EXPECT_TRUE(Hits(ruler, {201, 238}));
  EXPECT_FALSE(Hits(ruler, {205, 238}));
  // Row 238 is 12 above the line: the inch mark at 200 reaches it, the half-inch mark at 125 does
  // not.
  EXPECT_FALSE(Hits(ruler, {125, 238}));
}

// Drawn first with three points, so that whatever it keeps for them has to grow.
TEST_F(MeasurePainterTest, AThousandSegmentsDraw) {
  const AnnHandle polyruler = AddPoints(page, ANNOBJECT_POLYRULER, {{0, 0}, {3000, 0}, {3000, 4500}});
  K_AnnSetShowFlags(polyruler, ANN_SHOW_GAUGE | ANN_SHOW_LENGTH, 0);
  Draw();
  Points many;
  for (int i = 0; i < 1000; ++i) many.push_back({static_cast<double>(i), 50});
  ASSERT_EQ(K_AnnSetPoints(polyruler, many.data(), 1000), ANN_SUCCESS);
  K_AnnSetShowFlags(polyruler, ANN_SHOW_GAUGE, 0);
  Draw();
  // Points one pixel apart put a gauge in each of the page's 400 columns, which together fill a
  // solid band. A segment left out would show as a gap.
  EXPECT_EQ(canvas.InkCount({0, 40, 400, 60}), 400 * 20);
}

}  // namespace
}  // namespace zkann::test
