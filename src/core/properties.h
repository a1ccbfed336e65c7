// The typed rows of the properties, made from the property list, and the type sets that they name.
#pragma once

#include "core/property.h"
#include "core/property_list.h"
#include "core/property_rules.h"

namespace zkann {

// Which types have a property. An automation has most, as the defaults of the objects that it creates.
inline constexpr TypeSet kAutomationOnly{ANNOBJECT_AUTOMATION};
inline constexpr TypeSet kActivatableTypes{ANNOBJECT_AUDIO,          ANNOBJECT_BUTTON, ANNOBJECT_HOTSPOT,
                                           ANNOBJECT_AUTOMATION,     ANNOBJECT_VIDEO,  ANNOBJECT_PUSHPIN,
                                           ANNOBJECT_FREEHANDHOTSPOT};
inline constexpr TypeSet kStrokedTypes =
    kAllTypes.Without({ANNOBJECT_AUDIO, ANNOBJECT_BUTTON, ANNOBJECT_HILITE, ANNOBJECT_HOTSPOT, ANNOBJECT_NOTE,
                       ANNOBJECT_REDACT, ANNOBJECT_VIDEO, ANNOBJECT_PUSHPIN, ANNOBJECT_ENCRYPT});
inline constexpr TypeSet kPatternedTypes{ANNOBJECT_CONTAINER,  ANNOBJECT_ELLIPSE, ANNOBJECT_POLYGON,
                                         ANNOBJECT_RECT,       ANNOBJECT_STAMP,   ANNOBJECT_AUTOMATION,
                                         ANNOBJECT_CURVECLOSED};
inline constexpr TypeSet kAlphaFillTypes = kPatternedTypes.With({ANNOBJECT_TEXTPOINTER});
inline constexpr TypeSet kFilledTypes =
    kAlphaFillTypes.With(kMeasuringTypes).With({ANNOBJECT_BUTTON, ANNOBJECT_TEXT});
inline constexpr TypeSet kPolyFillTypes{ANNOBJECT_POLYGON, ANNOBJECT_AUTOMATION, ANNOBJECT_CURVECLOSED};
inline constexpr TypeSet kForeColorTypes =
    kAllTypes.Without({ANNOBJECT_AUDIO, ANNOBJECT_HILITE, ANNOBJECT_HOTSPOT, ANNOBJECT_REDACT,
                       ANNOBJECT_POINT, ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_ENCRYPT});
inline constexpr TypeSet kBackColorTypes =
    kFilledTypes.With({ANNOBJECT_HILITE, ANNOBJECT_NOTE, ANNOBJECT_REDACT, ANNOBJECT_PUSHPIN});
inline constexpr TypeSet kRop2Types = kPointListTypes.With(
    {ANNOBJECT_ELLIPSE, ANNOBJECT_RECT, ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION, ANNOBJECT_TEXTPOINTER});
inline constexpr TypeSet kArrowTypes{ANNOBJECT_CONTAINER, ANNOBJECT_POINTER, ANNOBJECT_AUTOMATION};
inline constexpr TypeSet kTransparencyTypes{ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION, ANNOBJECT_POINT};
inline constexpr TypeSet kBitmapTypes{ANNOBJECT_REDACT, ANNOBJECT_STAMP, ANNOBJECT_POINT, ANNOBJECT_PUSHPIN};
inline constexpr TypeSet kMetafileTypes{ANNOBJECT_HOTSPOT, ANNOBJECT_STAMP, ANNOBJECT_AUTOMATION,
                                        ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_ENCRYPT};
inline constexpr TypeSet kNodeOptionTypes = kNodeTypes.With(kAutomationOnly);
inline constexpr TypeSet kRulerOptionTypes = kMeasuringTypes.With(kAutomationOnly);
inline constexpr TypeSet kResolutionTypes = kRulerOptionTypes.With({ANNOBJECT_CONTAINER});
inline constexpr TypeSet kProtractorOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_PROTRACTOR};
inline constexpr TypeSet kPointOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_POINT};
inline constexpr TypeSet kEncryptOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_ENCRYPT};
inline constexpr TypeSet kRichTextOptionTypes{ANNOBJECT_AUTOMATION, ANNOBJECT_RTF};
inline constexpr TypeSet kTokenTypes{ANNOBJECT_BUTTON,     ANNOBJECT_NOTE,       ANNOBJECT_STAMP,
                                     ANNOBJECT_TEXT,       ANNOBJECT_AUTOMATION, ANNOBJECT_PUSHPIN,
                                     ANNOBJECT_TEXTPOINTER};
inline constexpr TypeSet kPlainTextTypes = kTokenTypes.With({ANNOBJECT_AUDIO, ANNOBJECT_VIDEO});
inline constexpr TypeSet kReadableTextTypes =
    kPlainTextTypes.With({ANNOBJECT_RULER, ANNOBJECT_CROSSPRODUCT, ANNOBJECT_PROTRACTOR});
inline constexpr TypeSet kTextColorTypes = kPlainTextTypes.With(kMeasuringTypes);
inline constexpr TypeSet kTextRotateTypes{ANNOBJECT_NOTE, ANNOBJECT_AUTOMATION, ANNOBJECT_TEXTPOINTER};
inline constexpr TypeSet kTextAlignTypes = kTextRotateTypes.With({ANNOBJECT_TEXT});
inline constexpr TypeSet kFixableTypes =
    kAllTypes.Without({ANNOBJECT_CONTAINER, ANNOBJECT_REDACT, ANNOBJECT_ENCRYPT});
inline constexpr TypeSet kRotateOptionTypes =
    kRotatableTypes.With({ANNOBJECT_CONTAINER, ANNOBJECT_AUTOMATION});

#define ZKANN_PROPERTY(name, field, types, item, event, rules, exports, key, element) \
  inline constexpr Property k##name{kField<field>, types, item, event, rules};
#include "core/property_list.inc"
#undef ZKANN_PROPERTY

}  // namespace zkann
