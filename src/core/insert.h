// Moving objects into, out of and within containers.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// Puts the object in front of the container's children. With ANN_FLAG_NO_CONTAINERS a container gives its
// children instead, and is destroyed. Also takes ANN_FLAG_NEW_NUMBER and ANN_FLAG_NO_NOTIFY. When the host
// cancels, the answer is ANN_SUCCESS and the object is where it was.
Status AnnInsertIntoContainer(AnnObjectRecord& container, AnnObjectRecord& object, uint32_t flags);

// The move alone: no event that the host could cancel, no notification, and the source stays.
void AnnMoveChildren(AnnObjectRecord& container, AnnObjectRecord& source, uint32_t flags);

// Takes ANN_FLAG_NO_NOTIFY and ANN_FLAG_NO_REDRAW. The caller owns the object afterwards.
void AnnRemoveObject(AnnObjectRecord& object, uint32_t flags);

// Each moves the object within its container, and every enclosing container within its own.
Status AnnBringToFront(AnnObjectRecord& object);
Status AnnSendToBack(AnnObjectRecord& object);

// For the whole tree of the object.
void AnnSetWindow(AnnObjectRecord& object, HWND window);
void AnnSetUserMode(AnnObjectRecord& object, uint32_t mode);

}  // namespace zkann
