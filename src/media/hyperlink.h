// Runs an object's hyperlink.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

// `window` is the one that was clicked, and gets the messages. A link that doesn't work is not reported.
void AnnRunHyperlink(HWND window, const AnnObjectRecord& object);

}  // namespace zkann
