// The tool table.
#include "automation/input/tools.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zkann {
namespace {

struct ToolRow {
  AnnObjectType Type;
  ToolGroup Group = ToolGroup::OneDrag;
  ShiftRule Shift = ShiftRule::Square;
  std::optional<AnnPicture> Picture = std::nullopt;
  bool EditsText = false;
};

// By tool number, from ANN_TOOL_LINE on.
constexpr ToolRow kDrawingTools[]{
    {ANNOBJECT_LINE, ToolGroup::OneDrag, ShiftRule::Octant},
    {ANNOBJECT_RECT},
    {ANNOBJECT_ELLIPSE},
    {ANNOBJECT_POLYLINE, ToolGroup::Vertices, ShiftRule::Octant},
    {ANNOBJECT_POLYGON, ToolGroup::Vertices, ShiftRule::Octant},
    {ANNOBJECT_POINTER, ToolGroup::OneDrag, ShiftRule::Octant},
    {ANNOBJECT_FREEHAND, ToolGroup::OneDrag, ShiftRule::None},
    {ANNOBJECT_HILITE},
    {ANNOBJECT_REDACT},
    {ANNOBJECT_TEXT, ToolGroup::OneDrag, ShiftRule::Square, std::nullopt, true},
    {ANNOBJECT_NOTE, ToolGroup::OneDrag, ShiftRule::Square, std::nullopt, true},
    {ANNOBJECT_STAMP},
    {ANNOBJECT_BUTTON},
    {ANNOBJECT_HOTSPOT, ToolGroup::OneDrag, ShiftRule::Square, ANN_PICTURE_HOTSPOT},
    {ANNOBJECT_AUDIO},
    {ANNOBJECT_RULER, ToolGroup::OneDrag, ShiftRule::Octant},
    {ANNOBJECT_CROSSPRODUCT, ToolGroup::OneDrag, ShiftRule::Vertical},
    {ANNOBJECT_POINT, ToolGroup::OneDrag, ShiftRule::None},
    {ANNOBJECT_PROTRACTOR, ToolGroup::OwnEnd, ShiftRule::Octant},
    {ANNOBJECT_VIDEO},
    {ANNOBJECT_PUSHPIN, ToolGroup::OneDrag, ShiftRule::Square, std::nullopt, true},
    {ANNOBJECT_FREEHANDHOTSPOT, ToolGroup::OneDrag, ShiftRule::None, ANN_PICTURE_HOTSPOT},
    {ANNOBJECT_CURVE, ToolGroup::Vertices, ShiftRule::Octant},
    {ANNOBJECT_CURVECLOSED, ToolGroup::Vertices, ShiftRule::Octant},
    {ANNOBJECT_ENCRYPT},
    {ANNOBJECT_TEXTPOINTER, ToolGroup::OwnEnd, ShiftRule::Square, std::nullopt, true},
    {ANNOBJECT_POLYRULER, ToolGroup::Vertices, ShiftRule::Octant},
    {ANNOBJECT_RTF, ToolGroup::OneDrag, ShiftRule::Square, std::nullopt, true},
};

// Moves the coordinate away from the reference until the distance is `length`.
LONG Away(LONG value, LONG reference, LONG length) {
  return value > reference ? reference + length : reference - length;
}

POINT Square(POINT last, POINT point) {
  const LONG ax = std::abs(point.x - last.x), ay = std::abs(point.y - last.y);
  if (ax < ay) point.x = Away(point.x, last.x, ay);
  if (ay < ax) point.y = Away(point.y, last.y, ax);
  return point;
}

// Vertical, horizontal, or on a diagonal, whichever is nearest.
POINT Octant(POINT last, POINT point) {
  const LONG dx = point.x - last.x, dy = point.y - last.y;
  const double ax = std::abs(dx), ay = std::abs(dy);
  const double fromVertical = std::atan2(ax, ay);
  if (fromVertical < std::numbers::pi / 8) return {last.x, point.y};
  if (fromVertical >= 3 * std::numbers::pi / 8) return {point.x, last.y};
  const auto d = static_cast<LONG>(std::sqrt((ax * ax + ay * ay) / 2.0));
  if (static_cast<double>(dx) * dy > 0)
    return dx < 0 ? POINT{last.x - d, last.y - d} : POINT{last.x + d, last.y + d};
  return dx < 0 ? POINT{last.x - d, last.y + d} : POINT{last.x + d, last.y - d};
}

}  // namespace

Tool AnnToolOf(uint32_t tool) {
  if (tool >= ANN_TOOL_STAMP_FIRST && tool <= kLastStampTool) {
    return {ANNOBJECT_STAMP, ToolGroup::OneDrag, ShiftRule::Square,
            static_cast<AnnPicture>(tool - ANN_TOOL_STAMP_FIRST)};
  }
  if (tool < ANN_TOOL_LINE || tool > ANN_TOOL_RTF) return {};
  const ToolRow& row = kDrawingTools[tool - ANN_TOOL_LINE];
  return {row.Type, row.Group, row.Shift, row.Picture, tool != ANN_TOOL_RTF, row.EditsText};
}

POINT AnnConstrainToolPoint(uint32_t tool, POINT last, POINT point) {
  switch (AnnToolOf(tool).Shift) {
    case ShiftRule::Square: return Square(last, point);
    case ShiftRule::Octant: return Octant(last, point);
    case ShiftRule::Vertical: return {last.x, point.y};
    case ShiftRule::None: break;
  }
  return point;
}

}  // namespace zkann
