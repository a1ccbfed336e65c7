// An automation's undo stack: snapshots of its whole container, taken before each change by the user.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// Never calls the host and never throws, so the change can go ahead whatever the answer is.
Status AnnPushUndo(AnnObjectRecord& automation) noexcept;
// The same, also while undo is disabled.
Status AnnAddUndoNode(AnnObjectRecord& automation) noexcept;

// Puts the newest snapshot's objects in the place of the container's. Nothing during a gesture.
Status AnnAutoUndo(AnnObjectRecord& automation);

// Starts an empty stack; 0 for none.
Status AnnSetUndoDepth(AnnObjectRecord& automation, uint32_t depth);
uint32_t AnnGetUndoDepth(const AnnObjectRecord& automation);
uint32_t AnnCountUndoSteps(const AnnObjectRecord& automation);

}  // namespace zkann
