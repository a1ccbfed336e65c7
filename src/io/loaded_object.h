// What every format's reader does with an object: store values within their ranges, and settle its geometry.
#pragma once

#include <concepts>
#include <span>

#include "core/properties.h"

namespace zkann {

// A face holds its terminator too.
inline constexpr size_t kMaxStoredFaceLength = ANN_FACE_SIZE - 1;

// Whatever the object's type is. A value that the setter would refuse leaves the field as it is, and one that
// the object reads already is not stored, so that a file's defaults make no part of the record.
template <typename T>
void LoadValue(AnnObjectRecord& object, const Property<T>& property, std::type_identity_t<T> value) {
  if constexpr (std::equality_comparable<T>) {
    if (StoresNothingNew(property.Of(object), value)) return;
  }
  if (property.Accepts(value)) property.Field.Write(object) = std::move(value);
}

// As many own handles as a file may describe for the object.
size_t AnnDefaultHandleCount(const AnnObjectRecord& object);

// Takes any number of points for any type, and derives the box or the arrow that they stand for.
void LoadPoints(AnnObjectRecord& object, std::span<const AnnPointD> points);

// Sets upright the box of a type that cannot turn, and keeps the turned one as its SavedRect.
void AnnNormalizeRotatedBounds(AnnObjectRecord& object);

}  // namespace zkann
