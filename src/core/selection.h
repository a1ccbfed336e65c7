// Selecting and deselecting. The selection is nothing but each object's flag.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// With events and redraw. Hidden and locked objects stay unselected, and the rest of an object's group
// follows it. The multi-selection frame is left as it is.
Status AnnSelectObjects(AnnObjectRecord& start, bool selected, uint32_t flags);

// The same, and then the frame is laid around the new selection.
Status AnnSetSelected(AnnObjectRecord& start, bool selected, uint32_t flags);
// Why a change of selection may go unanswered.
inline constexpr char kSelectionRefusedStays[] = "a selection that the host refuses stays as it was";

// For an object that can no longer be selected: no event.
void AnnDeselectSilently(AnnObjectRecord& object);

}  // namespace zkann
