// Strokes lines and curves in dashes of its own making, because GDI dashes only pens of one pixel.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "draw/bezier.h"

namespace zkann {

// The pattern runs on from one line or curve to the next. Which pixels are drawn never depends on the clip,
// so that a partial repaint fits the picture around it.
class AnnDashLine {
 public:
  // `pen` is the selected pen, in one of the four dashed styles.
  AnnDashLine(HDC dc, const LOGPEN& pen, POINT start);

  void LineTo(POINT to);
  void BezierTo(std::span<const POINT, 3> points);

 private:
  static constexpr size_t kLongestPattern = 6;

  bool InDash() const { return entry_ % 2 == 0; }
  void StartEntry(size_t entry);
  void NextEntry() { StartEntry((entry_ + 1) % entryCount_); }

  void WalkLongCurve(const Cubic& cubic);
  void WalkCurve(Cubic cubic);
  double Advance(const Cubic& cubic);

  bool IsVisible(std::span<const POINT> hull) const;
  void Stroke(POINT from, POINT to) const;
  void Stroke(const Cubic& cubic) const;

  HDC dc_;
  RECT visible_{};                                  // With a margin for the pen.
  RECT reach_{};                                    // Of FarReach, the same for every dash.
  std::array<int64_t, kLongestPattern> entries_{};  // In pixels: dash, gap, dash, gap ...
  size_t entryCount_ = 0;
  int64_t period_ = 0;
  size_t entry_ = 0;
  int64_t pixelsLeft_ = 0;
  POINT position_;
};

}  // namespace zkann
