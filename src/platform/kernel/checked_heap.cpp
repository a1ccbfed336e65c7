// Guard bytes catch overruns; poison and a quarantine catch use after free.
//
// All state here is constant-initialised and has no destructor: other static objects allocate before this
// file's would be constructed, and free after they would be destroyed.
#include "platform/kernel/checked_heap.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zkann {
namespace {

// Each block from malloc gets a header and a run of guard bytes on either side, and sits in a list
// while it is live. Freeing checks the guards, overwrites the contents and moves the block to a
// quarantine, where later writes show up when it is finally released. Notes on other objects are
// kept in a list of their own, and whatever remains in the two lists can be visited as leaks. One
// lock protects all of these lists, and the bookkeeping takes its own memory straight from malloc.
constexpr size_t kGuardSize = 16;
constexpr uint8_t kGuardByte = 0xFD;
constexpr uint8_t kFreshByte = 0xCD;
constexpr uint8_t kFreedByte = 0xDD;
// Filling all of a huge block would touch pages that its owner never does.
constexpr size_t kMostBytesFilled = 256 << 10;
constexpr size_t kQuarantineBytes = 16 << 20;

constexpr std::array kKindNames{"pen",
                                "brush",
                                "font",
                                "region",
                                "bitmap",
                                "palette",
                                "device context",
                                "metafile",
                                "enhanced metafile",
                                "menu",
                                "cursor",
                                "icon",
                                "global block",
                                "object"};
// Names are looked up by the enum's value, so they must follow its order, with Other last.
static_assert(kKindNames.size() == static_cast<size_t>(TrackedKind::Other) + 1);

// Links its nodes through their own Older and Newer fields, so that it needs no allocator.
template <typename Node>
struct Chain {
  Node* Oldest = nullptr;
  Node* Newest = nullptr;

  void Append(Node* node) {
    node->Older = Newest;
    node->Newer = nullptr;
    (Newest ? Newest->Newer : Oldest) = node;
    Newest = node;
  }

  // `node` must be in this very chain. It has one pair of links, so it has to leave one chain
  // before it is appended to another.
  void Remove(Node* node) {
    (node->Older ? node->Older->Newer : Oldest) = node->Newer;
    (node->Newer ? node->Newer->Older : Newest) = node->Older;
  }
};

enum class BlockState : uint32_t { Live = 0x4556494C, Freed = 0x45455246 };

// Followed in memory by a guard, the owner's bytes and another guard.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) Block {
  Block* Older;
  Block* Newer;
  size_t Size;
  const void* Caller;
  uint64_t Serial;
  BlockState State;

  // The reverse of Bytes: back over the front guard, then over one header.
  static Block* Of(void* memory) {
    return reinterpret_cast<Block*>(static_cast<uint8_t*>(memory) - kGuardSize) - 1;
  }
  uint8_t* FrontGuard() { return reinterpret_cast<uint8_t*>(this + 1); }
  uint8_t* Bytes() { return FrontGuard() + kGuardSize; }
  uint8_t* RearGuard() { return Bytes() + Size; }
  size_t FilledSize() const { return std::min(Size, kMostBytesFilled); }
};
// The header's size is a multiple of its alignment and the guard takes 16 bytes, so the owner's
// bytes stay aligned for operator new.
constexpr size_t kOverhead = sizeof(Block) + 2 * kGuardSize;

struct ObjectNote {
  ObjectNote* Older;
  ObjectNote* Newer;
  TrackedKind Kind;
  const void* Value;
  std::source_location Where;
  uint64_t Serial;
};

constinit SRWLOCK g_Lock = SRWLOCK_INIT;
constinit Chain<Block> g_LiveBlocks;
constinit Chain<Block> g_Quarantine;
constinit size_t g_QuarantinedBytes = 0;
constinit Chain<ObjectNote> g_Objects;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&g_Lock); }
  ~Locked() { ReleaseSRWLockExclusive(&g_Lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

[[noreturn]] void Fault(const char* what, const Block& block) {
  std::fprintf(stderr, "zkann: %s (a block of %zu bytes)\n", what, block.Size);
  std::fflush(stderr);
  std::abort();
}

bool IsFilled(const uint8_t* bytes, size_t size, uint8_t value) {
  // Comparing the run with itself shifted by one byte shows that each byte equals the next; with
  // the first one right, all are.
  return size == 0 || (bytes[0] == value && std::memcmp(bytes, bytes + 1, size - 1) == 0);
}

void VerifyGuards(Block& block) {
  if (!IsFilled(block.FrontGuard(), kGuardSize, kGuardByte)) Fault("write before the start", block);
  if (!IsFilled(block.RearGuard(), kGuardSize, kGuardByte)) Fault("write past the end", block);
}

void ShrinkQuarantine(size_t limit) {
  while (g_QuarantinedBytes > limit) {
    Block* block = g_Quarantine.Oldest;
    // Checked at the last moment before release, to cover the longest time. Only FilledSize bytes
    // were overwritten, so a huge block is checked in its first 256 KB.
    if (!IsFilled(block->Bytes(), block->FilledSize(), kFreedByte)) Fault("write after free", *block);
    g_Quarantine.Remove(block);
    // Must match what CheckedFree added, or the total drifts and the loop could run on with an
    // empty chain.
    g_QuarantinedBytes -= block->Size + kOverhead;
    std::free(block);
  }
}

}  // namespace

void* CheckedAllocate(size_t size, const void* caller, uint64_t serial) {
  // The size is tested before the addition, which would otherwise wrap round and yield a tiny
  // block for a huge request.
  void* storage = size <= SIZE_MAX - kOverhead ? std::malloc(size + kOverhead) : nullptr;
  if (!storage) return nullptr;
  Block* block =
      new (storage) Block{.Size = size, .Caller = caller, .Serial = serial, .State = BlockState::Live};
  std::memset(block->FrontGuard(), kGuardByte, kGuardSize);
  std::memset(block->Bytes(), kFreshByte, block->FilledSize());
  std::memset(block->RearGuard(), kGuardByte, kGuardSize);
  // Taken only now, since no other thread can know the block before it is listed.
  const Locked locked;
  g_LiveBlocks.Append(block);
  return block->Bytes();
}

// `memory` must not be null: the header is read from just in front of it.
void CheckedFree(void* memory) {
  Block* block = Block::Of(memory);
  const Locked locked;
  if (block->State == BlockState::Freed) Fault("freed twice", *block);
  if (block->State != BlockState::Live) Fault("freed but never allocated", *block);
  VerifyGuards(*block);
  block->State = BlockState::Freed;
  std::memset(block->Bytes(), kFreedByte, block->FilledSize());
  g_LiveBlocks.Remove(block);
  g_Quarantine.Append(block);
  g_QuarantinedBytes += block->Size + kOverhead;
  // The oldest go first, so the block just freed stays longest. One that is larger than the limit
  // by itself empties the quarantine and is released at once.
  ShrinkQuarantine(kQuarantineBytes);
}

void CheckedVerifyMemory() {
  const Locked locked;
  for (Block* block = g_LiveBlocks.Oldest; block; block = block->Newer) VerifyGuards(*block);
  // Emptying the quarantine is what checks the freed blocks for late writes.
  ShrinkQuarantine(0);
}

void CheckedReleaseQuarantine() {
  const Locked locked;
  ShrinkQuarantine(0);
}

void CheckedRememberObject(TrackedKind kind, const void* value, std::source_location where, uint64_t serial) {
  // Without memory for the note, a leak is still counted; only its place is unknown.
  void* storage = std::malloc(sizeof(ObjectNote));
  if (!storage) return;
  const Locked locked;
  g_Objects.Append(new (storage) ObjectNote{.Kind = kind, .Value = value, .Where = where, .Serial = serial});
}

void CheckedForgetObject(TrackedKind kind, const void* value) {
  const Locked locked;
  // Searched from the newest, so that of two notes with the same kind and value the later one
  // goes.
  ObjectNote* note = g_Objects.Newest;
  while (note && (note->Kind != kind || note->Value != value)) note = note->Older;
  // A value without a note is ignored, since CheckedRememberObject may have had no memory for one.
  if (!note) return;
  g_Objects.Remove(note);
  std::free(note);
}

// `visit` runs under the lock, which a thread cannot take twice, so it must not allocate, free or
// note objects through the functions here.
void CheckedVisitLiveItems(uint64_t firstSerial, TrackedItemVisitor visit, void* context) {
  const Locked locked;
  for (const ObjectNote* note = g_Objects.Oldest; note; note = note->Newer) {
    // Skips rather than stops: serials are handed in from outside before the lock is taken, so the
    // list need not be in their order.
    if (note->Serial < firstSerial) continue;
    const char* kind = kKindNames[static_cast<size_t>(note->Kind)];
    visit({.Kind = kind, .File = note->Where.file_name(), .Line = note->Where.line()}, context);
  }
  for (const Block* block = g_LiveBlocks.Oldest; block; block = block->Newer) {
    if (block->Serial < firstSerial) continue;
    visit({.Kind = "memory", .Size = block->Size, .Caller = block->Caller}, context);
  }
}

}  // namespace zkann
