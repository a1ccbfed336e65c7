// The five points of a cross-product, whose second arm crosses the first at a right angle.
#include "geometry/cross_product.h"

#include "geometry/points.h"

namespace zkann {

// Keeps the two arms of a cross-product square, judging by the dot product of their directions.
// RepairCrossingPoint finds the crossing and hands over to AnnCrossProductGeometry, which returns
// new points, while AnnUpdateCrossProduct changes the caller's last point in place. Five points
// must exist, as no count is checked.
CrossProductPoints AnnCrossProductGeometry(const AnnMatrix& matrix, std::span<const AnnPointD> points) {
  constexpr double kSkewed = 0.01;
  const auto [a, b, crossing, c, d] =
      Transform(matrix, CrossProductPoints{points[0], points[1], points[2], points[3], points[4]});
  if (std::abs(VecDot(a - b, c - d)) < kSkewed) return {a, b, crossing, c, d};
  return {a, b, crossing, crossing + AnnPerpendicularOffset(a, b, -VecLength(crossing - c)),
          crossing + AnnPerpendicularOffset(a, b, VecLength(crossing - d))};
}

CrossProductPoints RepairCrossingPoint(std::span<const AnnPointD> points) {
  // A first arm whose ends coincide gives no line to meet, so the second arm serves as the line
  // instead.
  const AnnPointD crossing = IsNear(points[0], points[1])
                                 ? AnnSegmentIntersect(points[3], points[4], points[1])
                                 : AnnSegmentIntersect(points[0], points[1], points[3]);
  return AnnCrossProductGeometry(kIdentityMatrix,
                                 CrossProductPoints{points[0], points[1], crossing, points[3], points[4]});
}

void AnnUpdateCrossProduct(std::span<AnnPointD> points) {
  constexpr double kTolerance = 0.001;
  const AnnPointD first = points[0] - points[1];
  const AnnPointD second = points[3] - points[4];
  if (std::abs(VecDot(first, second)) < kTolerance) return;
  if (std::abs(first.y) > kTolerance) {
    // Solves the dot product for zero with x kept. For first (2, 4), points[3] at (10, 10) and
    // points[4].x at 6, y becomes 12.
    points[4].y = points[3].y + first.x * second.x / first.y;
  } else {
    // A nearly level first arm would make that division blow up.
    points[4] = AnnPerpendicularThrough(points[0], points[1], points[3]);
  }
}

}  // namespace zkann
