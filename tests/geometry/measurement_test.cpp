// Lengths, angles and their labels.
#include <cmath>
#include <numbers>

#include "support/failure_sweep.h"
#include "support/objects.h"

namespace zkann::test {
namespace {

// Checks the lengths and angles that annotation objects report, as numbers and as label text,
// against values worked out at 150 pixels to the inch. Tests place objects on the fixture's page,
// change their unit, resolution, points or zoom, and read the result back through the C interface.
// DistancesOf collects one record per segment and their total, and Reads compares a record with an
// expected value and its two units. Later tests cover refused calls, failing allocations and
// protractor angles.
struct Distances {
  std::vector<AnnDistanceRecord> Each;
  AnnDistanceRecord Total{};
};

// Asks twice: the first call passes no records and a record size of 0 to learn the count, the
// second fills that many records and the total. An object without segments gives an empty list.
Distances DistancesOf(AnnHandle object) {
  uint32_t count = 0;
  EXPECT_EQ(K_AnnGetDistance2(object, &count, nullptr, nullptr, 0), ANN_SUCCESS);
  Distances found{std::vector<AnnDistanceRecord>(count)};
  EXPECT_EQ(K_AnnGetDistance2(object, &count, found.Each.data(), &found.Total, 20), ANN_SUCCESS);
  return found;
}

// The size must come back as the 20 bytes passed in, and the value may differ by less than 1e-9.
// On failure the message shows what was found.
testing::AssertionResult Reads(AnnDistanceRecord distance, double value, uint32_t unit,
                               uint32_t displayUnit) {
  const double actual = distance.Value;
  if (distance.Size == 20 && std::abs(actual - value) < 1e-9 && distance.Unit == unit &&
      distance.DisplayUnit == displayUnit) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << actual << " in unit " << distance.Unit << ", shown in "
                                     << distance.DisplayUnit;
}

class MeasurementTest : public PageTest {
 protected:
  AnnHandle AddRuler(double dx, double dy = 0) {
    return AddPoints(page, ANNOBJECT_RULER, {{0, 0}, {dx, dy}});
  }
};

TEST_F(MeasurementTest, LabelsALengthInEveryUnit) {
  // Pixels in a micrometre: 150 to the inch, divided by 25400 micrometres to the inch.
  constexpr double kMicrometre = 150.0 / 25400;
  // 2700 pixels are 18 inches. The smart units choose their scale before rounding, so 9999
  // micrometres read 10.00 mm and 11.999 inches read 12.00 in. The extra 0.001 keeps a length
  // above its threshold despite floating-point error. 7125 pixels are 47.5 inches: one yard, no
  // feet, 11.5 inches.
  const struct {
    uint32_t Unit;
    double Pixels;
    const wchar_t* Label;
  } kCases[] = {
      {ANNUNIT_INCHES, 2700, L"18.00 in"},
      {ANNUNIT_FEET, 2700, L"1.50 ft"},
      {ANNUNIT_YARDS, 2700, L"0.50 yd"},
      {ANNUNIT_MICROMETERS, 2700, L"457200.00 \u00B5m"},
      {ANNUNIT_MILLIMETERS, 2700, L"457.20 mm"},
      {ANNUNIT_CENTIMETERS, 2700, L"45.72 cm"},
      {ANNUNIT_METERS, 270000, L"45.72 m"},
      {ANNUNIT_TWIPS, 2700, L"25920.00 twips"},
      {ANNUNIT_POINTS, 2700, L"1296.00 pt"},
      {ANNUNIT_PIXELS, 2700, L"2700.00 pixels"},
      {ANNUNIT_SMART_METRIC, 999 * kMicrometre, L"999.00 \u00B5m"},
      {ANNUNIT_SMART_METRIC, 1000.001 * kMicrometre, L"1.00 mm"},
      {ANNUNIT_SMART_METRIC, 9999 * kMicrometre, L"10.00 mm"},
      {ANNUNIT_SMART_METRIC, 10000.001 * kMicrometre, L"1.00 cm"},
      {ANNUNIT_SMART_METRIC, 1000000.001 * kMicrometre, L"1.00 m"},
      {ANNUNIT_SMART_ENGLISH, 0, L"0.00 in"},
      {ANNUNIT_SMART_ENGLISH, 11.999 * 150, L"12.00 in"},
      {ANNUNIT_SMART_ENGLISH, 12 * 150, L"1 ft 0.00 in"},
      {ANNUNIT_SMART_ENGLISH, 20 * 150, L"1 ft 8.00 in"},
      {ANNUNIT_SMART_ENGLISH, 7125, L"1 yd 0 ft 11.50 in"},
      {ANNUNIT_SMART_ENGLISH, (36e10 + 25) * 150, L"10000000000 yd 2 ft 1.00 in"},
  };
  for (const auto& each : kCases) {
    const AnnHandle ruler = AddRuler(each.Pixels);
    ASSERT_EQ(K_AnnSetUnit(ruler, each.Unit, nullptr, 2, 0), ANN_SUCCESS);
    EXPECT_EQ(TextOf(ruler), each.Label);
  }
}

TEST_F(MeasurementTest, NeverCutsTheNumberOfALabel) {
  // A power of two is exact in a double, so parsing the label back must give the same number; a
  // single lost digit would show.
  const AnnHandle ruler = AddRuler(std::ldexp(1, 400));
  K_AnnSetUnit(ruler, ANNUNIT_PIXELS, std::wstring(5000, L'x').c_str(), ANN_MAX_PRECISION, 0);
  const std::wstring label = TextOf(ruler);
  EXPECT_EQ(std::stod(label), std::ldexp(1, 400));
  // Only the unit name is shortened, from 5000 characters to 255. All 200 decimals stay.
  EXPECT_TRUE(label.ends_with(L"." + std::wstring(200, L'0') + L" " + std::wstring(255, L'x')));

  const AnnHandle bare = AddRuler(5);
  K_AnnSetUnit(bare, ANNUNIT_PIXELS, L"", 0, 0);
  EXPECT_EQ(TextOf(bare), L"5 ");
}

TEST_F(MeasurementTest, UsesEachAxisOwnResolution) {
  const AnnHandle ruler = AddRuler(300, 400);
  K_AnnSetBitmapDpiY(ruler, 100, 0);
  K_AnnSetUnit(ruler, ANNUNIT_MILLIMETERS, nullptr, 3, 0);
  // 300 / 150 is 2 inches across and 400 / 100 is 4 inches down; the root of 20 is 4.472 inches,
  // or 113.592 mm.
  EXPECT_EQ(TextOf(ruler), L"113.592 mm");

  // Zero returns the axis to 150, which the getter then reports. The sides become 2 and 2.667
  // inches, the length 3.333.
  K_AnnSetBitmapDpiY(ruler, 0, 0);
  EXPECT_EQ(TextOf(ruler), L"84.667 mm");
  EXPECT_EQ(Get(K_AnnGetBitmapDpiY, ruler), 150);
}

TEST_F(MeasurementTest, MeasuresTheImageAndNotTheWindow) {
  const AnnHandle ruler = AddRuler(300);
  K_AnnSetScalarX(page, 2, 0);
  K_AnnSetScalarY(page, 2, 0);
  EXPECT_EQ(TextOf(ruler), L"2.00 in");

  // A fixed ruler keeps its size in the window, so it covers less of an enlarged image.
  ASSERT_EQ(K_AnnSetFixed(ruler, TRUE, TRUE, 0), ANN_SUCCESS);
  EXPECT_EQ(TextOf(ruler), L"2.00 in");
  // Fixed at zoom 2, the ruler spans 600 window pixels. At zoom 4 these cover 150 image pixels,
  // one inch.
  K_AnnSetScalarX(page, 4, 0);
  EXPECT_EQ(TextOf(ruler), L"1.00 in");
}

TEST_F(MeasurementTest, GivesTheDistancesOfEachType) {
  const AnnHandle ruler = AddRuler(7125);
  EXPECT_EQ(TextOf(ruler), L"1 yd 0 ft 11.50 in");
  const Distances one = DistancesOf(ruler);
  ASSERT_EQ(one.Each.size(), 1u);
  // The value is in the unit it is shown in, here yards, while the unit field still names the
  // smart unit that was set.
  EXPECT_TRUE(Reads(one.Each[0], 47.5 / 36, ANNUNIT_SMART_ENGLISH, ANNUNIT_YARDS));
  EXPECT_TRUE(Reads(one.Total, 47.5 / 36, ANNUNIT_SMART_ENGLISH, ANNUNIT_YARDS));
  double first = -1, second = -1;
  EXPECT_EQ(K_AnnGetDistance(ruler, &first, &second), ANN_SUCCESS);
  EXPECT_DOUBLE_EQ(first, 47.5 / 36);
  EXPECT_EQ(second, 0);

  // Both objects have arms of 300 and 1650 pixels, 2 and 11 inches. Each arm stays below a foot
  // and is given in inches, but the total of 13 inches is given in feet.
  for (const AnnHandle twoArms :
       {AddPoints(page, ANNOBJECT_CROSSPRODUCT, {{0, 90}, {300, 90}, {20, 90}, {20, 0}, {20, 1650}}),
        AddPoints(page, ANNOBJECT_PROTRACTOR, {{300, 0}, {0, 0}, {0, 1650}})}) {
    EXPECT_EQ(K_AnnGetDistance(twoArms, &first, &second), ANN_SUCCESS);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 11);
    EXPECT_TRUE(Reads(DistancesOf(twoArms).Total, 13.0 / 12, ANNUNIT_SMART_ENGLISH, ANNUNIT_FEET));
  }
}

TEST_F(MeasurementTest, APolyrulerFollowsEveryChangeWithoutBeingDrawn) {
  EXPECT_TRUE(DistancesOf(Create(ANNOBJECT_POLYRULER)).Each.empty());

  const AnnHandle polyruler = AddPoints(page, ANNOBJECT_POLYRULER, {{0, 0}, {1, 1}});
  const AnnPointD corner[] = {{0, 0}, {3000, 0}, {3000, 4500}};
  // The sides are 20 and 30 inches, shown in feet; their sum of 50 inches passes 36 and is shown
  // in yards.
  K_AnnSetPoints(polyruler, corner, 3);
  const Distances two = DistancesOf(polyruler);
  ASSERT_EQ(two.Each.size(), 2u);
  EXPECT_TRUE(Reads(two.Each[0], 20.0 / 12, ANNUNIT_SMART_ENGLISH, ANNUNIT_FEET));
  EXPECT_TRUE(Reads(two.Each[1], 2.5, ANNUNIT_SMART_ENGLISH, ANNUNIT_FEET));
  EXPECT_TRUE(Reads(two.Total, 50.0 / 36, ANNUNIT_SMART_ENGLISH, ANNUNIT_YARDS));

  K_AnnSetUnit(polyruler, ANNUNIT_PIXELS, nullptr, 0, 0);
  EXPECT_TRUE(Reads(DistancesOf(polyruler).Total, 7500, ANNUNIT_PIXELS, ANNUNIT_PIXELS));
  // Doubling both axes doubles the total, and the unit set before is kept.
  K_AnnResize(polyruler, 2, 2, nullptr, 0);
  EXPECT_TRUE(Reads(DistancesOf(polyruler).Total, 15000, ANNUNIT_PIXELS, ANNUNIT_PIXELS));

  Points many;
  for (int i = 0; i < 1000; ++i) many.push_back({static_cast<double>(i), 50});
  K_AnnSetPoints(polyruler, many.data(), 1000);
  EXPECT_EQ(DistancesOf(polyruler).Each.size(), 999u);
  EXPECT_TRUE(Reads(DistancesOf(polyruler).Total, 999, ANNUNIT_PIXELS, ANNUNIT_PIXELS));
}

TEST_F(MeasurementTest, RefusesWhatItCannotAnswer) {
  const AnnHandle ruler = AddRuler(300);
  // The starting values 7 and -1 let the last checks prove that no refused call wrote to its
  // outputs.
  uint32_t count = 7;
  AnnDistanceRecord distance{};
  double value = -1;
  EXPECT_EQ(K_AnnGetDistance2(ruler, &count, &distance, nullptr, 24), ANN_ERR_STRUCT_SIZE);
  EXPECT_EQ(K_AnnGetDistance2(ruler, nullptr, nullptr, &distance, 24), ANN_ERR_STRUCT_SIZE);
  // Records for the segments need a count to say how many fit, so a null count is refused.
  EXPECT_EQ(K_AnnGetDistance2(ruler, nullptr, &distance, nullptr, 20), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetDistance(nullptr, &value, nullptr), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetDistance(AddBox(page, ANNOBJECT_RECT), &value, nullptr), ANN_ERR_NOT_SUPPORTED);

  // Dividing 300 by so small a resolution overflows a double, so there is no finite length to
  // report.
  K_AnnSetBitmapDpiX(ruler, 1e-320, 0);
  EXPECT_EQ(K_AnnGetDistance(ruler, &value, nullptr), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetDistance2(ruler, &count, &distance, nullptr, 20), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(TextOf(ruler), L"");
  EXPECT_EQ(value, -1);
  EXPECT_EQ(count, 7u);
}

TEST_F(MeasurementTest, ADistanceIsRightOrTheCallFailsWithoutMemory) {
  // second is not reset between runs, so finding 0 after a failed run also needs no earlier run to
  // have succeeded. The second segment is 300 pixels, 2 inches.
  const AnnHandle polyruler = AddPoints(page, ANNOBJECT_POLYRULER, {{0, 0}, {150, 0}, {150, 300}});
  double second = 0;
  SweepAllocations([&] { return K_AnnGetDistance(polyruler, nullptr, &second); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     EXPECT_EQ(second, failed ? 0 : 2);
                   });
}

TEST_F(MeasurementTest, MeasuresTheInnerOrTheOuterAngle) {
  const struct {
    AnnPointD First, Second;
    double Degrees;
  } kCases[] = {{{100, 0}, {0, 100}, 90},  {{0, 100}, {100, 0}, 90}, {{-50, -50}, {-9, 9}, 90},
                {{100, 0}, {-70, 0}, 180}, {{9, -9}, {0, 5}, 135},   {{5, 5}, {70, 70}, 0}};
  for (const auto& each : kCases) {
    const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {each.First, {0, 0}, each.Second});
    EXPECT_NEAR(Get(K_AnnGetAngle, protractor), each.Degrees, 1e-9);
    // FALSE selects the outer angle: for an inner 90 degrees it is 270, or 1.5 pi in radians.
    // Equal directions give 0 inside and a full turn outside.
    K_AnnSetProtractorOptions(protractor, FALSE, ANN_ANGLE_RADIANS, nullptr, 2, 30, 0);
    EXPECT_NEAR(Get(K_AnnGetAngle, protractor), (360 - each.Degrees) / 180 * std::numbers::pi, 1e-9);
  }
}

// Unlike a length, an angle follows the zoom: with y doubled, the arm to (100, 50) appears to run
// to (100, 100), which is 45 degrees instead of about 26.6.
TEST_F(MeasurementTest, MeasuresTheAngleAsItIsShown) {
  const AnnHandle protractor = AddPoints(page, ANNOBJECT_PROTRACTOR, {{100, 0}, {0, 0}, {100, 50}});
  K_AnnSetScalarY(page, 2, 0);
  EXPECT_NEAR(Get(K_AnnGetAngle, protractor), 45, 1e-9);
}

}  // namespace
}  // namespace zkann::test
