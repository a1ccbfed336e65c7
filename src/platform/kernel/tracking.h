// Counts what the library holds (memory, Windows objects, global blocks), so that leaks can be found.
#pragma once

#include <cstdint>
#include <source_location>

namespace zkann {

enum class TrackedKind : uint8_t {
  Pen,
  Brush,
  Font,
  Region,
  Bitmap,
  Palette,
  DeviceContext,
  Metafile,
  EnhMetafile,
  Menu,
  Cursor,
  Icon,
  GlobalBlock,
  Other,
};

// Memory needs no call: the library's operator new and delete are the tracked allocator.
//
// Both calls ignore a null value, never throw, and work on any thread and during static initialisation and
// destruction. Remove an object when it is freed, and also when it is handed to the host or to Windows.
void KernelTrackAdd(TrackedKind kind, const void* value,
                    std::source_location where = std::source_location::current()) noexcept;
void KernelTrackRemove(TrackedKind kind, const void* value) noexcept;

// Keeps freed blocks of one size for the next allocations of that size. The records of a large page come and
// go by the ten thousand (each undo step copies the page and lets an old copy go), and the system heap takes
// longer to free such a block than the library takes to destroy what was in it. Kept blocks count as freed
// and go back to the heap when the module unloads. The checked build keeps none, so that it still catches a
// block that is used after it was freed. One thread at a time.
class RecycledBlocks {
 public:
  // Keeps at most `keep` blocks of `size` bytes; other sizes pass through.
  constexpr RecycledBlocks(size_t size, size_t keep) noexcept : size_(size), keep_(keep) {}

  void* Allocate(size_t size);
  void Free(void* block, size_t size) noexcept;
  // Gives every pool's blocks back to the heap.
  static void ReleaseAll() noexcept;

 private:
  struct Kept {
    Kept* Next;
  };

  size_t size_;
  size_t keep_;
  size_t count_ = 0;
  Kept* first_ = nullptr;
  RecycledBlocks* nextPool_ = nullptr;
  bool listed_ = false;
};

// Ask before each write to a file: true when a test wants this one to fail. Only the checked build ever does.
bool KernelShouldFailWrite() noexcept;

}  // namespace zkann
