// Sets of object types, and the families of types that every layer tells apart.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "zkann/types.h"

namespace zkann {

class TypeSet {
 public:
  constexpr TypeSet(std::initializer_list<AnnObjectType> types) {
    for (const AnnObjectType type : types) bits_ |= 1u << type;
  }

  static constexpr TypeSet All() { return FromBits((1u << ANNOBJECT_COUNT) - 1); }

  constexpr bool Has(AnnObjectType type) const { return (bits_ >> type & 1) != 0; }
  constexpr bool Intersects(TypeSet other) const { return (bits_ & other.bits_) != 0; }
  constexpr TypeSet With(TypeSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr TypeSet Without(TypeSet other) const { return FromBits(bits_ & ~other.bits_); }
  constexpr bool operator==(const TypeSet&) const = default;

 private:
  static constexpr TypeSet FromBits(uint32_t bits) {
    TypeSet set(std::initializer_list<AnnObjectType>{});
    set.bits_ = bits;
    return set;
  }

  uint32_t bits_ = 0;
};

inline constexpr TypeSet kAllTypes = TypeSet::All();
inline constexpr TypeSet kAllButContainer = kAllTypes.Without({ANNOBJECT_CONTAINER});

// Boxes that turn with a rotation.
inline constexpr TypeSet kFillBoxTypes{ANNOBJECT_ELLIPSE, ANNOBJECT_HILITE, ANNOBJECT_RECT,
                                       ANNOBJECT_REDACT,  ANNOBJECT_STAMP,  ANNOBJECT_TEXT};

// Boxes that stay upright.
inline constexpr TypeSet kFixedBoxTypes{ANNOBJECT_AUDIO, ANNOBJECT_BUTTON,  ANNOBJECT_HOTSPOT, ANNOBJECT_NOTE,
                                        ANNOBJECT_VIDEO, ANNOBJECT_PUSHPIN, ANNOBJECT_RTF};

// The types whose geometry is RectPoints. A text pointer has a box and points, and is in neither family.
inline constexpr TypeSet kBoxTypes =
    kFillBoxTypes.With(kFixedBoxTypes).With({ANNOBJECT_CONTAINER, ANNOBJECT_ENCRYPT});

// Two points.
inline constexpr TypeSet kSegmentTypes{ANNOBJECT_POINTER, ANNOBJECT_LINE, ANNOBJECT_RULER};

// Any number of points.
inline constexpr TypeSet kNodeTypes{ANNOBJECT_FREEHAND,        ANNOBJECT_POLYGON, ANNOBJECT_POLYLINE,
                                    ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_CURVE,   ANNOBJECT_CURVECLOSED,
                                    ANNOBJECT_POLYRULER};

// The types whose geometry is Points.
inline constexpr TypeSet kPointListTypes =
    kSegmentTypes.With(kNodeTypes).With({ANNOBJECT_CROSSPRODUCT, ANNOBJECT_POINT, ANNOBJECT_PROTRACTOR});

// The types that have a MeasureArea.
inline constexpr TypeSet kMeasuringTypes{ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR,
                                         ANNOBJECT_POLYRULER};

// The types that have rotation handles.
inline constexpr TypeSet kRotatableTypes = kFillBoxTypes.With(kPointListTypes).Without({ANNOBJECT_POINT});

inline constexpr TypeSet kCurveTypes{ANNOBJECT_CURVE, ANNOBJECT_CURVECLOSED};
inline constexpr TypeSet kHotspotTypes{ANNOBJECT_HOTSPOT, ANNOBJECT_FREEHANDHOTSPOT};

}  // namespace zkann
