// The tick marks along one measured line.
#include "geometry/ruler_ticks.h"

#include <algorithm>

#include "geometry/points.h"

namespace zkann {
namespace {

enum SchemeId { kDecimal, kYards, kFeet, kInches, kQuarterInches, kEighthInches };

// A factor of 0 is the end of the scale.
struct SchemeStep {
  double Factor = 0;
  SchemeId To = kDecimal;
};

constexpr size_t kLongestPattern = 12;

}  // namespace

struct RulerTicks::Scheme {
  SchemeStep Finer;
  SchemeStep Coarser;
  int Period;
  std::array<int, kLongestPattern> Levels;  // What the longest tick is divided by.
};

namespace {

// In the order of SchemeId.
constexpr RulerTicks::Scheme kSchemes[] = {
    {{10, kDecimal}, {10, kDecimal}, 10, {1, 4, 4, 4, 4, 2, 4, 4, 4, 4}},
    {{3, kFeet}, {}, 10, {1, 4, 4, 4, 4, 2, 4, 4, 4, 4}},
    {{12, kInches}, {3, kYards}, 3, {1, 2, 2}},
    {{4, kQuarterInches}, {12, kFeet}, 12, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {{2, kEighthInches}, {4, kInches}, 4, {1, 4, 2, 4}},
    {{}, {2, kQuarterInches}, 8, {1, 8, 4, 8, 2, 8, 4, 8}},
};

// In whole pixels.
constexpr double kLeastSpacing = 8;
constexpr double kGreatestSpacing = 12;

// Beyond this, doubles no longer tell one tick from the next.
constexpr double kMostTicks = 1e15;

// Converting between units may leave an exact length a hair too long, which would earn it one more tick.
constexpr double kRoundingSlack = 1e-9;

SchemeId SchemeOfUnit(uint32_t displayUnit) {
  if (displayUnit == ANNUNIT_INCHES) return kInches;
  if (displayUnit == ANNUNIT_FEET) return kFeet;
  return displayUnit == ANNUNIT_YARDS ? kYards : kDecimal;
}

struct TickSpacing {
  const RulerTicks::Scheme* Scheme;
  double Subdivisions = 1;
  double Grouping = 1;
};

// `pixels` is the length of one display unit, and must be positive and finite.
TickSpacing AnnChooseTickSpacing(double pixels, uint32_t displayUnit) {
  TickSpacing spacing{&kSchemes[SchemeOfUnit(displayUnit)]};
  while (std::trunc(pixels) > kGreatestSpacing && spacing.Scheme->Finer.Factor != 0) {
    const SchemeStep step = spacing.Scheme->Finer;
    pixels /= step.Factor;
    spacing = {&kSchemes[step.To], spacing.Subdivisions * step.Factor, spacing.Grouping};
  }
  while (pixels < kLeastSpacing && spacing.Scheme->Coarser.Factor != 0) {
    const SchemeStep step = spacing.Scheme->Coarser;
    pixels *= step.Factor;
    spacing = {&kSchemes[step.To], spacing.Subdivisions, spacing.Grouping * step.Factor};
  }
  return spacing;
}

}  // namespace

Stroke StrokeAcross(const ArmEnds& arm, AnnPointD at, double length) {
  const AnnPointD half = AnnPerpendicularOffset(arm.From, arm.To, length / 2);
  return {AnnRound(at - half), AnnRound(at + half)};
}

RulerTicks::RulerTicks(const AnnObjectRecord& object, const ArmEnds& arm, const Distance& length,
                       const AnnMatrix& toDevice) {
  if (!(object.MeasureOptions().ShowFlags & ANN_SHOW_TICMARKS) ||
      !(object.MeasureOptions().TicMarkLength >= 1) || !(length.Value > 0))
    return;
  const double unit =
      AnnScaleLineWidth(object, VecLength(arm.To - arm.From) / length.Value, object.Derived().ObjectToClient);
  if (!std::isfinite(unit) || unit <= 0) return;

  const TickSpacing spacing = AnnChooseTickSpacing(unit, length.DisplayUnit);
  arm_ = {Transform(toDevice, arm.From), Transform(toDevice, arm.To)};
  scheme_ = spacing.Scheme;
  intervals_ = length.Value * spacing.Subdivisions / spacing.Grouping;
  longest_ = AnnScaleLineWidth(object, object.MeasureOptions().TicMarkLength, toDevice);
  const double pixelsApart = VecLength(arm_.To - arm_.From) / intervals_;
  if (!(std::isfinite(pixelsApart) && pixelsApart >= 1 && intervals_ < kMostTicks)) return;

  // A gauge takes the place of the first tick, and the far end never has one.
  first_ = object.MeasureOptions().ShowFlags & ANN_SHOW_GAUGE ? 1 : 0;
  last_ = static_cast<int64_t>(std::ceil(intervals_ - kRoundingSlack)) - 1;
}

Stroke RulerTicks::Tick(int64_t index) const {
  const AnnPointD at = arm_.From + (arm_.To - arm_.From) * static_cast<double>(index) / intervals_;
  return StrokeAcross(arm_, at, longest_ / scheme_->Levels[static_cast<size_t>(index % scheme_->Period)]);
}

// The pattern repeats, so its first and its last round hold the outermost ticks.
RECT RulerTicks::Bounds() const {
  RECT bounds{};
  for (int64_t i = 0; first_ + i <= last_ - i && i < scheme_->Period; ++i) {
    for (const int64_t index : {first_ + i, last_ - i}) bounds = Union(bounds, StrokeBounds(Tick(index)));
  }
  return bounds;
}

bool RulerTicks::ForEachNear(const RECT& area, FunctionRef<bool(const Stroke&)> visit) const {
  if (first_ > last_) return true;
  // Into a frame in which x counts ticks and y is the distance from the arm.
  const double length = VecLength(arm_.To - arm_.From);
  const AnnPointD along = (arm_.To - arm_.From) / length;
  const double ticksPerPixel = intervals_ / length;
  const AnnMatrix toArm =
      AnnMatrixMultiply(AnnMatrixTranslate(-arm_.From),
                        {along.x * ticksPerPixel, along.y * ticksPerPixel, -along.y, along.x, 0, 0});
  const AnnRectD reach = AnnGetRectBounds(toArm, AnnRectToParallelogram(ToRectD(Inflate(area, 1))));
  if (reach.top > longest_ / 2 || reach.bottom < -longest_ / 2) return true;

  const double first = std::max(std::ceil(reach.left), static_cast<double>(first_));
  const double last = std::min(reach.right, static_cast<double>(last_));
  for (double index = first; index <= last; ++index) {
    if (!visit(Tick(static_cast<int64_t>(index)))) return false;
  }
  return true;
}

}  // namespace zkann
