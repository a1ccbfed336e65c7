// The tracked allocator and the count of Windows objects.
#include "platform/kernel/tracking.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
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

struct RecycledBlocks::Chunk {
  struct Freed {
    Freed* Next;
  };

  static constexpr size_t Header() noexcept {
    constexpr size_t kAlignment = alignof(std::max_align_t);
    return (sizeof(Chunk) + kAlignment - 1) / kAlignment * kAlignment;
  }
  char* Blocks() noexcept { return reinterpret_cast<char*>(this) + Header(); }

  Chunk* Previous = nullptr;
  Chunk* Next = nullptr;
  Freed* FirstFreed = nullptr;
  // Blocks past these have never been handed out, so that a new chunk is not written all through at once.
  size_t Carved = 0;
  size_t Used = 0;
};

namespace {

// A total order of addresses, which plain comparison of unrelated pointers does not promise.
constexpr std::less<const void*> kBefore;

}  // namespace

void* RecycledBlocks::Allocate(size_t size) {
  if (kChecked || size != size_) return ::operator new(size);
  Chunk& chunk = open_ ? *open_ : AddChunk();
  void* block = chunk.FirstFreed ? static_cast<void*>(std::exchange(chunk.FirstFreed, chunk.FirstFreed->Next))
                                 : chunk.Blocks() + chunk.Carved++ * size_;
  if (chunk.Used++ == 0) --freeChunks_;
  if (chunk.Used == perChunk_) Close(chunk);
  ++g_Tracking.LiveBlocks;
  return block;
}

void RecycledBlocks::Free(void* block, size_t size) noexcept {
  if (kChecked || size != size_ || !block) return ::operator delete(block);
  Chunk& chunk = ChunkOf(block);
  chunk.FirstFreed = new (block) Chunk::Freed{chunk.FirstFreed};
  if (chunk.Used-- == perChunk_) Open(chunk);
  --g_Tracking.LiveBlocks;
  if (chunk.Used == 0 && ++freeChunks_ > keptChunks_) Release(chunk);
}

void RecycledBlocks::ReleaseAll() noexcept {
  for (RecycledBlocks* pool = g_Pools; pool; pool = pool->nextPool_) pool->ReleaseFreeChunks();
}

RecycledBlocks::Chunk& RecycledBlocks::AddChunk() {
  if (chunkCount_ == chunkCapacity_) {
    const size_t capacity = std::max<size_t>(16, 2 * chunkCapacity_);
    void* grown = std::realloc(chunks_, capacity * sizeof(Chunk*));
    if (!grown) throw std::bad_alloc();
    chunks_ = static_cast<Chunk**>(grown);
    chunkCapacity_ = capacity;
  }
  perChunk_ = std::max<size_t>(1, (kChunkBytes - Chunk::Header()) / size_);
  void* memory = std::malloc(Chunk::Header() + perChunk_ * size_);
  if (!memory) throw std::bad_alloc();
  Chunk* chunk = new (memory) Chunk;
  Chunk** const end = chunks_ + chunkCount_;
  Chunk** const place = std::upper_bound(chunks_, end, chunk, kBefore);
  std::copy_backward(place, end, end + 1);
  *place = chunk;
  ++chunkCount_;
  ++freeChunks_;
  if (!std::exchange(listed_, true)) nextPool_ = std::exchange(g_Pools, this);
  Open(*chunk);
  return *chunk;
}

bool RecycledBlocks::Holds(Chunk& chunk, const void* block) const noexcept {
  return reinterpret_cast<uintptr_t>(block) - reinterpret_cast<uintptr_t>(chunk.Blocks()) < perChunk_ * size_;
}

RecycledBlocks::Chunk& RecycledBlocks::ChunkOf(const void* block) noexcept {
  if (lastFound_ && Holds(*lastFound_, block)) return *lastFound_;
  // The block lies in the last chunk that starts before it.
  Chunk** const after = std::upper_bound(chunks_, chunks_ + chunkCount_, block, kBefore);
  lastFound_ = after[-1];
  return *lastFound_;
}

void RecycledBlocks::Open(Chunk& chunk) noexcept {
  chunk.Previous = nullptr;
  chunk.Next = std::exchange(open_, &chunk);
  if (chunk.Next) chunk.Next->Previous = &chunk;
}

void RecycledBlocks::Close(Chunk& chunk) noexcept {
  (chunk.Previous ? chunk.Previous->Next : open_) = chunk.Next;
  if (chunk.Next) chunk.Next->Previous = chunk.Previous;
  chunk.Previous = chunk.Next = nullptr;
}

void RecycledBlocks::Release(Chunk& chunk) noexcept {
  Close(chunk);
  Chunk** const end = chunks_ + chunkCount_;
  Chunk** const place = std::lower_bound(chunks_, end, &chunk, kBefore);
  std::copy(place + 1, end, place);
  --chunkCount_;
  --freeChunks_;
  if (lastFound_ == &chunk) lastFound_ = nullptr;
  chunk.~Chunk();
  std::free(&chunk);
}

void RecycledBlocks::ReleaseFreeChunks() noexcept {
  // From the end, since a release moves the chunks after it.
  for (size_t i = chunkCount_; i-- > 0;) {
    if (chunks_[i]->Used == 0) Release(*chunks_[i]);
  }
  if (chunkCount_ != 0) return;
  std::free(std::exchange(chunks_, nullptr));
  chunkCapacity_ = 0;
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
