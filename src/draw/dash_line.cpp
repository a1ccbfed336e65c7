// Strokes lines and curves in dashes of its own making, because GDI dashes only pens of one pixel.
#include "draw/dash_line.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "draw/far_shapes.h"
#include "draw/object_dc.h"
#include "geometry/points.h"

namespace zkann {
namespace {

// A longer curve is dashed in pieces, so that those outside the clip need not be followed.
constexpr double kLongestWalk = 8192;
// Rounding its start could swallow or double an entry of up to so many pixels.
constexpr int64_t kShortEntry = 2;

std::string_view MarksOf(UINT penStyle) {
  switch (penStyle) {
    case PS_DASH: return "-";
    case PS_DOT: return ".";
    case PS_DASHDOT: return "-.";
    default: return "-..";
  }
}

// Rounding away from zero would move a curve's dashes differently on either side of the origin.
POINT RoundHalfUp(AnnPointD point) {
  return {AnnRound(std::floor(point.x + 0.5)), AnnRound(std::floor(point.y + 0.5))};
}

std::array<POINT, 4> RoundHalfUp(const Cubic& cubic) {
  return {RoundHalfUp(cubic[0]), RoundHalfUp(cubic[1]), RoundHalfUp(cubic[2]), RoundHalfUp(cubic[3])};
}

// How much nearer to its end a curve starts once it is rounded.
double RoundingLoss(const Cubic& cubic) {
  return VecLength(cubic[3] - cubic[0]) - VecLength(cubic[3] - ToPointD(RoundHalfUp(cubic[0])));
}

// The pixels of a line, one step apart along its longer axis. Any of them can be had without walking there.
class PixelLine {
 public:
  PixelLine(POINT from, POINT to)
      : from_{from},
        dx_{int64_t{to.x} - from.x},
        dy_{int64_t{to.y} - from.y},
        steps_{std::max(std::abs(dx_), std::abs(dy_))} {}

  int64_t Steps() const { return steps_; }

  POINT At(int64_t step) const { return {Along(from_.x, dx_, step), Along(from_.y, dy_, step)}; }

  // The first and the last step that may lie in `area`.
  std::pair<int64_t, int64_t> StepsWithin(const RECT& area) const {
    return std::abs(dx_) == steps_ ? StepsBetween(from_.x, dx_, area.left, area.right)
                                   : StepsBetween(from_.y, dy_, area.top, area.bottom);
  }

 private:
  LONG Along(LONG start, int64_t delta, int64_t step) const {
    if (step == 0) return start;
    // Two distances of up to 32 bits: their product needs all 64.
    const auto moved = static_cast<int64_t>(static_cast<uint64_t>(std::abs(delta)) * step / steps_);
    return static_cast<LONG>(delta < 0 ? start - moved : start + moved);
  }

  static std::pair<int64_t, int64_t> StepsBetween(LONG start, int64_t delta, int64_t low, int64_t high) {
    return delta < 0 ? std::pair{start - high, start - low} : std::pair{low - start, high - start};
  }

  POINT from_;
  int64_t dx_;
  int64_t dy_;
  int64_t steps_;
};

}  // namespace

AnnDashLine::AnnDashLine(HDC dc, const LOGPEN& pen, POINT start) : dc_{dc}, position_{start} {
  const int64_t width = std::max<LONG>(pen.lopnWidth.x, 1);
  for (const char mark : MarksOf(pen.lopnStyle)) {
    const int64_t dash = mark == '-' ? 2 * width : 1;
    const int64_t gap = 2 * width;
    entries_[entryCount_++] = dash;
    entries_[entryCount_++] = gap;
    period_ += dash + gap;
  }
  StartEntry(0);

  visible_ = Inflate(VisibleArea(dc), width + 1);
  reach_ = FarReach(dc);
}

void AnnDashLine::StartEntry(size_t entry) {
  entry_ = entry;
  pixelsLeft_ = entries_[entry];
}

void AnnDashLine::LineTo(POINT to) {
  const PixelLine line{std::exchange(position_, to), to};
  const int64_t steps = line.Steps();
  const auto [firstVisible, lastVisible] = line.StepsWithin(visible_);
  int64_t step = 0;
  while (steps - step >= pixelsLeft_) {
    if (InDash()) Stroke(line.At(step), line.At(step + pixelsLeft_));
    step += pixelsLeft_;
    NextEntry();
    // Passing over whole periods keeps the phase.
    const int64_t hiddenUntil = step > lastVisible ? steps : std::min(firstVisible, steps);
    if (hiddenUntil > step) step += (hiddenUntil - step) / period_ * period_;
    if (step == steps) return;
  }
  if (InDash()) Stroke(line.At(step), to);
  pixelsLeft_ -= steps - step;
}

void AnnDashLine::BezierTo(std::span<const POINT, 3> points) {
  const Cubic cubic{ToPointD(position_), ToPointD(points[0]), ToPointD(points[1]), ToPointD(points[2])};
  position_ = points[2];
  if (ControlPolygonLength(cubic) <= kLongestWalk) return WalkCurve(cubic);
  WalkLongCurve(cubic);
  StartEntry(0);
}

// Each piece starts the pattern afresh: its phase must not depend on which of the others were followed.
void AnnDashLine::WalkLongCurve(const Cubic& cubic) {
  if (!IsVisible(RoundHalfUp(cubic))) return;
  if (ControlPolygonLength(cubic) <= std::max(kLongestWalk, static_cast<double>(period_))) {
    StartEntry(0);
    return WalkCurve(cubic);
  }
  const auto [first, second] = AnnSplitBezierAt(cubic, 0.5);
  WalkLongCurve(first);
  WalkLongCurve(second);
}

void AnnDashLine::WalkCurve(Cubic cubic) {
  for (double t = 0; t < 1;) {
    t = Advance(cubic);
    const auto [passed, rest] = AnnSplitBezierAt(cubic, t);
    if (InDash()) Stroke(passed);
    if (pixelsLeft_ == 0) NextEntry();
    cubic = rest;
  }
}

// Uses up as much of the current entry as the curve is long, and answers the parameter reached.
double AnnDashLine::Advance(const Cubic& cubic) {
  const double correction = pixelsLeft_ <= kShortEntry ? RoundingLoss(cubic) : 0;
  const ArcProgress progress = AnnBezierArcLength(cubic, static_cast<double>(pixelsLeft_) + correction);
  const auto used = static_cast<int64_t>(progress.Length - correction + 0.5);
  pixelsLeft_ = progress.Reached ? 0 : std::max<int64_t>(pixelsLeft_ - used, 0);
  return progress.T;
}

bool AnnDashLine::IsVisible(std::span<const POINT> hull) const {
  return Intersects(WithFarEdges(BoundsOf(hull)), visible_);
}

void AnnDashLine::Stroke(POINT from, POINT to) const {
  const std::array ends{from, to};
  if (IsVisible(ends)) FarPolyline(dc_, ends, reach_);
}

void AnnDashLine::Stroke(const Cubic& cubic) const {
  const std::array points = RoundHalfUp(cubic);
  if (IsVisible(points)) FarPolyBezier(dc_, points, reach_);
}

}  // namespace zkann
