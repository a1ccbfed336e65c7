// The arithmetic of cubic Bezier curves that dashing them needs.
#include "draw/bezier.h"

#include <cmath>

#include "geometry/points.h"

namespace zkann {
namespace {

// The share of a diameter by which a quarter circle's control points stand off its ends.
constexpr double kArcControlShare = 0.2761423749154;
// In pixels, both for how far a piece may bend and for how near the target is near enough.
constexpr double kTolerance = 0.5;

AnnPointD Between(AnnPointD a, AnnPointD b, double t) { return a * (1 - t) + b * t; }

// `share` is how much of the whole curve's parameter range the piece covers.
void Follow(const Cubic& piece, double share, double target, ArcProgress& progress) {
  const double length = ControlPolygonLength(piece);
  const bool flat = length - VecLength(piece[3] - piece[0]) <= kTolerance;
  // A piece that is bent or would overshoot is halved instead of counted. On a straight, evenly
  // spaced curve of 100 pixels with a target of 30, pieces of 25, 3.125 and 1.5625 are taken;
  // their sum of 29.6875 is within the tolerance, and T is 0.296875.
  if (flat && progress.Length + length <= target + kTolerance) {
    progress.Length += length;
    progress.T += share;
    progress.Reached = progress.Length >= target - kTolerance;
    return;
  }
  const auto [first, second] = AnnSplitBezierAt(piece, 0.5);
  Follow(first, share / 2, target, progress);
  if (!progress.Reached) Follow(second, share / 2, target, progress);
}

}  // namespace

// For a rectangle from (0, 0) to (101, 51) the last pixels are 100 and 50, the middle is (50, 25)
// and the control offsets are 27 and 13. The first arc is then (0, 25), (0, 12), (23, 0), (50, 0).
std::array<POINT, 13> AnnEllipseToBezier(const RECT& rect) {
  const auto at = [](double x, double y) { return AnnRound({x, y}); };
  const double left = rect.left;
  const double top = rect.top;
  const double right = rect.right - 1.0;
  const double bottom = rect.bottom - 1.0;
  const double kx = std::trunc((right - left) * kArcControlShare);
  const double ky = std::trunc((bottom - top) * kArcControlShare);
  const double x = std::trunc((left + right) / 2);
  const double y = std::trunc((top + bottom) / 2);
  // clang-format off
  return {at(left, y),
          at(left, y - ky),   at(x - kx, top),    at(x, top),
          at(x + kx, top),    at(right, y - ky),  at(right, y),
          at(right, y + ky),  at(x + kx, bottom), at(x, bottom),
          at(x - kx, bottom), at(left, y + ky),   at(left, y)};
  // clang-format on
}

// Repeated interpolation between neighbouring points. Both parts hold the same cut point, so they
// join without a gap.
std::pair<Cubic, Cubic> AnnSplitBezierAt(const Cubic& cubic, double t) {
  const AnnPointD start = Between(cubic[0], cubic[1], t);
  const AnnPointD middle = Between(cubic[1], cubic[2], t);
  const AnnPointD end = Between(cubic[2], cubic[3], t);
  const AnnPointD before = Between(start, middle, t);
  const AnnPointD after = Between(middle, end, t);
  const AnnPointD cut = Between(before, after, t);
  return {{cubic[0], start, before, cut}, {cut, after, end, cubic[3]}};
}

double ControlPolygonLength(const Cubic& cubic) {
  return VecLength(cubic[1] - cubic[0]) + VecLength(cubic[2] - cubic[1]) + VecLength(cubic[3] - cubic[2]);
}

// The shares are halves of halves and add up without rounding at ordinary depths, so a curve that
// is too short ends with T at exactly 1. AnnDashLine::WalkCurve relies on that to stop.
ArcProgress AnnBezierArcLength(const Cubic& cubic, double target) {
  ArcProgress progress;
  Follow(cubic, 1, target, progress);
  return progress;
}

}  // namespace zkann
