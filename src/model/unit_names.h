// The abbreviations that follow a length or an angle unless the host gives its own.
#pragma once

#include <array>
#include <cstdint>

#include "zkann/types.h"

namespace zkann {

// Empty for the smart units, which choose a unit for each length.
inline const wchar_t* DefaultUnitAbbreviation(uint32_t unit) {
  static constexpr std::array kByUnit{L"in", L"ft",    L"yd", L"\u00B5m", L"mm", L"cm",
                                      L"m",  L"twips", L"pt", L"pixels",  L"",   L""};
  return kByUnit.at(unit);
}

inline const wchar_t* DefaultAngleAbbreviation(uint32_t angleUnit) {
  return angleUnit == ANN_ANGLE_RADIANS ? L" rad" : L"\u00B0";
}

}  // namespace zkann
