// Looks the container and the current object up afresh at every step, since the host runs in between.
#include "automation/target.h"

#include "core/selection.h"
#include "model/events.h"
#include "model/walk.h"

namespace zkann {

AnnObjectRecord* AnnContainerOf(const AnnObjectRecord& automation) {
  return automation.IsAlive() ? automation.Automation().Container.get() : nullptr;
}

AnnObjectRecord* AnnCurrentObject(const AnnObjectRecord& automation) {
  return automation.IsAlive() ? automation.Automation().CurrentObject.get() : nullptr;
}

bool AnnIsAutomationCurrent(const AnnObjectRecord& automation) {
  return AnnCurrentObject(automation) == &automation;
}

void AnnApplyToTarget(AnnObjectRecord& automation, FunctionRef<void(AnnObjectRecord&, uint32_t)> set) {
  AnnObjectRecord* current = AnnCurrentObject(automation);
  if (!current) return;
  set(*current, ANN_FLAG_CHECK_MENU);
  if (current != &automation) {
    if (automation.IsAlive()) set(automation, 0);
  } else if (AnnObjectRecord* container = AnnContainerOf(automation)) {
    set(*container, kPermittedSelectionFlags);
  }
}

void AnnNotifyTargetChanged(AnnObjectRecord& automation) {
  if (AnnIsAutomationCurrent(automation)) {
    AnnNotifySelectedObjectsChanged(automation);
  } else if (AnnObjectRecord* current = AnnCurrentObject(automation)) {
    AnnNotifyObjectsChanged(*current, 0);
  }
  AnnNotifyContainerChanged(automation);
}

void AnnNotifySelectedObjectsChanged(const AnnObjectRecord& automation) {
  if (AnnObjectRecord* container = AnnContainerOf(automation)) {
    AnnNotifyObjectsChanged(*container, kSelectionFlags);
  }
}

void AnnNotifyContainerChanged(const AnnObjectRecord& automation) {
  if (const AnnObjectRecord* container = AnnContainerOf(automation)) {
    AnnNotify(*container, ANN_NOTIFY_CONTAINER_CHANGED);
  }
}

void AnnPostSelectionChanged(const AnnObjectRecord& automation) {
  const AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || !container->Window) return;
  PostMessageW(container->Window, ANN_MSG_EVENT, ANN_NOTIFY_SELECTION_CHANGED,
               reinterpret_cast<LPARAM>(container->Handle));
}

void AnnDeselectAll(const AnnObjectRecord& automation) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (container && container->SelectedCount() > 0)
    Ignore(AnnSetSelected(*container, false, kSelectionFlags), kSelectionRefusedStays);
}

bool AnnReachesRichText(AnnObjectRecord& start) {
  if (start.Type == ANNOBJECT_RTF) return true;
  return start.Type == ANNOBJECT_CONTAINER &&
         AnnFindObject(start, Walk{kSelectionFlags},
                       [](const AnnObjectRecord& found) { return found.Type == ANNOBJECT_RTF; });
}

}  // namespace zkann
