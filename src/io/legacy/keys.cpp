// The literals of the text form.
#include "io/legacy/keys.h"

#include <algorithm>
#include <utility>

#include "io/legacy/key_reader.h"

namespace zkann::legacy {
namespace {

// Two sources fill the table: the rows written by hand, and the rows of the property list that
// carry a legacy key, which the macros turn into pairs of text and code. A key added by hand to
// the enum needs its row here as well, since nothing ties the two together: kNextPage has a code
// but no row, so no name in the text form yields it.
constexpr std::pair<std::string_view, int> kKeyNames[] = {
    {"BEGINOBJECT", key::kBeginObject},
    {"FATHER", key::kFather},
    {"HYPERLINK", key::kHyperlink},
    {"FORECOLOR", key::kForeColor},
    {"FILLMODE", key::kFillMode},
    {"BITMAP", key::kBitmap},
    {"HANDLES", key::kHandles},
    {"ANGLE", key::kAngle},
    {"SHOWRULER", key::kShowRuler},
    {"METABITMAP", key::kMetaBitmap},
    {"SECONDARYBITMAP", key::kSecondaryBitmap},
    {"MENUSTATE", key::kMenuState},
    {"POINTS", key::kPoints},
    {"ENDOBJECT", key::kEndObject},
    {"BLOCKBEGIN", key::kBlockBegin},
    {"BLOCKEND", key::kBlockEnd},
    {"ZKANNEND", key::kEnd},
    {"LOCK", key::kLock},
    {"USER", key::kUser},
    {"HYPERLINKTEXT", key::kHyperlinkText},
    {"FONTNAME", key::kFontName},
    {"ABBREV", key::kAbbrev},
    {"ANGLE_ABBREV", key::kAngleAbbrev},
    {"GROUPING", key::kGrouping},
    {"METABITMAP2", key::kMetaBitmap2},
    {"NAMEFONTNAME", key::kNameFontName},
    {"USERHANDLES", key::kUserHandles},
    {"DEFAULTHANDLEPROPS", key::kDefaultHandleProps},
    {"FIXED", key::kFixed},
    {"RICH_TEXT", key::kRichText},
    {"USER_DATA", key::kUserData},
#define ZKANN_LEGACY_KEY(name, code, text) {text, key::k##name},
#define ZKANN_PROPERTY(name, field, types, item, event, rules, exports, key, element) ZKANN_COLUMN(name, key)
#include "core/property_list.inc"
#undef ZKANN_PROPERTY
#undef ZKANN_LEGACY_KEY
};

// A name or a code given twice would read one key as another; the enum alone does not stop a code given
// twice.
constexpr bool NoneRepeated() {
  // Each pair of rows is compared once, as `second` starts just past `first`. The cost is
  // quadratic, but it falls on the build and not on a load.
  for (auto first = std::begin(kKeyNames); first != std::end(kKeyNames); ++first) {
    for (auto second = first + 1; second != std::end(kKeyNames); ++second) {
      if (first->first == second->first || first->second == second->second) return false;
    }
  }
  return true;
}
static_assert(NoneRepeated());

}  // namespace

int CodeOfKeyName(std::string_view name) {
  // The projection compares the name with the first half of each pair. "POINTS" gives 36, while
  // "Points" matches no row and gives kUnknownKey.
  const auto found = std::ranges::find(kKeyNames, name, &std::pair<std::string_view, int>::first);
  return found == std::end(kKeyNames) ? kUnknownKey : found->second;
}

}  // namespace zkann::legacy
