// The keys of the older forms, by the codes that the coded form stores.
#pragma once

#include <string_view>

#include "core/property_list.h"

namespace zkann::legacy {

namespace key {
// The keys of plain properties come from their rows of the property list. Here are the others: the marks of
// the structure, and the keys whose values are read by hand.
enum Code : int {
  kBeginObject = 0,
  kFather = 1,
  kHyperlink = 8,
  kForeColor = 9,
  kFillMode = 21,
  kBitmap = 24,
  kHandles = 28,
  kAngle = 29,
  kShowRuler = 31,
  kMetaBitmap = 33,
  kSecondaryBitmap = 34,
  kMenuState = 35,
  kPoints = 36,
  kEndObject = 37,
  kBlockBegin = 38,
  kBlockEnd = 39,
  kEnd = 40,
  kLock = 41,
  kUser = 42,
  kHyperlinkText = 43,
  kFontName = 44,
  kAbbrev = 46,
  kAngleAbbrev = 47,
  kGrouping = 49,
  kNextPage = 52,
  kMetaBitmap2 = 60,
  kNameFontName = 69,
  kUserHandles = 76,
  kDefaultHandleProps = 78,
  kFixed = 83,
  kRichText = 86,
  kUserData = 87,
#define ZKANN_LEGACY_KEY(name, code, text) k##name = code,
#define ZKANN_PROPERTY(name, field, types, item, event, rules, exports, key, element) ZKANN_COLUMN(name, key)
#include "core/property_list.inc"
#undef ZKANN_PROPERTY
#undef ZKANN_LEGACY_KEY
};
}  // namespace key

// kUnknownKey for a line that names no key; names are compared exactly.
int CodeOfKeyName(std::string_view name);

}  // namespace zkann::legacy
