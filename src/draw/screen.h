// Draws trees of objects as their window shows them: with handles, lock icons and the selection frame.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

// The object and the siblings in front of it. A null clip is the object's InvalidRect.
void AnnDraw(HDC dc, const RECT* clip, AnnObjectRecord& object);

// Both update the object and show it without waiting for the message loop.
// Straight over what the window shows, which suits an opaque object.
void AnnRedrawObjectInPlace(AnnObjectRecord& object);
// Through the host's paint handler, which is a call to the host.
void AnnRedrawObject(AnnObjectRecord& object);

}  // namespace zkann
