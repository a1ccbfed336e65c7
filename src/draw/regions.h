// The inside of an object as a Windows region, and the number of pixels in it.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/gdi.h"
#include "zkann/hit_test.h"

namespace zkann {

// In object coordinates when `xform` is null.
Status AnnCreateObjectRegion(const AnnObjectRecord& object, const AnnRgnXform* xform, Region& region);

Status AnnGetArea(const AnnObjectRecord& object, uint32_t& pixels);

}  // namespace zkann
