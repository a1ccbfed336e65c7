// Draws trees of objects away from their window: scaled onto any context, or into a metafile.
#pragma once

#include "model/object.h"
#include "model/texts.h"
#include "platform/kernel/function_ref.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/status.h"

namespace zkann {

// Back to front, the visible objects that rendering `start` takes in: its subtree and, for a container, those
// of the siblings in front of it. `visit` must not change the tree.
void ForEachRenderedObject(AnnObjectRecord& start, FunctionRef<void(AnnObjectRecord&)> visit);

// Where the window coordinates of a tree go in another context.
struct Placement {
  AnnMatrix ToDevice(const AnnObjectRecord& object) const;

  AnnMatrix Mapping = kIdentityMatrix;
  RECT Clip{};
};

// Stretches what `frame` covers in its window over `destination`, whose top and bottom may come in either
// order. ANN_ERR_INVALID_PARAMETER when either is empty, or the destination runs from right to left.
Status PlaceOnto(const AnnObjectRecord& frame, RECT destination, Placement& placement);

// Without handles, lock icons or the selection frame. The children of an object that is not `wanted` are
// still asked.
void AnnRenderObjects(HDC dc, AnnObjectRecord& start, const Placement& placement,
                      FunctionRef<bool(const AnnObjectRecord&)> wanted);

// A null destination is the object's place in its window.
Status AnnPrint(HDC dc, const RECT* destination, AnnObjectRecord& object);

// A picture as large as the root container is in its window, of the objects for which `item` is enabled.
// Empty when Windows makes none.
EnhMetafile AnnRenderToEmf(AnnObjectRecord& object, bool selectedOnly, MenuItem item);

}  // namespace zkann
