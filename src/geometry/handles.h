// Where handles lie in the window, and the small boxes that they take up there.
#pragma once

#include <span>
#include <vector>

#include "geometry/pixels.h"
#include "model/object_fwd.h"
#include "model/shared_vector.h"

namespace zkann {

inline constexpr int kHandleRadius = 3;

constexpr RECT HandleBox(POINT at) { return WithFarEdges(Inflate({at.x, at.y, at.x, at.y}, kHandleRadius)); }

// Derives each handle's window point from its object point, or the other way round for a handle that was
// given in window coordinates; from then on its object point holds.
void AnnSyncUserHandles(const AnnObjectRecord& object, std::span<AnnUserHandle> handles);
// Whether the sync would leave every one of them as it is.
bool AnnAreUserHandlesSynced(const AnnObjectRecord& object, std::span<const AnnUserHandle> handles);
// The same for a list that copies share, which takes the result only where it differs: an update that moves
// nothing leaves the list shared with the undo steps. A list of the object's own is synced in place, with no
// memory, as the unshared list of an update after a failed change must be.
void AnnSyncUserHandles(const AnnObjectRecord& object, SharedVector<AnnUserHandle>& handles);

// Moves the object points; the next update brings the window points after them.
void AnnTransformUserHandles(const AnnMatrix& matrix, std::span<AnnUserHandle> handles);

// The bounds with the boxes of the visible handles.
RECT AnnUnionHandleBoxes(RECT bounds, std::span<const AnnUserHandle> handles);

// Sets DevicePoints, the places of the object's own handles, from its geometry and ObjectToClient.
void PlaceOwnHandles(AnnObjectRecord& object);

}  // namespace zkann
