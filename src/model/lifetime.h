// Handles, ownership of records, and why a record survives a message to the host.
//
// The host may destroy any object whenever the library calls it. A destroyed object loses its handle, its
// links and its window at once, but its record stays in memory until every call that could hold a reference
// to it has returned. So within one call a reference never dangles, and code that has called the host only
// asks IsAlive() to learn whether there is still work to do. What outlives a call holds an ObjectRef.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/invalidation.h"
#include "platform/kernel/status.h"
#include "zkann/base.h"

namespace zkann {

struct AnnObjectRecord;

// Null for a null, stale or foreign handle.
AnnObjectRecord* FindObject(AnnHandle handle) noexcept;

// Does not keep its object alive, and reads as null once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(const AnnObjectRecord* object);
  ObjectRef(const AnnObjectRecord& object) : ObjectRef(&object) {}

  AnnObjectRecord* get() const { return FindObject(handle_); }
  AnnObjectRecord* operator->() const { return get(); }
  AnnObjectRecord& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  AnnHandle handle() const { return get() ? handle_ : nullptr; }

 private:
  AnnHandle handle_ = nullptr;
};

// Unlinks the object and destroys it with its descendants. No event, no redraw; nothing for a dead object.
void AnnFreeObject(AnnObjectRecord& object) noexcept;

struct ObjectDeleter {
  void operator()(AnnObjectRecord* object) const noexcept { AnnFreeObject(*object); }
};

// Owns a tree that has no container. Release it when a container or the host takes it over. Keep one beyond
// the current call only if the host never saw the handle.
using ObjectPtr = std::unique_ptr<AnnObjectRecord, ObjectDeleter>;

// Gives a new record its handle.
ObjectPtr RegisterObject(std::unique_ptr<AnnObjectRecord> record);

// For shut-down: gives the table's memory back, unless the host still has objects.
void ReleaseHandleTable() noexcept;

// One call into the library. The records destroyed during it are freed when the outermost one ends.
class CallScope {
 public:
  CallScope() noexcept;
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
};

// One call out to the host. Objects that the host both makes and destroys meanwhile are unknown to the
// waiting code, so they are freed without delay; otherwise a host that works for long would pile them up.
class HostCall {
 public:
  HostCall() noexcept;
  ~HostCall();
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

 private:
  friend class CallScope;
  friend void AnnFreeObject(AnnObjectRecord&) noexcept;

  RepaintBarrier repaint_;
  HostCall* outer_;
  uint64_t lastSerialBefore_;
  int openScopes_ = 0;
  AnnObjectRecord* destroyed_ = nullptr;
};

// Every export, and every window, dialog and hook procedure, does its work inside one of these.
template <typename Work>
Status EnterLibrary(Work&& work) noexcept {
  const CallScope scope;
  return Guarded(work);
}

template <typename Work>
std::invoke_result_t<Work> EnterLibrary(std::invoke_result_t<Work> onFailure, Work&& work) noexcept {
  const CallScope scope;
  return Guarded(onFailure, work);
}

}  // namespace zkann
