// Selecting what lies in a rectangle, and the band that the user draws for it on a root.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// Adds to the selection, in the whole tree. Answers whether any object in the rectangle is selected now.
bool AnnSelectInRect(AnnObjectRecord& root, const RECT& rect);

// The steps of ANN_DEFINE_BEGIN_SELECT. They take any object of the tree.
Status BeginRubberBand(AnnObjectRecord& object, POINT& point);
Status UpdateRubberBand(AnnObjectRecord& object, POINT& point);
Status EndRubberBand(AnnObjectRecord& object, POINT& point);

// A zoom or a scroll ends a band of the select tool. Whoever holds the mouse for the band that has just
// begun is then called, to give it back.
void AnnOnRubberBandInterrupted(AnnObjectRecord& object, void (*releaseMouse)(AnnObjectRecord& automation));

}  // namespace zkann
