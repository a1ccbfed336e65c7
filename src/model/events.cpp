// Finds the receiver of a notification or an event, fills the record and sends it.
#include "model/events.h"

#include "model/object.h"
#include "model/walk.h"

namespace zkann {
namespace {

// An event without a bit of its own gives 0, so that setting or clearing the mask with the result
// changes nothing and callers need not tell the two kinds apart.
uint32_t BusyBitOf(uint32_t event) {
  switch (event) {
    case ANN_EVENT_UNDO: return ANN_BUSY_UNDO;
    case ANN_EVENT_CUT: return ANN_BUSY_CUT;
    case ANN_EVENT_PASTE: return ANN_BUSY_PASTE;
    case ANN_EVENT_SELECT_ALL: return ANN_BUSY_SELECT_ALL;
    case ANN_EVENT_LOCK_COMMAND: return ANN_BUSY_LOCK;
    case ANN_EVENT_UNLOCK_COMMAND: return ANN_BUSY_UNLOCK;
    case ANN_EVENT_MOVE_SELECTED: return ANN_BUSY_MOVE_SELECTED;
    case ANN_EVENT_RESIZE_SELECTED: return ANN_BUSY_RESIZE_SELECTED;
    case ANN_EVENT_ROTATE_SELECTED: return ANN_BUSY_ROTATE_SELECTED;
    case ANN_EVENT_PROPERTIES: return ANN_BUSY_PROPERTIES;
    default: return 0;
  }
}

// The first child whose subtree holds something selected, sought from both ends at once, since what was
// just drawn or pasted lies in front: from the back, it is the last one met before the children passed
// account for all that the container holds selected.
AnnObjectRecord* FirstHoldingSelected(const AnnObjectRecord& container) {
  // SelectedCount includes the object itself, so a selected container is taken off before its
  // children are weighed.
  size_t unseen = container.SelectedCount() - (container.IsSelected() ? 1 : 0);
  AnnObjectRecord* back = container.LastChild;
  for (AnnObjectRecord* front = container.FirstChild; front && unseen > 0; front = front->NextSibling) {
    if (front->SelectedCount() > 0) return front;
    if (!back) continue;
    // With children A, B, C, D that hold 0, 0, 1, 2 selected, unseen starts at 3. D's 2 leave 1,
    // then C's 1 covers the rest, so nothing before C can hold any and C is the first.
    if (back->SelectedCount() >= unseen) return back;
    unseen -= back->SelectedCount();
    back = back->PrevSibling;
  }
  return nullptr;
}

// The walk of the selection filter, told in the same order and stopping where it would, but passing over
// each subtree that holds nothing selected: reaching such a subtree calls nobody, and on a large page the
// walk would otherwise read every record to tell the host of the few that are selected.
bool NotifySelectedWithin(AnnObjectRecord& container) {
  for (AnnObjectRecord* child = FirstHoldingSelected(container); child; child = child->NextSibling) {
    if (child->SelectedCount() == 0) continue;
    if (child->IsSelected()) AnnNotifyWindow(child->Window, ANN_NOTIFY_OBJECT_CHANGED, child->Handle);
    // The host may move or destroy the child while it is being told, and NextSibling would then
    // lead out of this container. The parent is therefore compared after the recursion, which
    // covers both messages, and false ends the walk at each level above.
    if (!NotifySelectedWithin(*child) || child->Parent != &container) return false;
  }
  return true;
}

}  // namespace

// Null when the object is no longer alive or its root has no automation, so callers test the
// result. Looking an automation up by its own handle yields a writable record from the const
// reference.
AnnObjectRecord* AnnGetEventAutomation(const AnnObjectRecord& object) {
  if (!object.IsAlive()) return nullptr;
  return object.IsAutomation() ? FindObject(object.Handle) : AnnGetRoot(object).AutomationHandle.get();
}

bool AnnEventsEnabled(const AnnObjectRecord& object) {
  const AnnObjectRecord* automation = AnnGetEventAutomation(object);
  return automation && automation->Automation().EventsEnabled;
}

HWND AnnEventWindow(const AnnObjectRecord& object) {
  if (!object.IsAutomation()) return object.Window;
  const AnnObjectRecord* container = object.Automation().Container.get();
  return container && object.IsAlive() ? container->Window : nullptr;
}

bool AnnGetEscapeCancelFlag(const AnnObjectRecord& object) {
  const AnnObjectRecord* automation = AnnGetEventAutomation(object);
  return HasOption(ANN_OPTION_ESCAPE_CANCELS) && automation && automation->Automation().EscapePressed;
}

void AnnNotifyWindow(HWND window, uint32_t code, const void* parameter) {
  if (!window) return;
  // Spans the send, during which the host may call back into the library. SendMessageW returns
  // only once the window has handled the message, so the parameter may point to a local of the
  // caller, as the event record does.
  const HostCall call;
  SendMessageW(window, ANN_MSG_EVENT, code, reinterpret_cast<LPARAM>(parameter));
}

void AnnNotify(const AnnObjectRecord& object, uint32_t code) {
  AnnNotifyWindow(AnnEventWindow(object), code, object.Handle);
}

// A start without a window ends the broadcast at once, even if its descendants have one.
void AnnBroadcastEvent(AnnObjectRecord& object, uint32_t code) {
  if (!object.Window) return;
  Ignore(AnnForEachObject(object, {ANN_FLAG_RECURSE},
                          [&](AnnObjectRecord& each) {
                            AnnNotifyWindow(each.Window, code, each.Handle);
                            return ANN_SUCCESS;
                          }),
         kVisitorNeverFails);
}

void AnnNotifyChanged(const AnnObjectRecord& object) {
  if (const AnnObjectRecord* automation = AnnGetEventAutomation(object)) {
    AnnNotifyWindow(AnnEventWindow(object), ANN_NOTIFY_CHANGED, automation->Automation().Container.handle());
  }
}

void AnnNotifyObjectsChanged(AnnObjectRecord& start, uint32_t flags) {
  // The selection and container filters are kept out of the walk's own flags and tested for each
  // object, since the start must be visited for its ANN_NOTIFY_CHANGED even where the filter
  // rejects it.
  const Walk filter{flags & (ANN_FLAG_SELECTED | ANN_FLAG_NO_CONTAINERS)};
  // Where only the selected objects are told of, the subtrees that hold none are passed over.
  if (filter.Flags == ANN_FLAG_SELECTED &&
      (flags & (ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE)) == ANN_FLAG_RECURSE) {
    if (!start.IsAlive()) return;
    if (start.IsSelected()) AnnNotifyWindow(start.Window, ANN_NOTIFY_OBJECT_CHANGED, start.Handle);
    // Selection is read again because the message before may have changed it. The condition
    // matches that of the full walk below, so both paths tell the host the same.
    if (start.IsSelected() || start.IsContainer())
      AnnNotifyWindow(start.Window, ANN_NOTIFY_CHANGED, start.Handle);
    NotifySelectedWithin(start);
    return;
  }
  Ignore(AnnForEachObject(start, {flags & (ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE)},
                          [&](AnnObjectRecord& object) {
                            if (filter.Passes(object))
                              AnnNotifyWindow(object.Window, ANN_NOTIFY_OBJECT_CHANGED, object.Handle);
                            // Under ANN_FLAG_SELECTED, an unselected container as start still gets
                            // ANN_NOTIFY_CHANGED, though no ANN_NOTIFY_OBJECT_CHANGED; an
                            // unselected start that is no container gets neither.
                            if (&object == &start && (!filter.Has(ANN_FLAG_SELECTED) || object.IsSelected() ||
                                                      object.IsContainer())) {
                              AnnNotifyWindow(object.Window, ANN_NOTIFY_CHANGED, object.Handle);
                            }
                            return ANN_SUCCESS;
                          }),
         kVisitorNeverFails);
}

Status AnnSetActiveState(AnnObjectRecord& object, uint32_t state) {
  if (state != ANN_ACTIVE && state != ANN_INACTIVE) return ANN_ERR_INVALID_PARAMETER;
  // The new state is stored before the host is told, so a call back from the notification sees it,
  // and setting the same state again stays silent.
  if (std::exchange(object.ActiveState, state) != state) {
    AnnNotify(object, state == ANN_ACTIVE ? ANN_NOTIFY_ACTIVATED : ANN_NOTIFY_DEACTIVATED);
  }
  return ANN_SUCCESS;
}

bool AnnWouldFireEvent(const AnnObjectRecord& object) {
  return AnnEventWindow(object) && AnnEventsEnabled(object);
}

EventResult AnnFireEvent(const AnnObjectRecord& object, const Event& event, uint32_t when) {
  // Tested first, since a dead object has no automation and would otherwise count as NotSent,
  // which lets callers go ahead with the change.
  if (!object.IsAlive()) return EventResult::Cancelled;
  if (!AnnWouldFireEvent(object)) return EventResult::NotSent;
  // Continue starts as TRUE, so a host that leaves the record alone lets the operation proceed.
  AnnEventRecord record{.Size = sizeof(AnnEventRecord),
                        .Object = object.Handle,
                        .Event = event.Code,
                        .Continue = TRUE,
                        .Kind = event.Kind,
                        .When = when,
                        .Busy = AnnGetEventAutomation(object)->Automation().BusyMask,
                        .Value = event.Value};
  AnnNotifyWindow(AnnEventWindow(object), ANN_NOTIFY_EVENT, &record);
  // Only exactly TRUE proceeds; another nonzero value cancels, as does the object's destruction
  // during the event.
  return record.Continue == TRUE && object.IsAlive() ? EventResult::Proceed : EventResult::Cancelled;
}

Status AnnChangeWithEvents(AnnObjectRecord& object, const Event& event, bool differs,
                           FunctionRef<Status()> change) {
  // NotSent still runs the change, but then no after event follows, so the host gets an after
  // event only for a before event that it let pass.
  const EventResult before = differs ? AnnFireEvent(object, event, ANN_EVENT_BEFORE) : EventResult::NotSent;
  if (before == EventResult::Cancelled) return ANN_FAILURE;
  const Status status = change();
  if (status == ANN_SUCCESS && before == EventResult::Proceed) AnnFireEvent(object, event, ANN_EVENT_AFTER);
  return status;
}

EventResult AnnFireOperationEvent(const AnnObjectRecord& object, const Event& event, uint32_t when) {
  AnnObjectRecord* automation = AnnGetEventAutomation(object);
  // Set before sending, so that the record's Busy field already shows this operation.
  if (automation && when == ANN_EVENT_BEFORE) automation->Automation().BusyMask |= BusyBitOf(event.Code);
  const EventResult result = AnnFireEvent(object, event, when);
  // After a before event that proceeds, the bit stays until the after event has been sent; a
  // cancelled or unsent one drops it at once.
  if (automation && (when == ANN_EVENT_AFTER || result != EventResult::Proceed)) {
    automation->Automation().BusyMask &= ~BusyBitOf(event.Code);
  }
  return result;
}

// The automation is looked up before the event goes out, as the members are declared in that
// order. An unsent event does not count as cancelled.
Operation::Operation(const AnnObjectRecord& object, const Event& event)
    : object_(object),
      automation_(AnnGetEventAutomation(object)),
      event_(event),
      cancelled_(AnnFireOperationEvent(object, event, ANN_EVENT_BEFORE) == EventResult::Cancelled) {}

Operation::~Operation() {
  // Uses the kept automation, since the object may be dead by now and a new lookup would find
  // none. If Finish has already cleared the bit, this changes nothing.
  if (automation_) automation_->Automation().BusyMask &= ~BusyBitOf(event_.Code);
}

void Operation::Finish() const { AnnFireOperationEvent(object_, event_, ANN_EVENT_AFTER); }

}  // namespace zkann
