// What lies under a window point: a handle, the frame around the selection, a name or an object.
#pragma once

#include "model/object.h"

namespace zkann {

inline constexpr int kNoHandle = -1;

struct Hit {
  explicit operator bool() const { return Code != ANN_HIT_NONE; }
  // A handle or the outline of the frame around the selection, which belongs to the root.
  bool OnFrame() const {
    return Code == ANN_HIT_MULTISELECT_HANDLE || Code == ANN_HIT_MULTISELECT_ROTATE_HANDLE ||
           Code == ANN_HIT_MULTISELECT_FRAME;
  }

  uint32_t Code = ANN_HIT_NONE;
  AnnObjectRecord* Object = nullptr;
  POINT Point{};  // The centre of the handle that was hit; else the point that was asked for.
  int HandleIndex = kNoHandle;
  uint32_t HandleId = 0;
};

// Searches the container's whole tree from front to back, the root last. A handle of the frame is also noted
// in the root's MultiSelectLastHitId, for the drag that may follow.
Hit AnnHitTest(AnnObjectRecord& container, POINT point);

}  // namespace zkann
