// The literals of the text form.
#include "io/legacy/keys.h"

#include <algorithm>
#include <utility>

#include "io/legacy/key_reader.h"

namespace zkann::legacy {
namespace {

constexpr std::pair<std::string_view, int> kKeyNames[] = {
    {"BEGINOBJECT", key::kBeginObject},
    {"FATHER", key::kFather},
    {"VISIBLE", key::kVisible},
    {"TAG", key::kTag},
    {"SCALARX", key::kScalarX},
    {"SCALARY", key::kScalarY},
    {"OFFSETX", key::kOffsetX},
    {"OFFSETY", key::kOffsetY},
    {"HYPERLINK", key::kHyperlink},
    {"FORECOLOR", key::kForeColor},
    {"BACKCOLOR", key::kBackColor},
    {"FONTSIZE", key::kFontSize},
    {"FONTBOLD", key::kFontBold},
    {"FONTITALIC", key::kFontItalic},
    {"FONTSTRIKETHROUGH", key::kFontStrikeThrough},
    {"FONTUNDERLINE", key::kFontUnderline},
    {"LINEWIDTH", key::kLineWidth},
    {"LINESTYLE", key::kLineStyle},
    {"FILLPATTERN", key::kFillPattern},
    {"TRANSPARENT", key::kTransparent},
    {"TRANSPARENTCOLOR", key::kTransparentColor},
    {"FILLMODE", key::kFillMode},
    {"ROP2", key::kRop2},
    {"POLYFILLMODE", key::kPolyFillMode},
    {"BITMAP", key::kBitmap},
    {"UNIT", key::kUnit},
    {"PRECISION", key::kPrecision},
    {"GAUGELEN", key::kGaugeLength},
    {"HANDLES", key::kHandles},
    {"ANGLE", key::kAngle},
    {"SHOWNAME", key::kShowName},
    {"SHOWRULER", key::kShowRuler},
    {"SHOWFLAGS", key::kShowFlags},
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
    {"TEXT", key::kText},
    {"ABBREV", key::kAbbrev},
    {"ANGLE_ABBREV", key::kAngleAbbrev},
    {"NAME", key::kName},
    {"GROUPING", key::kGrouping},
    {"NAMEOFFSET", key::kNameOffset},
    {"NAMEAUTOADJUST", key::kNameAutoAdjust},
    {"ENCRYPTOR", key::kEncryptor},
    {"KEY", key::kKey},
    {"NEVERENCRYPTED", key::kNeverEncrypted},
    {"SAVEENCRYPTORKEY", key::kSaveEncryptorKey},
    {"SAVEDECRYPTORKEY", key::kSaveDecryptorKey},
    {"CLEARENCRYPTORKEY", key::kClearEncryptorKey},
    {"CLEARDECRYPTORKEY", key::kClearDecryptorKey},
    {"METABITMAP2", key::kMetaBitmap2},
    {"NAMEFORECOLOR", key::kNameForeColor},
    {"NAMEBACKCOLOR", key::kNameBackColor},
    {"NAMEBACKTRANSPARENT", key::kNameBackTransparent},
    {"NAMEFONTSIZE", key::kNameFontSize},
    {"NAMEFONTBOLD", key::kNameFontBold},
    {"NAMEFONTITALIC", key::kNameFontItalic},
    {"NAMEFONTSTRIKEOUT", key::kNameFontStrikeOut},
    {"NAMEFONTUNDERLINE", key::kNameFontUnderline},
    {"NAMEFONTNAME", key::kNameFontName},
    {"POINT_USEBITMAP", key::kPointUseBitmap},
    {"POINT_RADIUS", key::kPointRadius},
    {"POINT_BORDER_COLOR", key::kPointBorderColor},
    {"POINT_FILL_COLOR", key::kPointFillColor},
    {"POINT_TRANSPARENT_FILL", key::kPointTransparentFill},
    {"POINT_FIXED_SIZE", key::kPointFixedSize},
    {"USERHANDLES", key::kUserHandles},
    {"RESTRICTTOCONTAINER", key::kRestrictToContainer},
    {"DEFAULTHANDLEPROPS", key::kDefaultHandleProps},
    {"TEXTALIGN", key::kTextAlign},
    {"POINTERFIXED", key::kPointerFixed},
    {"TEXTROTATE", key::kTextRotate},
    {"TEXTEXPANDTOKENS", key::kTextExpandTokens},
    {"FIXED", key::kFixed},
    {"TICMARKLEN", key::kTicMarkLength},
    {"RICH_TEXT", key::kRichText},
    {"USER_DATA", key::kUserData},
    {"BITMAP_DPIX", key::kBitmapDpiX},
    {"BITMAP_DPIY", key::kBitmapDpiY},
};

}  // namespace

int CodeOfKeyName(std::string_view name) {
  const auto found = std::ranges::find(kKeyNames, name, &std::pair<std::string_view, int>::first);
  return found == std::end(kKeyNames) ? kUnknownKey : found->second;
}

}  // namespace zkann::legacy
