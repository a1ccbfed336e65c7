// The tracked allocator and the count of Windows objects.
#include "platform/kernel/tracking.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "platform/kernel/checked_heap.h"
#include "platform/kernel/tracking_record.h"

// Frees the C++ run-time's reserve for exceptions, which it would otherwise lose at every unload.
namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace zkann {
namespace {

#ifdef ZKANN_CHECKED
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

[[gnu::section(ZKANN_TRACKING_SECTION), gnu::used]] constinit TrackingRecord g_Tracking{
    .VisitLiveItems = kChecked ? CheckedVisitLiveItems : nullptr,
    .VerifyMemory = kChecked ? CheckedVerifyMemory : nullptr,
};

// Every pool that has kept a block, so that the last clean-up can empty them.
constinit RecycledBlocks* g_Pools = nullptr;

// Constructed before every other static object, and so destroyed after them all.
struct LastCleanUp {
  ~LastCleanUp() {
    RecycledBlocks::ReleaseAll();
    if constexpr (kChecked) CheckedReleaseQuarantine();
    __gnu_cxx::__freeres();
  }
};
[[gnu::init_priority(101)]] const LastCleanUp g_LastCleanUp;

bool Expires(FailureCountdown& countdown) {
  if constexpr (!kChecked) return false;
  uint32_t left = countdown.load();
  while (left != 0 && !countdown.compare_exchange_weak(left, left - 1)) {
  }
  return left == 1;
}

void* Allocate(size_t size, const void* caller) {
  if (Expires(g_Tracking.AllocationCountdown)) throw std::bad_alloc();
  void* block =
      kChecked ? CheckedAllocate(size, caller, g_Tracking.NextSerial++) : std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  ++g_Tracking.LiveBlocks;
  return block;
}

void Free(void* block) {
  if (!block) return;
  --g_Tracking.LiveBlocks;
  kChecked ? CheckedFree(block) : std::free(block);
}

}  // namespace

void KernelTrackAdd(TrackedKind kind, const void* value, std::source_location where) noexcept {
  if (!value) return;
  ++g_Tracking.LiveObjects;
  if constexpr (kChecked) CheckedRememberObject(kind, value, where, g_Tracking.NextSerial++);
}

void KernelTrackRemove(TrackedKind kind, const void* value) noexcept {
  if (!value) return;
  --g_Tracking.LiveObjects;
  if constexpr (kChecked) CheckedForgetObject(kind, value);
}

void* RecycledBlocks::Allocate(size_t size) {
  if (kChecked || size != size_ || !first_) return ::operator new(size);
  Kept* block = std::exchange(first_, first_->Next);
  --count_;
  ++g_Tracking.LiveBlocks;
  return block;
}

void RecycledBlocks::Free(void* block, size_t size) noexcept {
  if (kChecked || size != size_ || count_ >= keep_ || !block) return ::operator delete(block);
  if (!std::exchange(listed_, true)) nextPool_ = std::exchange(g_Pools, this);
  first_ = new (block) Kept{first_};
  ++count_;
  --g_Tracking.LiveBlocks;
}

void RecycledBlocks::ReleaseAll() noexcept {
  for (RecycledBlocks* pool = g_Pools; pool; pool = pool->nextPool_) {
    while (pool->first_) {
      ++g_Tracking.LiveBlocks;
      zkann::Free(std::exchange(pool->first_, pool->first_->Next));
    }
    pool->count_ = 0;
  }
}

bool KernelShouldFailWrite() noexcept { return Expires(g_Tracking.WriteCountdown); }

}  // namespace zkann

// The run-time is linked statically, so these replace the operators of this module alone. Its nothrow forms
// call them.
void* operator new(size_t size) { return zkann::Allocate(size, __builtin_return_address(0)); }
void* operator new[](size_t size) { return zkann::Allocate(size, __builtin_return_address(0)); }
void operator delete(void* block) noexcept { zkann::Free(block); }
void operator delete[](void* block) noexcept { zkann::Free(block); }
void operator delete(void* block, size_t) noexcept { zkann::Free(block); }
void operator delete[](void* block, size_t) noexcept { zkann::Free(block); }
