// What the user's commands act on, and the notifications that follow a change.
//
// The target is the automation's CurrentObject: one object, or the automation itself, which then stands for
// its own defaults together with all selected objects. Whatever has lost its object or container does
// nothing.
#pragma once

#include "model/object.h"
#include "platform/kernel/function_ref.h"

namespace zkann {

inline constexpr uint32_t kSelectionFlags = ANN_FLAG_SELECTED | ANN_FLAG_RECURSE;
inline constexpr uint32_t kPermittedSelectionFlags = kSelectionFlags | ANN_FLAG_CHECK_MENU;

// Both are null once they, or the automation, have been destroyed.
AnnObjectRecord* AnnContainerOf(const AnnObjectRecord& automation);
AnnObjectRecord* AnnCurrentObject(const AnnObjectRecord& automation);

bool AnnIsAutomationCurrent(const AnnObjectRecord& automation);

// Calls a setter for the current object, where permitted; then for the permitted selection when the
// automation is current, and else for the automation, whose defaults follow the last change of a single
// object.
void AnnApplyToTarget(AnnObjectRecord& automation,
                      FunctionRef<void(AnnObjectRecord& start, uint32_t flags)> set);

// ANN_NOTIFY_OBJECT_CHANGED for each object of the target, ANN_NOTIFY_CHANGED, ANN_NOTIFY_CONTAINER_CHANGED.
void AnnNotifyTargetChanged(AnnObjectRecord& automation);

// The first two of these for the selected objects; and the last.
void AnnNotifySelectedObjectsChanged(const AnnObjectRecord& automation);
void AnnNotifyContainerChanged(const AnnObjectRecord& automation);

// The host hears of it after the message at hand.
void AnnPostSelectionChanged(const AnnObjectRecord& automation);

void AnnDeselectAll(const AnnObjectRecord& automation);

// Whether text options written to `start` reach rich text: it is rich text, or a container with some
// selected.
bool AnnReachesRichText(AnnObjectRecord& start);

}  // namespace zkann
