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

// Hands out blocks of one size from chunks of about 64 KiB that it asks the heap for. The records of a large
// page come and go by the ten thousand (each undo step copies the page and lets an old copy go). Asked for
// each record, the system heap frees a block more slowly than the library destroys what was in it, and a heap
// without a front end for small sizes keeps blocks of neighbouring sizes on one free list that it searches
// first fit: once that list holds thousands of smaller fragments, every allocation walks them all. Chunks
// keep the heap's requests few and large, and a chunk whose blocks are all freed goes back to the heap once
// more than `keptChunks` such chunks are kept, so that a destroyed page gives its memory back. The heap
// promises no alignment to find a chunk by masking a block's address, so a freed block looks for it among the
// chunks in order of address. Blocks free in a chunk count as freed; chunks still kept go back when the
// module unloads. The checked build passes every block through, so that it still catches a block that is used
// after it was freed. One thread at a time.
class RecycledBlocks {
 public:
  // Few enough requests that the heap's search hardly matters, and small enough that a page's last chunk
  // wastes little.
  static constexpr size_t kChunkBytes = size_t{64} << 10;

  // Serves blocks of `size` bytes, a multiple of their alignment; other sizes pass through.
  constexpr RecycledBlocks(size_t size, size_t keptChunks) noexcept : size_(size), keptChunks_(keptChunks) {}

  void* Allocate(size_t size);
  void Free(void* block, size_t size) noexcept;
  // How many chunks this pool holds from the heap, whether in use or kept.
  size_t Chunks() const noexcept { return chunkCount_; }
  // Gives every pool's wholly free chunks back to the heap.
  static void ReleaseAll() noexcept;

 private:
  struct Chunk;

  Chunk& AddChunk();
  bool Holds(Chunk& chunk, const void* block) const noexcept;
  Chunk& ChunkOf(const void* block) noexcept;
  void Open(Chunk& chunk) noexcept;
  void Close(Chunk& chunk) noexcept;
  void Release(Chunk& chunk) noexcept;
  void ReleaseFreeChunks() noexcept;

  size_t size_;
  size_t keptChunks_;
  size_t perChunk_ = 0;
  size_t freeChunks_ = 0;
  // The chunks that have a block to give, most recently opened first.
  Chunk* open_ = nullptr;
  // Every chunk, in order of address, so that a freed block finds its own.
  Chunk** chunks_ = nullptr;
  size_t chunkCount_ = 0;
  size_t chunkCapacity_ = 0;
  // Blocks freed together mostly come from one chunk.
  Chunk* lastFound_ = nullptr;
  RecycledBlocks* nextPool_ = nullptr;
  bool listed_ = false;
};

// Ask before each write to a file: true when a test wants this one to fail. Only the checked build ever does.
bool KernelShouldFailWrite() noexcept;

}  // namespace zkann
