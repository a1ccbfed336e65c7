// Lengths in the twelve units: converting from pixels, choosing the unit to show, and writing labels.
//
// A plain double is a length in the unit's base: the unit itself, but micrometres for smart metric and inches
// for smart English. Add lengths in that form, where no conversion has rounded them yet.
#pragma once

#include <optional>
#include <string>

#include "model/object.h"

namespace zkann {

// Dots per inch.
struct Resolution {
  double X = 0;
  double Y = 0;
};

// The length of an offset in image pixels. Not a number for an unknown unit.
double AnnPixelsToLength(AnnPointD offset, Resolution dpi, uint32_t unit);

// For a smart unit, in the largest display unit of which the length holds at least one.
Distance AnnLengthToDistance(double length, uint32_t unit);

// Only for inches to metres, the units in which a ruler can be calibrated.
std::optional<double> AnnUnitToInches(double length, uint32_t unit);

// With the object's unit, precision and abbreviation. Empty for a value that is not finite.
std::wstring AnnFormatLength(const AnnObjectRecord& object, double length);
std::wstring AnnFormatAngle(const AnnObjectRecord& protractor, double angle);

}  // namespace zkann
