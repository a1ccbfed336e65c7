// Tells the host what happens. Whatever is called from here may destroy any object: see lifetime.h.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/function_ref.h"
#include "platform/kernel/status.h"
#include "zkann/events.h"

namespace zkann {

// An automation governs itself; any other object is governed by its root's.
AnnObjectRecord* AnnGetEventAutomation(const AnnObjectRecord& object);

bool AnnEventsEnabled(const AnnObjectRecord& object);

// The object's window; for an automation, its container's.
HWND AnnEventWindow(const AnnObjectRecord& object);

// Whether Escape has cancelled the drag under way.
bool AnnGetEscapeCancelFlag(const AnnObjectRecord& object);

// Notifications: sent to any window, with or without an automation, and not cancellable.

void AnnNotifyWindow(HWND window, uint32_t code, const void* parameter);
void AnnNotify(const AnnObjectRecord& object, uint32_t code);
// For the object and each descendant.
void AnnBroadcastEvent(AnnObjectRecord& object, uint32_t code);
// ANN_NOTIFY_CHANGED with the governing automation's container.
void AnnNotifyChanged(const AnnObjectRecord& object);
// ANN_NOTIFY_OBJECT_CHANGED for each object of the walk, and ANN_NOTIFY_CHANGED for its start.
void AnnNotifyObjectsChanged(AnnObjectRecord& start, uint32_t flags);

// Changes ActiveState and notifies when it differs.
Status AnnSetActiveState(AnnObjectRecord& object, uint32_t state);

// Events: sent only under an automation that has them enabled.

struct Event {
  uint32_t Code = 0;
  uint32_t Kind = ANN_VALUE_NONE;
  AnnEventValue Value = {};
};

enum class EventResult {
  Proceed,
  Cancelled,  // Also when the object did not survive the event.
  NotSent,
};

bool AnnWouldFireEvent(const AnnObjectRecord& object);
EventResult AnnFireEvent(const AnnObjectRecord& object, const Event& event, uint32_t when);

// Runs the change between its before and after events, which are left out unless the value `differs`.
// Answers ANN_FAILURE, without running it, when the host cancels.
Status AnnChangeWithEvents(AnnObjectRecord& object, const Event& event, bool differs,
                           FunctionRef<Status()> change);

// Also keeps the operation's busy bit. For operations that span several calls; the others use Operation.
EventResult AnnFireOperationEvent(const AnnObjectRecord& object, const Event& event, uint32_t when);

// Sends an operation's before event. Its busy bit ends with the scope, also if Finish is never reached.
class Operation {
 public:
  Operation(const AnnObjectRecord& object, const Event& event);
  ~Operation();
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  bool Cancelled() const { return cancelled_; }
  // Sends the after event.
  void Finish() const;

 private:
  const AnnObjectRecord& object_;
  AnnObjectRecord* automation_;
  Event event_;
  bool cancelled_;
};

}  // namespace zkann
