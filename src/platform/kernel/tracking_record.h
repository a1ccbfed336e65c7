// The tracker's counters and controls. Tests find them in a section of the module, so they need no export.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zkann {

// A block of memory or a Windows object that the library still holds.
struct TrackedItem {
  const char* Kind;
  size_t Size;         // Memory only.
  const void* Caller;  // Memory only: the code that asked for it.
  const char* File;    // Objects only.
  uint32_t Line;
};

using TrackedItemVisitor = void (*)(const TrackedItem& item, void* context);

// Setting a countdown to n makes the n-th operation from now fail, once; it then reads 0.
using FailureCountdown = std::atomic<uint32_t>;

struct TrackingRecord {
  static constexpr uint32_t kVersion = 1;

  uint32_t Version = kVersion;
  std::atomic<intptr_t> LiveBlocks = 0;
  std::atomic<intptr_t> LiveObjects = 0;

  // The rest works in the checked build only; elsewhere the functions are null.
  FailureCountdown AllocationCountdown = 0;
  FailureCountdown WriteCountdown = 0;
  // Items are numbered as they are made; this is the number of the next.
  std::atomic<uint64_t> NextSerial = 0;
  // The visitor runs under the tracker's lock, and must not allocate through it.
  void (*VisitLiveItems)(uint64_t firstSerial, TrackedItemVisitor visit, void* context) = nullptr;
  // Ends the process if any block was overrun, or written to after it was freed.
  void (*VerifyMemory)() = nullptr;
};

}  // namespace zkann

#define ZKANN_TRACKING_SECTION ".zktrack"
