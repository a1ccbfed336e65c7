// Burns objects into a bitmap, and takes redactions back out of it.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// `bounds` is where the object's container lies on the upright bitmap; null for all of it. After a failure
// neither the bitmap nor any redaction has changed.

// With `redactOnly`, each redaction that has no saved pixels yet first saves those under it.
Status AnnRealize(Bitmap& bitmap, const RECT* bounds, AnnObjectRecord& object, bool redactOnly);
// ANN_ERR_WRONG_KEY is the one failure that has done its work: it restored all but the locked redactions.
Status AnnUnrealize(Bitmap& bitmap, const RECT* bounds, AnnObjectRecord& object, bool selectedOnly);

}  // namespace zkann
