// What the mouse does to a page in run mode: it presses buttons and follows hyperlinks.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

void AnnRunModePress(AnnObjectRecord& automation, HWND window, POINT point);

}  // namespace zkann
