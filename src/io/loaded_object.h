// What every format's reader does with an object: store values within their ranges, and settle its geometry.
#pragma once

#include <vector>

#include "core/properties.h"

namespace zkann {

// Fields that the host sets several at a time, with the ranges that their setters allow.
inline constexpr Property kLoadedUnit{kField<&AnnObjectRecord::Unit>,
                                      kRulerOptionTypes,
                                      kNoMenuItem,
                                      kNoEvent,
                                      {.Accepts = IsAtMost<ANNUNIT_SMART_ENGLISH>}};
inline constexpr Property kLoadedPrecision{kField<&AnnObjectRecord::Precision>,
                                           kRulerOptionTypes,
                                           kNoMenuItem,
                                           kNoEvent,
                                           {.Accepts = IsAtMost<ANN_MAX_PRECISION>}};
inline constexpr Property kLoadedAngleUnit{kField<&AnnObjectRecord::AngleUnit>,
                                           kProtractorOptionTypes,
                                           kNoMenuItem,
                                           kNoEvent,
                                           {.Accepts = IsAtMost<ANN_ANGLE_RADIANS>}};
inline constexpr Property kLoadedAnglePrecision{kField<&AnnObjectRecord::AnglePrecision>,
                                                kProtractorOptionTypes,
                                                kNoMenuItem,
                                                kNoEvent,
                                                {.Accepts = IsAtMost<ANN_MAX_PRECISION>}};
inline constexpr Property kLoadedHyperlinkType{kField<&RareValues::HyperlinkType>,
                                               kAllTypes,
                                               kNoMenuItem,
                                               kNoEvent,
                                               {.Accepts = IsAtMost<ANN_LINK_WEBPAGE>}};

// A face holds its terminator too.
inline constexpr size_t kMaxStoredFaceLength = ANN_FACE_SIZE - 1;

// Whatever the object's type is. A value that the setter would refuse leaves the field as it is.
template <typename T>
void LoadValue(AnnObjectRecord& object, const Property<T>& property, std::type_identity_t<T> value) {
  if (property.Accepts(value)) property.Field.Write(object) = std::move(value);
}

// As many own handles as a file may describe for the object.
size_t AnnDefaultHandleCount(const AnnObjectRecord& object);

// Takes any number of points for any type, and derives the box or the arrow that they stand for.
void LoadPoints(AnnObjectRecord& object, std::vector<AnnPointD> points);

// Sets upright the box of a type that cannot turn, and keeps the turned one as its SavedRect.
void AnnNormalizeRotatedBounds(AnnObjectRecord& object);

}  // namespace zkann
