// The defaults that a record reads as without the parts that it has not made.
#include "model/object.h"

namespace zkann {

AnnDotnetProperties AnnDotnetPropsDefaults(AnnObjectType type) {
  constexpr uint32_t kOpaque = ANN_MAX_ALPHA;
  constexpr uint32_t kPenUnit = 6;
  const uint32_t align = type == ANNOBJECT_STAMP ? ANN_TEXTALIGN_CENTER : ANN_TEXTALIGN_LEFT;
  return {.Size = sizeof(AnnDotnetProperties),
          .Pen = {.UsePen = TRUE, .Width = 1, .Unit = kPenUnit, .PenColor = kRed, .PenAlpha = kOpaque},
          .Brush = {.UseBrush = TRUE, .BackAlpha = kOpaque, .ForeAlpha = kOpaque},
          .Name = {.ForeAlpha = kOpaque, .BackAlpha = kOpaque},
          .Text = {.TextAlpha = kOpaque, .TextAlignHorizontal = align, .TextAlignVertical = align},
          .Location = {.Transform = kIdentityMatrix},
          .Angle = {.ShowAngle = TRUE}};
}

namespace {

RareValues RareDefaultsOf(AnnObjectType type) {
  RareValues values;
  values.ExtendedProperties = AnnDotnetPropsDefaults(type);
  return values;
}

}  // namespace

// A stamp centres its text; every other type shares one set.
const RareValues& DefaultRareValues(AnnObjectType type) {
  static const RareValues stamp = RareDefaultsOf(ANNOBJECT_STAMP);
  static const RareValues other = RareDefaultsOf(ANNOBJECT_RECT);
  return type == ANNOBJECT_STAMP ? stamp : other;
}

}  // namespace zkann
