// Lists of points and three-point rectangles under a matrix, and their bounds.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/pixels.h"

namespace zkann {

// Top-left, bottom-left, bottom-right, top-right: the order of corners and handles everywhere.
inline constexpr size_t kCornerCount = 4;
using Corners = std::array<AnnPointD, kCornerCount>;

// The corners, then the middles of the left, bottom, right and top edges.
using RectHandles = std::array<AnnPointD, 8>;

constexpr POINT ToDevice(const AnnMatrix& toDevice, AnnPointD point) {
  return AnnRound(Transform(toDevice, point));
}

void AnnTransformPoints(const AnnMatrix& matrix, std::span<AnnPointD> points);

template <size_t kCount>
std::array<AnnPointD, kCount> Transform(const AnnMatrix& matrix, std::array<AnnPointD, kCount> points) {
  AnnTransformPoints(matrix, points);
  return points;
}

template <size_t kCount>
std::array<POINT, kCount> ToDevice(const AnnMatrix& toDevice, const std::array<AnnPointD, kCount>& points) {
  std::array<POINT, kCount> pixels;
  for (size_t i = 0; i < kCount; ++i) pixels[i] = ToDevice(toDevice, points[i]);
  return pixels;
}

std::vector<POINT> AnnPointsToDevice(const AnnMatrix& toDevice, std::span<const AnnPointD> points);

// With a gap, the nodes are the first point, every (gap + 1)th, and the last.
size_t NodeCount(size_t pointCount, uint32_t gap);
size_t PointOfNode(size_t node, size_t pointCount, uint32_t gap);

// All zero for no points.
AnnRectD AnnTransformedBounds(const AnnMatrix& matrix, std::span<const AnnPointD> points);
// Rounded outwards; all zero for fewer than two points.
RECT AnnTransformedIntBounds(const AnnMatrix& matrix, std::span<const AnnPointD> points);

// A rectangle without area counts too.
AnnRectD AnnUnionRectD(const AnnRectD& a, const AnnRectD& b);

constexpr AnnRectD AnnInflateRectD(const AnnRectD& rect, double dx, double dy) {
  return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

constexpr AnnPointD CenterOf(const AnnRectD& rect) {
  return AnnMidPoint({rect.left, rect.top}, {rect.right, rect.bottom});
}

constexpr ThreePointRect AnnRectToParallelogram(const AnnRectD& rect) {
  return {{{rect.left, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}}};
}

// The upright rectangle between two opposite corners, in any order.
ThreePointRect AnnBoundsFromPoints(AnnPointD a, AnnPointD b);

Corners AnnRectToCorners(const AnnMatrix& matrix, const ThreePointRect& rect);
RectHandles RectHandlePoints(const AnnMatrix& matrix, const ThreePointRect& rect);
// How many of them a rectangle shows, by ANN_OPTION_EIGHT_HANDLES.
size_t RectHandleCount();

AnnRectD AnnGetRectBounds(const AnnMatrix& matrix, const ThreePointRect& rect);
RECT AnnGetRectDeviceBounds(const AnnMatrix& toDevice, const ThreePointRect& rect);

// With its right and bottom edges, for GDI's Rectangle and Ellipse; nothing unless its edges follow the axes.
std::optional<RECT> AnnRectToDeviceRect(const AnnMatrix& toDevice, const ThreePointRect& rect);

}  // namespace zkann
