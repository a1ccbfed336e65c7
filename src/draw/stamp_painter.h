// The painter of rubber stamps: a picture stretched, turned and sheared into the stamp's rectangle, or its
// text.
#pragma once

#include "draw/painter.h"

namespace zkann {

// False when a bitmap of the size that the stamp needs cannot be made.
bool AnnDrawStamp(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

}  // namespace zkann
