// The two handles by which an object is turned: the centre and the grip.
#pragma once

#include "model/object.h"

namespace zkann {

// Their places in a list of rotation handles.
inline constexpr size_t kRotateCenter = 0;
inline constexpr size_t kRotateGrip = 1;

// The pair in the coordinates of a rectangle, without window points.
AnnUserHandleList AnnRectRotateHandles(const ThreePointRect& rect);

// Places the pair afresh; a type that cannot be turned gets none. The bounds follow at the next update.
void AnnCreateRotateHandles(AnnObjectRecord& object);

// Derives the window points from the object points, as AnnSyncUserHandles does; it needs memory only where a
// list on the side that copies share moves.
void AnnSyncRotateHandles(AnnObjectRecord& object);

}  // namespace zkann
