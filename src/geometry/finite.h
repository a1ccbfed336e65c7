// Whether numbers can be kept: files hold only finite ones, and drawing and hit tests lose an object that has
// any other.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>
#include <type_traits>

#include "model/object.h"

namespace zkann {

inline bool IsFinite(double value) { return std::isfinite(value); }
inline bool IsFinite(const AnnPointD& point) { return IsFinite(point.x) && IsFinite(point.y); }
inline bool IsFinite(const AnnRectD& rect) {
  return IsFinite(rect.left) && IsFinite(rect.top) && IsFinite(rect.right) && IsFinite(rect.bottom);
}
inline bool IsFinite(const AnnMatrix& matrix) {
  return IsFinite(matrix.m11) && IsFinite(matrix.m12) && IsFinite(matrix.m21) && IsFinite(matrix.m22) &&
         IsFinite(matrix.dx) && IsFinite(matrix.dy);
}
inline bool IsFinite(const AnnUserHandle& handle) { return IsFinite(handle.ObjectPoint); }

template <std::ranges::range Range>
requires(!std::is_convertible_v<Range, double>) bool IsFinite(const Range& values) {
  return std::ranges::all_of(values, [](const auto& value) { return IsFinite(value); });
}

template <typename T>
bool IsFinite(const std::optional<T>& value) {
  return !value || IsFinite(*value);
}

// All that a file stores of where the object lies: its points, box, arrow and handles.
bool HasFiniteGeometry(const AnnObjectRecord& object);

// Keeps the stored geometry while a change is tried, so that a change whose result overflows can be taken
// back before anything derives from it.
class KeptGeometry : Pinned {
 public:
  explicit KeptGeometry(const AnnObjectRecord& object);

  // False, with the kept geometry put back, when the object's geometry is no longer finite.
  bool Confirm(AnnObjectRecord& object);
  // Once only. It allocates nothing, so that it can undo a change that ran out of memory.
  void Restore(AnnObjectRecord& object);

 private:
  ThreePointRect rect_;
  SharedVector<AnnPointD> points_;
  std::array<AnnPointD, 2> arrow_;
  std::optional<ThreePointRect> savedRect_;
  SharedVector<AnnUserHandle> userHandles_;
  KeptRotateHandles rotateHandles_;
};

}  // namespace zkann
