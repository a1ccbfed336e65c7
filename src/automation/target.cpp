// Looks the container and the current object up afresh at every step, since the host runs in between.
#include "automation/target.h"

#include "core/selection.h"
#include "model/events.h"
#include "model/walk.h"

namespace zkann {
namespace {

// The first child whose subtree holds something selected, sought from both ends at once, since what was
// just drawn or pasted lies in front: from the back, it is the last one met before the children passed
// account for all that the container holds selected.
AnnObjectRecord* FirstHoldingSelected(const AnnObjectRecord& container) {
  size_t unseen = container.SelectedCount() - (container.IsSelected() ? 1 : 0);
  AnnObjectRecord* back = container.LastChild;
  for (AnnObjectRecord* front = container.FirstChild; front && unseen > 0; front = front->NextSibling) {
    if (front->SelectedCount() > 0) return front;
    if (!back) continue;
    if (back->SelectedCount() >= unseen) return back;
    unseen -= back->SelectedCount();
    back = back->PrevSibling;
  }
  return nullptr;
}

// The walk of the selection filter, told in the same order and stopping where it would, but passing over
// each subtree that holds nothing selected: reaching such a subtree calls nobody, and a release on a large
// page would otherwise read every record to tell the host of the one that was dragged.
bool NotifySelectedWithin(AnnObjectRecord& container) {
  for (AnnObjectRecord* child = FirstHoldingSelected(container); child; child = child->NextSibling) {
    if (child->SelectedCount() == 0) continue;
    if (child->IsSelected()) AnnNotifyWindow(child->Window, ANN_NOTIFY_OBJECT_CHANGED, child->Handle);
    if (!NotifySelectedWithin(*child) || child->Parent != &container) return false;
  }
  return true;
}

}  // namespace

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
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || !container->IsAlive()) return;
  if (container->IsSelected())
    AnnNotifyWindow(container->Window, ANN_NOTIFY_OBJECT_CHANGED, container->Handle);
  if (container->IsSelected() || container->IsContainer()) {
    AnnNotifyWindow(container->Window, ANN_NOTIFY_CHANGED, container->Handle);
  }
  NotifySelectedWithin(*container);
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
