// Finding an image's resolution with a ruler.
#include <cmath>
#include <limits>

#include "support/objects.h"

namespace zkann::test {
namespace {

class CalibrationTest : public PageTest {
 protected:
  void Span(double dx, double dy) {
    const AnnPointD ends[] = {{10, 20}, {10 + dx, 20 + dy}};
    ASSERT_EQ(K_AnnSetPoints(ruler, ends, 2), ANN_SUCCESS);
  }

  AnnPointD Dpi() const { return {Get(K_AnnGetBitmapDpiX, ruler), Get(K_AnnGetBitmapDpiY, ruler)}; }

  // The starting ruler is 500 long (a 3-4-5 triangle times 100), so 5 inches along it mean 100
  // dots per inch.
  AnnHandle ruler = AddPoints(page, ANNOBJECT_RULER, {{0, 0}, {300, 400}});
};

TEST_F(CalibrationTest, OneMeasurementGivesBothResolutionsInTheirRatio) {
  // With ratio 2 the X resolution is twice Y's, so (300 / 2Y)² + (400 / Y)² = 5² and Y =
  // hypot(150, 400) / 5, about 85.44.
  const double slanted = std::hypot(150, 400) / 5;
  const struct {
    AnnPointD Span;
    double Length;
    uint32_t Unit;
    double Ratio;
    AnnPointD Dpi;
  } kCases[] = {
      {{300, 400}, 127, ANNUNIT_MILLIMETERS, 1, {100, 100}},
      {{-300, 400}, 5, ANNUNIT_INCHES, 2, {2 * slanted, slanted}},
      {{240, 0}, 2, ANNUNIT_FEET, 100, {10, 0.1}},
      {{0, -360}, 1, ANNUNIT_YARDS, 0.01, {0.1, 10}},
      {{300, 0}, 25400, ANNUNIT_MICROMETERS, 1, {300, 300}},
      {{300, 0}, 5.08, ANNUNIT_CENTIMETERS, 1, {150, 150}},
      {{300, 0}, 0.254, ANNUNIT_METERS, 1, {30, 30}},
  };
  // The axis that a level or upright ruler does not measure follows from the ratio X / Y: 240
  // pixels over 2 feet are 10 per inch in X, and ratio 100 makes Y 0.1.
  for (const auto& each : kCases) {
    Span(each.Span.x, each.Span.y);
    ASSERT_EQ(K_AnnCalibrateRuler(ruler, each.Length, each.Unit, each.Ratio), ANN_SUCCESS);
    EXPECT_EQ(Dpi(), each.Dpi) << "unit " << each.Unit;
  }
}

TEST_F(CalibrationTest, ASecondMeasurementTellsTheResolutionsApart) {
  ASSERT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 5, ANNUNIT_INCHES), ANN_SUCCESS);
  EXPECT_EQ(Dpi(), (AnnPointD{100, 100}));

  // With a = 1/X² and b = 1/Y², the two measurements say 90000a + 160000b = 25 and 360000a +
  // 40000b = 25, which gives a = 1/18000 and b = 1/8000.
  Span(600, 200);
  ASSERT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 5, ANNUNIT_INCHES), ANN_SUCCESS);
  EXPECT_EQ(Dpi(), (AnnPointD{std::sqrt(18000), std::sqrt(8000)}));
  EXPECT_EQ(TextOf(ruler), L"5.00 in");

  // A level or upright ruler settles its own axis alone: 400 / 2 = 200 for X while Y stays, then
  // 90 / 2 = 45 for Y while X stays.
  Span(400, 0);
  ASSERT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 2, ANNUNIT_INCHES), ANN_SUCCESS);
  EXPECT_EQ(Dpi(), (AnnPointD{200, std::sqrt(8000)}));
  Span(0, 90);
  ASSERT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 2, ANNUNIT_INCHES), ANN_SUCCESS);
  EXPECT_EQ(Dpi(), (AnnPointD{200, 45}));
}

TEST_F(CalibrationTest, ASingleCalibrationInAnyUnitIsTheFirstOfTwo) {
  ASSERT_EQ(K_AnnCalibrateRuler(ruler, 127, ANNUNIT_MILLIMETERS, 1), ANN_SUCCESS);
  EXPECT_EQ(Dpi(), (AnnPointD{100, 100}));
  const AnnPointD ends[] = {{0, 0}, {600, 200}};
  ASSERT_EQ(K_AnnSetPoints(ruler, ends, 2), ANN_SUCCESS);
  ASSERT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 5, ANNUNIT_INCHES), ANN_SUCCESS);
  const AnnPointD solved = Dpi();
  // These are the square roots of 18000 and 8000 again, so 127 mm count as the same first
  // measurement as 5 inches.
  EXPECT_NEAR(solved.x, 134.1641, 5e-5);
  EXPECT_NEAR(solved.y, 89.4427, 5e-5);
  EXPECT_EQ(K_AnnCalibrateRuler(ruler, 5, ANNUNIT_INCHES, 101), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(Dpi(), solved);
}

TEST_F(CalibrationTest, AFailureKeepsTheResolutionAndTheFirstMeasurement) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  ASSERT_EQ(K_AnnCalibrateRuler(ruler, 5, ANNUNIT_INCHES, 1), ANN_SUCCESS);

  Span(600, 200);
  // 1e-320 is above zero, but dividing some 632 pixels by it overflows to infinity.
  for (const double length : {0.0, -1.0, 1e-320, kInfinity, std::nan("")}) {
    EXPECT_EQ(K_AnnCalibrateRuler(ruler, length, ANNUNIT_INCHES, 1), ANN_ERR_INVALID_PARAMETER) << length;
    EXPECT_EQ(K_AnnCalibrateRulerSuccessive(ruler, length, ANNUNIT_INCHES), ANN_ERR_INVALID_PARAMETER)
        << length;
  }
  for (const double ratio : {101.0, 0.009, std::nan("")}) {
    EXPECT_EQ(K_AnnCalibrateRuler(ruler, 5, ANNUNIT_INCHES, ratio), ANN_ERR_INVALID_PARAMETER) << ratio;
  }
  EXPECT_EQ(K_AnnCalibrateRuler(ruler, 5, ANNUNIT_TWIPS, 1), ANN_ERR_INVALID_PARAMETER);
  // No resolution fits both: the first would need a negative square for X, the second for Y.
  EXPECT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 1, ANNUNIT_INCHES), ANN_ERR_INVALID_PARAMETER);
  // Eliminating b gives 1350000a = 4L² - 25, which is -21 for 1 inch; for 50 inches a is positive,
  // but 160000b = 25 - 665 is not.
  EXPECT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 50, ANNUNIT_INCHES), ANN_ERR_INVALID_PARAMETER);
  // Twice the first span at twice its length repeats the same equation, so the two unknowns stay
  // undetermined.
  Span(600, 800);  // The first direction again.
  EXPECT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 10, ANNUNIT_INCHES), ANN_ERR_INVALID_PARAMETER);
  for (const double tiny : {0.0, 0.5}) {
    Span(tiny, tiny);
    EXPECT_EQ(K_AnnCalibrateRuler(ruler, 5, ANNUNIT_INCHES, 1), ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_EQ(Dpi(), (AnnPointD{100, 100}));

  // Only a first measurement still held as 5 inches over (300, 400) leads to these values.
  Span(600, 200);
  ASSERT_EQ(K_AnnCalibrateRulerSuccessive(ruler, 5, ANNUNIT_INCHES), ANN_SUCCESS);
  EXPECT_EQ(Dpi(), (AnnPointD{std::sqrt(18000), std::sqrt(8000)}));
}

TEST_F(CalibrationTest, NeedsARulerWithItsPoints) {
  const AnnHandle polyruler = AddPoints(page, ANNOBJECT_POLYRULER, {{0, 0}, {300, 0}});
  EXPECT_EQ(K_AnnCalibrateRuler(polyruler, 5, ANNUNIT_INCHES, 1), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnCalibrateRulerSuccessive(Create(ANNOBJECT_RULER), 5, ANNUNIT_INCHES), ANN_ERR_NO_POINTS);
}

TEST_F(CalibrationTest, AFixedRulerReadsTheGivenLengthAtAnyZoom) {
  K_AnnSetScalarX(page, 2, 0);
  K_AnnSetScalarY(page, 2, 0);
  ASSERT_EQ(K_AnnSetFixed(ruler, TRUE, TRUE, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnCalibrateRuler(ruler, 5, ANNUNIT_INCHES, 1), ANN_SUCCESS);
  // A zoom of 2 that entered the calculation would give 200 or 50 here.
  EXPECT_EQ(Dpi(), (AnnPointD{100, 100}));
  EXPECT_EQ(TextOf(ruler), L"5.00 in");
}

}  // namespace
}  // namespace zkann::test
