// Lists of points and three-point rectangles under a matrix, and their bounds.
#include "geometry/points.h"

#include "model/object.h"

namespace zkann {

void AnnTransformPoints(const AnnMatrix& matrix, std::span<AnnPointD> points) {
  if (matrix == kIdentityMatrix) return;
  for (AnnPointD& point : points) point = Transform(matrix, point);
}

std::vector<POINT> AnnPointsToDevice(const AnnMatrix& toDevice, std::span<const AnnPointD> points) {
  std::vector<POINT> pixels(points.size());
  std::ranges::transform(points, pixels.begin(), [&](AnnPointD point) { return ToDevice(toDevice, point); });
  return pixels;
}

// Between the first and the last point, every full step of gap + 1 adds a node. Ten points with a
// gap of 2 give 8 / 3 + 2 = 4 nodes: points 0, 3, 6 and 9. The step is 64 bits wide, because the
// greatest gap plus 1 would wrap to 0 and be divided by.
size_t NodeCount(size_t pointCount, uint32_t gap) {
  if (pointCount < 2) return pointCount;
  return static_cast<size_t>((pointCount - 2) / (uint64_t{gap} + 1)) + 2;
}

// The last step may be shorter than the others: with nine points and a gap of 2, node 3 would be
// point 9 and is held at 8. There must be at least one point, or pointCount - 1 wraps.
size_t PointOfNode(size_t node, size_t pointCount, uint32_t gap) {
  return static_cast<size_t>(std::min<uint64_t>(node * (uint64_t{gap} + 1), pointCount - 1));
}

AnnRectD AnnTransformedBounds(const AnnMatrix& matrix, std::span<const AnnPointD> points) {
  if (points.empty()) return {};
  const bool moves = matrix != kIdentityMatrix;
  const auto boundsOf = [&](AnnPointD point) {
    const auto [x, y] = moves ? Transform(matrix, point) : point;
    return AnnRectD{x, y, x, y};
  };
  // Starts from the first point and not from zeros, which would draw the origin into the bounds.
  AnnRectD bounds = boundsOf(points[0]);
  for (const AnnPointD& point : points.subspan(1)) bounds = AnnUnionRectD(bounds, boundsOf(point));
  return bounds;
}

RECT AnnTransformedIntBounds(const AnnMatrix& matrix, std::span<const AnnPointD> points) {
  if (points.size() < 2) return {};
  const AnnRectD bounds = AnnTransformedBounds(matrix, points);
  // Floor and ceil come before Truncate, which alone would round negative edges inwards: -0.5 to
  // 10.2 becomes -1 to 11.
  return {Truncate(std::floor(bounds.left)), Truncate(std::floor(bounds.top)),
          Truncate(std::ceil(bounds.right)), Truncate(std::ceil(bounds.bottom))};
}

AnnRectD AnnUnionRectD(const AnnRectD& a, const AnnRectD& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

ThreePointRect AnnBoundsFromPoints(AnnPointD a, AnnPointD b) {
  return AnnRectToParallelogram(AnnTransformedBounds(kIdentityMatrix, std::array{a, b}));
}

Corners AnnRectToCorners(const AnnMatrix& matrix, const ThreePointRect& rect) {
  // The difference first: it is exactly 0 along an upright edge, so the fourth corner gains no rounding
  // error.
  const AnnPointD topRight{rect[2].x + (rect[0].x - rect[1].x), rect[0].y + (rect[2].y - rect[1].y)};
  return Transform(matrix, Corners{rect[0], rect[1], rect[2], topRight});
}

RectHandles RectHandlePoints(const AnnMatrix& matrix, const ThreePointRect& rect) {
  // The middles can be taken after the transformation, since an affine matrix maps the middle of
  // an edge to the middle of the mapped edge.
  const auto [a, b, c, d] = AnnRectToCorners(matrix, rect);
  return {a, b, c, d, AnnMidPoint(a, b), AnnMidPoint(b, c), AnnMidPoint(c, d), AnnMidPoint(d, a)};
}

size_t RectHandleCount() {
  return HasOption(ANN_OPTION_EIGHT_HANDLES) ? std::tuple_size_v<RectHandles> : std::tuple_size_v<Corners>;
}

AnnRectD AnnGetRectBounds(const AnnMatrix& matrix, const ThreePointRect& rect) {
  return AnnTransformedBounds(matrix, AnnRectToCorners(kIdentityMatrix, rect));
}

RECT AnnGetRectDeviceBounds(const AnnMatrix& toDevice, const ThreePointRect& rect) {
  return AnnTransformedIntBounds(toDevice, AnnRectToCorners(kIdentityMatrix, rect));
}

std::optional<RECT> AnnRectToDeviceRect(const AnnMatrix& toDevice, const ThreePointRect& rect) {
  const Corners corners = AnnRectToCorners(toDevice, rect);
  const auto [a, b, c, d] = corners;
  // Either the left and right edges are still vertical, or a quarter turn has made them
  // horizontal. Both cases allow for rounding through IsNear, and mirrored rectangles pass too, as
  // only the alignment of neighbouring corners counts.
  const bool upright = IsNear(b.x, a.x) && IsNear(d.x, c.x) && IsNear(c.y, b.y) && IsNear(a.y, d.y);
  const bool onItsSide = IsNear(b.y, a.y) && IsNear(d.y, c.y) && IsNear(c.x, b.x) && IsNear(a.x, d.x);
  if (!upright && !onItsSide) return std::nullopt;

  // Added before truncation, this puts the far edges at least one pixel further out: 20.0 becomes
  // 21, and 20.5 becomes 22.
  constexpr double kFarEdge = 1.9;
  const AnnRectD bounds = AnnTransformedBounds(kIdentityMatrix, corners);
  return RECT{Truncate(bounds.left), Truncate(bounds.top), Truncate(bounds.right + kFarEdge),
              Truncate(bounds.bottom + kFarEdge)};
}

}  // namespace zkann
