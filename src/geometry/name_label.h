// Where an object's name is shown: on its top edge, shifted by NameOffset.
#pragma once

#include "model/object.h"

namespace zkann {

bool ShowsName(const AnnObjectRecord& object);

// For drawing through any matrix; empty when no name is shown.
RECT NameLabelRect(const AnnObjectRecord& object, const AnnMatrix& toDevice);

// Sets NameRect, once DeviceShape is known. A label that the container's edge pushes during a drag stays
// where it was pushed.
void UpdateNameRect(AnnObjectRecord& object);

}  // namespace zkann
