// From doubles to pixels, and arithmetic on pixel rectangles that cannot overflow.
//
// Coordinates come from files and hosts unchecked, so every conversion saturates, and not-a-number gives 0.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

#include "zkann/types.h"

namespace zkann {

// Towards zero.
constexpr int Truncate(double value) {
  if (value >= INT_MAX) return INT_MAX;
  if (value > INT_MIN) return static_cast<int>(value);
  return value < 0 ? INT_MIN : 0;
}

// Halves go away from zero.
constexpr int AnnRound(double value) { return Truncate(value >= 0 ? value + 0.5 : value - 0.5); }
constexpr POINT AnnRound(AnnPointD point) { return {AnnRound(point.x), AnnRound(point.y)}; }

constexpr int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

constexpr AnnPointD ToPointD(POINT point) {
  return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

constexpr AnnRectD ToRectD(const RECT& rect) {
  return {static_cast<double>(rect.left), static_cast<double>(rect.top), static_cast<double>(rect.right),
          static_cast<double>(rect.bottom)};
}

constexpr int64_t Width(const RECT& rect) { return int64_t{rect.right} - rect.left; }
constexpr int64_t Height(const RECT& rect) { return int64_t{rect.bottom} - rect.top; }
constexpr bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

// The right and bottom edges are outside.
constexpr bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Every pixel of `inner` lies in `outer`.
constexpr bool Holds(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

constexpr RECT Offset(const RECT& rect, int64_t dx, int64_t dy) {
  return {Saturate(rect.left + dx), Saturate(rect.top + dy), Saturate(rect.right + dx),
          Saturate(rect.bottom + dy)};
}

constexpr RECT Inflate(const RECT& rect, int64_t by) {
  return {Saturate(rect.left - by), Saturate(rect.top - by), Saturate(rect.right + by),
          Saturate(rect.bottom + by)};
}

constexpr RECT RectAt(POINT topLeft, SIZE size) {
  return Offset({0, 0, size.cx, size.cy}, topLeft.x, topLeft.y);
}

// Takes in the right and bottom edges.
constexpr RECT WithFarEdges(const RECT& rect) {
  return {rect.left, rect.top, Saturate(int64_t{rect.right} + 1), Saturate(int64_t{rect.bottom} + 1)};
}

constexpr RECT WithoutFarEdges(const RECT& rect) {
  return {rect.left, rect.top, Saturate(int64_t{rect.right} - 1), Saturate(int64_t{rect.bottom} - 1)};
}

// Like UnionRect and IntersectRect: an empty rectangle adds nothing, and an empty result is all zero.
constexpr RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return IsEmpty(b) ? RECT{} : b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

constexpr RECT Intersection(const RECT& a, const RECT& b) {
  const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  return IsEmpty(common) ? RECT{} : common;
}

constexpr bool Intersects(const RECT& a, const RECT& b) { return !IsEmpty(Intersection(a, b)); }

// The least and the greatest coordinates; all zero for no points.
RECT BoundsOf(std::span<const POINT> points);

// Moves the rectangle into the bounds, its left and top edges first, and cuts off what still does not fit.
RECT AnnKeepRectInside(const RECT& rect, const RECT& bounds);

}  // namespace zkann
