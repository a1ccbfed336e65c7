// The press on a resize handle, and the line to which that handle then keeps.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

// At every press of the mouse button.
void AnnForgetHandlePress(AnnObjectRecord& automation);

// The press hit a resize handle of the current object or of the multi-selection frame; `point` is its centre.
void AnnRememberHandlePress(AnnObjectRecord& automation, int handleIndex, POINT point);

// The point to hand to the state machine: a corner keeps to its diagonal and an edge to its axis.
POINT AnnConstrainRotatedResize(const AnnObjectRecord& automation, POINT point);

}  // namespace zkann
