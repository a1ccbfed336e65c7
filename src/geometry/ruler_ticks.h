// The tick marks along one measured line.
#pragma once

#include <array>
#include <cstdint>

#include "geometry/measurement.h"
#include "geometry/pixels.h"
#include "platform/kernel/function_ref.h"

namespace zkann {

// A straight line between two pixels.
using Stroke = std::array<POINT, 2>;

inline RECT StrokeBounds(const Stroke& stroke) { return WithFarEdges(BoundsOf(stroke)); }

// Centred on a point and square to the arm; all in device coordinates.
Stroke StrokeAcross(const ArmEnds& arm, AnnPointD at, double length);

// A line may have millions of ticks, so nothing here visits them all. There are none when the object does not
// show them, or when they would lie less than a pixel apart.
class RulerTicks {
 public:
  struct Scheme;

  // They count from the arm's first end. The window's zoom chooses their spacing, so a print has the same.
  RulerTicks(const AnnObjectRecord& object, const ArmEnds& arm, const Distance& length,
             const AnnMatrix& toDevice);

  RECT Bounds() const;

  // Those that may reach into the area, until `visit` answers false; then the answer is false too.
  bool ForEachNear(const RECT& area, FunctionRef<bool(const Stroke&)> visit) const;

 private:
  Stroke Tick(int64_t index) const;

  ArmEnds arm_{};  // In device coordinates.
  const Scheme* scheme_ = nullptr;
  double intervals_ = 0;
  double longest_ = 0;
  int64_t first_ = 0;
  int64_t last_ = -1;
};

}  // namespace zkann
