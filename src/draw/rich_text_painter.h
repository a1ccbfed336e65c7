// The painter of rich text.
#pragma once

#include "model/object.h"

namespace zkann {

// Without Rich Edit, the placeholder picture. An object without content draws nothing, not even its name.
bool AnnDrawRichText(HDC dc, const RECT& clip, AnnObjectRecord& object, const AnnMatrix& toDevice);

}  // namespace zkann
