// What each drawing tool makes, and how its points are given.
#pragma once

#include <optional>

#include "model/object.h"

namespace zkann {

enum class ToolGroup {
  None,      // The select tool and the host's own tools.
  Vertices,  // A click for each vertex, until a double-click or the right button.
  OwnEnd,    // Several clicks, until the object has what it needs.
  OneDrag,   // From the press to the release.
};

// How Shift holds a point to the one before it.
enum class ShiftRule { None, Square, Octant, Vertical };

struct Tool {
  std::optional<AnnObjectType> Type;
  ToolGroup Group = ToolGroup::None;
  ShiftRule Shift = ShiftRule::None;
  std::optional<AnnPicture> Picture;
  bool TakesDefaultText = false;
  bool EditsText = false;
};

// The stamp tools run past the named stamps to one that stamps the hotspot picture.
inline constexpr uint32_t kLastStampTool = ANN_TOOL_STAMP_FIRST + ANN_PICTURE_HOTSPOT;
static_assert(kLastStampTool == ANN_TOOL_LIBRARY_LAST, "a tool past the stamps makes nothing");

Tool AnnToolOf(uint32_t tool);

// Where Shift moves `point` with regard to `last`.
POINT AnnConstrainToolPoint(uint32_t tool, POINT last, POINT point);

}  // namespace zkann
