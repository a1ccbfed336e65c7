// Keeps the mouse cursor over an object.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

// Never widens the present clip. With `visibleOnly`, only what the window shows of the object counts. A
// `dragged` rectangle that is held at the point `hold` stays inside as a whole; without that point the cursor
// is confined to it as well. Both are in window coordinates. Answers whether the clip was set.
bool AnnConfineCursor(HWND window, const AnnObjectRecord& object, const RECT* dragged, const POINT* hold,
                      bool visibleOnly);

}  // namespace zkann
