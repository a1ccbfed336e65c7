// The elements of an Object that are more than one value, by the file that lays them out.
#pragma once

#include "io/xml/field.h"

namespace zkann::xml {

// extended_elements.cpp: what a managed layer of the host keeps, and the plain elements that feed it.
extern const ObjectField kForeColorElement;
extern const ObjectField kBackColorElement;
extern const ObjectField kLineWidthElement;
extern const ObjectField kLineStyleElement;
extern const ObjectField kPenElement;
extern const ObjectField kBrushElement;
extern const ObjectField kLocationElement;

// text_elements.cpp
extern const ObjectField kFontElement;
extern const ObjectField kNameElement;
extern const ObjectField kTextOptionsElement;
extern const ObjectField kWpfOptionsElement;
extern const ObjectField kRtfOptionsElement;

// binary_elements.cpp: what is kept in Base64.
extern const ObjectField kLockElement;
extern const ObjectField kUserElement;
extern const ObjectField kUserDataElement;
extern const ObjectField kMenuElement;
extern const ObjectField kBitmapElement;
extern const ObjectField kSecondaryBitmapElement;
extern const ObjectField kMetaBitmapElement;
extern const ObjectField kMetaBitmap2Element;

// point_elements.cpp: lists of points and of handles.
extern const ObjectField kPointsElement;
extern const ObjectField kUserHandlesElement;
extern const ObjectField kRotateHandlesElement;
extern const ObjectField kDefaultHandlesElement;

template <auto kMember>
bool Holds(const AnnObjectRecord& object) {
  return !FieldOf<kMember>(object).empty();
}

template <uint32_t kGroup>
bool HasExtended(const AnnObjectRecord& object) {
  return (object.Rare().ExtendedProperties.Mask & kGroup) != 0;
}

// A colour's alpha is written only while its group of extended properties is in force.
template <uint32_t kGroup>
Color ExtendedColor(const AnnObjectRecord& object, COLORREF color, uint32_t alpha) {
  return HasExtended<kGroup>(object) ? Color{color, alpha} : Color{color};
}

}  // namespace zkann::xml
