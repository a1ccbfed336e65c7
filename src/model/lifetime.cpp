// The handle table, and the records that wait to be freed.
#include "model/lifetime.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "model/object.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/tracking.h"

namespace zkann {
namespace {

// A handle is a slot's index under the slot's generation, which is never 0.
class HandleTable {
 public:
  AnnHandle Add(AnnObjectRecord& object) {
    const uintptr_t index = freeCount_ > kRestingSlots ? TakeFreeSlot() : AppendSlot();
    slots_[index].Object = &object;
    return reinterpret_cast<AnnHandle>(uintptr_t{slots_[index].Generation} << kIndexBits | index);
  }

  AnnObjectRecord* Find(AnnHandle handle) const {
    const uintptr_t index = IndexOf(handle);
    const uintptr_t generation = reinterpret_cast<uintptr_t>(handle) >> kIndexBits;
    return index < slots_.size() && slots_[index].Generation == generation ? slots_[index].Object : nullptr;
  }

  void Remove(AnnHandle handle) {
    const auto index = static_cast<uint32_t>(IndexOf(handle));
    slots_[index] = {.Generation = slots_[index].Generation % kLastGeneration + 1};
    (freeCount_++ == 0 ? firstFree_ : slots_[lastFree_].NextFree) = index;
    lastFree_ = index;
  }

  void ReleaseIfEmpty() {
    if (freeCount_ != slots_.size() || slots_.empty()) return;
    firstGeneration_ = std::ranges::max(slots_, {}, &Slot::Generation).Generation;
    slots_ = std::vector<Slot>();
    freeCount_ = 0;
  }

 private:
  // 32-bit address space runs out long before two million records exist.
  static constexpr int kIndexBits = sizeof(AnnHandle) == sizeof(uint32_t) ? 21 : 32;
  static constexpr uintptr_t kIndexMask = (uintptr_t{1} << kIndexBits) - 1;
  static constexpr auto kLastGeneration = static_cast<uint32_t>(UINTPTR_MAX >> kIndexBits);

  // Freed slots queue up, so that even the 11 generation bits of a 32-bit handle last for millions of
  // objects.
  static constexpr size_t kRestingSlots = 4096;

  struct Slot {
    AnnObjectRecord* Object = nullptr;
    uint32_t Generation = 0;
    uint32_t NextFree = 0;
  };

  static uintptr_t IndexOf(AnnHandle handle) { return reinterpret_cast<uintptr_t>(handle) & kIndexMask; }

  uintptr_t TakeFreeSlot() {
    --freeCount_;
    return std::exchange(firstFree_, slots_[firstFree_].NextFree);
  }

  uintptr_t AppendSlot() {
    if (slots_.size() > kIndexMask) throw std::bad_alloc();
    slots_.push_back({.Generation = firstGeneration_});
    return slots_.size() - 1;
  }

  std::vector<Slot> slots_;
  size_t freeCount_ = 0;
  uint32_t firstFree_ = 0;
  uint32_t lastFree_ = 0;
  uint32_t firstGeneration_ = 1;
};

constinit HandleTable g_Handles;
// Enough wholly free chunks for the snapshot of a page of ten thousand objects that an undo step lets go, so
// that the next step's copy takes them back without asking the heap, which may have given their pages back to
// the system meanwhile.
constexpr size_t kKeptRecordBytes = size_t{48} << 20;
constinit RecycledBlocks g_RecordBlocks{sizeof(AnnObjectRecord),
                                        kKeptRecordBytes / RecycledBlocks::kChunkBytes};
uint64_t g_LastSerial = 0;
HostCall* g_HostCall = nullptr;

// The host has control until it first calls the library.
HostCall g_Process;

// Kills the subtree without calling anything that could reach the host, and chains up its records.
void KillSubtree(AnnObjectRecord& top, AnnObjectRecord*& chain) {
  for (AnnObjectRecord* object = &top; object;) {
    while (object->LastChild) object = object->LastChild;
    AnnObjectRecord* next = object == &top ? nullptr : object->Parent;
    AnnUnlinkObject(*object);
    g_Handles.Remove(object->Handle);
    object->Destroyed = true;
    object->Window = nullptr;
    object->NextDestroyed = std::exchange(chain, object);
    object = next;
  }
}

}  // namespace

void* AnnObjectRecord::operator new(size_t size) { return g_RecordBlocks.Allocate(size); }

void AnnObjectRecord::operator delete(void* block, size_t size) noexcept { g_RecordBlocks.Free(block, size); }

AnnObjectRecord* FindObject(AnnHandle handle) noexcept { return g_Handles.Find(handle); }

ObjectRef::ObjectRef(const AnnObjectRecord* object) : handle_(HandleOf(object)) {}

ObjectPtr RegisterObject(std::unique_ptr<AnnObjectRecord> record) {
  record->Handle = g_Handles.Add(*record);
  record->Serial = ++g_LastSerial;
  return ObjectPtr(record.release());
}

void ReleaseHandleTable() noexcept { g_Handles.ReleaseIfEmpty(); }

void AnnFreeObject(AnnObjectRecord& object) noexcept {
  if (!object.IsAlive()) return;
  const CallScope scope;
  AnnObjectRecord* chain = nullptr;
  KillSubtree(object, chain);
  while (chain) {
    AnnObjectRecord& dead = *std::exchange(chain, chain->NextDestroyed);
    dead.Attachments.Tell(&Attachment::OnObjectDestroyed, dead);
    HostCall* keeper = g_HostCall;
    while (dead.Serial <= keeper->lastSerialBefore_) keeper = keeper->outer_;
    dead.NextDestroyed = std::exchange(keeper->destroyed_, &dead);
  }
}

CallScope::CallScope() noexcept { ++g_HostCall->openScopes_; }

CallScope::~CallScope() {
  HostCall& level = *g_HostCall;
  // Still open meanwhile, since freeing a record may destroy trees that it owns.
  while (level.openScopes_ == 1 && level.destroyed_) {
    delete std::exchange(level.destroyed_, level.destroyed_->NextDestroyed);
  }
  --level.openScopes_;
}

// The host may select anything into a context that is being drawn on.
HostCall::HostCall() noexcept : outer_(std::exchange(g_HostCall, this)), lastSerialBefore_(g_LastSerial) {
  NoteGuardedSelection();
}

HostCall::~HostCall() {
  if (outer_) g_HostCall = outer_;
  NoteGuardedSelection();
}

}  // namespace zkann
