// Lengths in the twelve units: converting from pixels, choosing the unit to show, and writing labels.
#include "geometry/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string_view>

#include "model/unit_names.h"

namespace zkann {
namespace {

// Converts pixel offsets to lengths by way of a table of unit sizes, and turns lengths into label
// text. Smart units are calculated in a base unit throughout; a display unit is chosen only when a
// length is to be shown. An unknown unit gives not-a-number, which the public formatters answer
// with an empty text.
constexpr double kInchesPerFoot = 12;
constexpr double kInchesPerYard = 36;
constexpr size_t kMaxAbbreviation = 255;

// So many units make so many inches. Two numbers, since a twelfth has no exact double.
struct UnitSize {
  double Units;
  double Inches;
};

constexpr std::array<UnitSize, ANNUNIT_POINTS + 1> kUnitSizes{{
    {1, 1},               // Inches.
    {1, kInchesPerFoot},  // Feet.
    {1, kInchesPerYard},  // Yards.
    {25400, 1},           // Micrometres.
    {25.4, 1},            // Millimetres.
    {2.54, 1},            // Centimetres.
    {0.0254, 1},          // Metres.
    {1440, 1},            // Twips.
    {72, 1},              // Points.
}};

// BaseUnits is both the threshold and the divisor, in the base of the smart unit. 25,000
// micrometres fall short of a metre but reach a centimetre, and are shown as 2.5. Below the last
// step the base unit itself is shown.
struct SmartStep {
  uint32_t Unit;
  uint32_t DisplayUnit;
  double BaseUnits;
};

// The largest first.
constexpr SmartStep kSmartSteps[] = {
    {ANNUNIT_SMART_METRIC, ANNUNIT_METERS, 1'000'000},
    {ANNUNIT_SMART_METRIC, ANNUNIT_CENTIMETERS, 10'000},
    {ANNUNIT_SMART_METRIC, ANNUNIT_MILLIMETERS, 1'000},
    {ANNUNIT_SMART_ENGLISH, ANNUNIT_YARDS, kInchesPerYard},
    {ANNUNIT_SMART_ENGLISH, ANNUNIT_FEET, kInchesPerFoot},
};

uint32_t BaseUnit(uint32_t unit) {
  if (unit == ANNUNIT_SMART_METRIC) return ANNUNIT_MICROMETERS;
  return unit == ANNUNIT_SMART_ENGLISH ? ANNUNIT_INCHES : unit;
}

double PixelsToUnits(double pixels, double dpi, uint32_t baseUnit) {
  if (baseUnit == ANNUNIT_PIXELS) return pixels;
  // Keeps an unknown unit from reading beyond the table.
  if (baseUnit >= kUnitSizes.size()) return std::numeric_limits<double>::quiet_NaN();
  // 300 pixels at 150 dpi in millimetres: 300 * 25.4 / (150 * 1) = 50.8.
  return pixels * kUnitSizes[baseUnit].Units / (dpi * kUnitSizes[baseUnit].Inches);
}

// Files may hold any precision and any abbreviation. Both are cut; the digits before the point never are.
std::wstring FormatValue(double value, uint32_t precision, std::wstring_view gap, std::wstring_view name) {
  constexpr size_t kLongestWholePart = std::numeric_limits<double>::max_exponent10 + 1;
  // Room for the longest whole part, the decimals, and a minus, a point and the closing zero,
  // which sizeof counts as three.
  std::array<wchar_t, kLongestWholePart + ANN_MAX_PRECISION + sizeof("-.")> digits{};
  const int decimals = static_cast<int>(std::min(precision, ANN_MAX_PRECISION));
  std::swprintf(digits.data(), digits.size(), L"%.*f", decimals, value);
  return std::wstring(digits.data()).append(gap).append(name.substr(0, kMaxAbbreviation));
}

std::wstring FormatInUnit(double value, uint32_t precision, uint32_t unit) {
  return FormatValue(value, precision, L" ", DefaultUnitAbbreviation(unit));
}

std::wstring FormatYardsFeetInches(double inches, uint32_t precision) {
  // 50 inches leave 14 below the yard and 2 below the foot, which makes 1 yard, 1 foot and 2
  // inches. Only the inches take the precision. From a yard upwards the feet are written even when
  // they are zero.
  const double belowYard = std::fmod(inches, kInchesPerYard);
  const double belowFoot = std::fmod(inches, kInchesPerFoot);
  std::wstring text;
  if (inches >= kInchesPerYard) {
    text += FormatInUnit((inches - belowYard) / kInchesPerYard, 0, ANNUNIT_YARDS) + L' ';
  }
  if (inches >= kInchesPerFoot) {
    text += FormatInUnit((belowYard - belowFoot) / kInchesPerFoot, 0, ANNUNIT_FEET) + L' ';
  }
  return text + FormatInUnit(belowFoot, precision, ANNUNIT_INCHES);
}

}  // namespace

double AnnPixelsToLength(AnnPointD offset, Resolution dpi, uint32_t unit) {
  // Each axis is converted with its own resolution before the two are combined, since they may
  // differ.
  const double x = PixelsToUnits(offset.x, dpi.X, BaseUnit(unit));
  const double y = PixelsToUnits(offset.y, dpi.Y, BaseUnit(unit));
  return std::sqrt(x * x + y * y);
}

Distance AnnLengthToDistance(double length, uint32_t unit) {
  for (const SmartStep& step : kSmartSteps) {
    if (step.Unit == unit && length >= step.BaseUnits)
      return {length / step.BaseUnits, unit, step.DisplayUnit};
  }
  return {length, unit, BaseUnit(unit)};
}

std::optional<double> AnnUnitToInches(double length, uint32_t unit) {
  // Leaves out the units after metres, the pixels and the smart ones.
  if (unit > ANNUNIT_METERS) return std::nullopt;
  return length * kUnitSizes[unit].Inches / kUnitSizes[unit].Units;
}

std::wstring AnnFormatLength(const AnnObjectRecord& object, double length) {
  if (!std::isfinite(length)) return {};
  if (object.MeasureOptions().Unit == ANNUNIT_SMART_ENGLISH)
    return FormatYardsFeetInches(length, object.MeasureOptions().Precision);
  // Only plain units use the object's own abbreviation; smart ones change their display unit and
  // take its default name.
  if (object.MeasureOptions().Unit != ANNUNIT_SMART_METRIC)
    return FormatValue(length, object.MeasureOptions().Precision, L" ", object.MeasureOptions().UnitAbbrev);
  const Distance shown = AnnLengthToDistance(length, object.MeasureOptions().Unit);
  return FormatInUnit(shown.Value, object.MeasureOptions().Precision, shown.DisplayUnit);
}

std::wstring AnnFormatAngle(const AnnObjectRecord& protractor, double angle) {
  if (!std::isfinite(angle)) return {};
  return FormatValue(angle, protractor.MeasureOptions().AnglePrecision, L"",
                     protractor.MeasureOptions().AngleAbbrev);
}

}  // namespace zkann
