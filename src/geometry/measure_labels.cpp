// Where the labels of a measuring object go, in device coordinates.
#include "geometry/measure_labels.h"

#include "geometry/pixels.h"
#include "geometry/vectors.h"

namespace zkann {
namespace {

constexpr int kLeastGap = 3;
constexpr double kGapPerLineWidth = 0.7;

enum Quadrant { kUpRight, kUpLeft, kDownLeft, kDownRight };

// Level counts as down, and upright as right.
Quadrant QuadrantOf(AnnPointD direction) {
  if (direction.y < 0) return direction.x < 0 ? kUpLeft : kUpRight;
  return direction.x < 0 ? kDownLeft : kDownRight;
}

RECT Beside(POINT anchor, Quadrant side, SIZE size, int64_t gapX, int64_t gapY) {
  const bool left = side == kUpLeft || side == kDownLeft;
  const bool up = side == kUpRight || side == kUpLeft;
  return Offset(RectAt(anchor, size), left ? -size.cx - gapX : gapX, up ? -size.cy - gapY : gapY);
}

Quadrant AngleLabelSide(const ProtractorPoints& points) {
  // By the quadrants of the two arms.
  constexpr Quadrant kSides[4][4] = {{kDownLeft, kDownRight, kUpLeft, kUpLeft},
                                     {kDownRight, kDownRight, kUpRight, kDownLeft},
                                     {kUpLeft, kUpRight, kUpRight, kUpRight},
                                     {kUpLeft, kDownLeft, kUpRight, kUpLeft}};
  constexpr Quadrant kOpposite[4] = {kDownLeft, kDownRight, kUpRight, kUpLeft};
  const auto& [firstEnd, vertex, secondEnd] = points;
  const Quadrant first = QuadrantOf(firstEnd - vertex);
  const Quadrant second = QuadrantOf(secondEnd - vertex);
  // Arms in opposite quadrants may enclose either of the other two.
  const bool enclosesSide = second == kOpposite[first] &&
                            std::abs(AnnAngleOf(vertex, firstEnd) - AnnAngleOf(vertex, secondEnd)) > kPi;
  return enclosesSide ? kOpposite[kSides[first][second]] : kSides[first][second];
}

}  // namespace

RECT PlaceLengthLabel(const Stroke& line, SIZE size, int lineWidth) {
  const auto& [start, end] = line;
  const int gap = std::max(kLeastGap, Truncate(kGapPerLineWidth * lineWidth));
  return Beside(end, QuadrantOf(ToPointD(end) - ToPointD(start)), size, gap,
                start.y == end.y ? -size.cy / 2 : gap);
}

RECT PlaceAngleLabel(const ProtractorPoints& points, SIZE size, int lineWidth, int clearance) {
  const POINT vertex{Truncate(points[kProtractorVertex].x), Truncate(points[kProtractorVertex].y)};
  const Quadrant side = AngleLabelSide(points);
  const int64_t gap = std::max(kLeastGap, lineWidth / 2);
  return side == kUpRight ? Beside(vertex, side, size, gap, gap + clearance)
                          : Beside(vertex, side, size, gap + clearance, gap);
}

RECT MoveLabelClear(const RECT& label, const RECT& other, LONG top) {
  if (!Intersects(label, other) || (label.left != other.left && label.top != other.top)) return label;
  const RECT above = Offset(label, 0, int64_t{other.top} - label.bottom);
  return above.top >= top ? above : Offset(label, 0, int64_t{other.bottom} - label.top);
}

}  // namespace zkann
