// Whether a window point lies on a ruler, cross-product, protractor or polyruler.
#include "draw/measure_hit_test.h"

#include <algorithm>

#include "geometry/line_hits.h"
#include "geometry/matrix.h"
#include "geometry/measure_figure.h"

namespace zkann {
namespace {

bool HitsArm(const ArmFigure& arm, int lineWidth, POINT point) {
  // Phrased as a miss so that one predicate serves both all_of and ForEachNear, which goes on to
  // the next tick while it gets true.
  const auto misses = [&](const Stroke& stroke) {
    return !AnnHitSegment(stroke[0], stroke[1], lineWidth, point);
  };
  if (!misses(arm.Line) || (arm.Gauges && !std::ranges::all_of(*arm.Gauges, misses))) return true;
  // Wider than the tolerance of a segment, also beyond the end of a slanted one.
  constexpr int kLeastReach = 5;
  // The square around the point only picks the ticks worth testing; misses still decides. A line
  // width of 2 makes it reach 7 to each side, summed in 64 bits so that a huge width cannot
  // overflow.
  return !arm.Ticks.ForEachNear(Inflate(RectAt(point, {}), int64_t{lineWidth} + kLeastReach), misses);
}

// Tests a ring first, then the angle. With a radius of 100 and a width of 1, the least width
// applies and distances above 97 up to 103 hit; a width of 10 gives 95 to 105.
bool AnnHitTestProtractorArc(const ProtractorArc& arc, double lineWidth, POINT point) {
  constexpr double kLeastWidth = 6;
  const double half = std::max(lineWidth, kLeastWidth) / 2;
  const double distance = VecLength(ToPointD(point) - arc.Center);
  return distance > arc.Radius - half && distance <= arc.Radius + half &&
         arc.Covers(AnnAngleOf(arc.Center, ToPointD(point)));
}

}  // namespace

bool AnnHitTestMeasuringObject(const AnnObjectRecord& object, POINT point) {
  const AnnMatrix& toClient = object.Derived().ObjectToClient;
  const MeasureFigure figure{object, toClient};
  const int lineWidth = DeviceLineWidth(object, toClient);
  for (size_t i = 0, count = figure.ArmCount(); i < count; ++i) {
    if (HitsArm(figure.Arm(i), lineWidth, point)) return true;
  }
  // Uses the rectangles stored with the object's measure, so no font or text extent is needed
  // here.
  const auto onLabel = [&](MeasureLabel label) {
    return Contains(LabelRectOf(object.Measure(), label), point);
  };
  if (std::ranges::any_of(kMeasureLabels, onLabel)) return true;
  const std::optional<ProtractorArc> arc = figure.Arc();
  return arc && AnnHitTestProtractorArc(*arc, AnnScaleLineWidth(object, object.LineWidth, toClient), point);
}

bool HitsCrossProductArm(const AnnObjectRecord& crossProduct, size_t arm, POINT point) {
  const AnnMatrix& toClient = crossProduct.Derived().ObjectToClient;
  const MeasureFigure figure{crossProduct, toClient};
  // Also guards the index into kMeasureLabels below, where the label at an index belongs to the
  // arm of that index.
  if (arm >= figure.ArmCount()) return false;
  return HitsArm(figure.Arm(arm), DeviceLineWidth(crossProduct, toClient), point) ||
         Contains(LabelRectOf(crossProduct.Measure(), kMeasureLabels[arm]), point);
}

}  // namespace zkann
