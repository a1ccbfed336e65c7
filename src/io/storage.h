// Moves whole runs of bytes out of and into part of a file or a global block. A failed store changes nothing.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/kernel/bytes.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/status.h"

namespace zkann {

inline constexpr uint64_t kToEndOfFile = std::numeric_limits<uint64_t>::max();

// Fewer bytes than `size` where the file ends earlier.
Status ReadRegion(int descriptor, uint32_t offset, uint64_t size, Bytes& bytes);

// What becomes of the part of a file that lies behind the bytes written.
enum class FileTail { Keep, Cut };

// Leaves the descriptor behind the bytes.
Status WriteRegion(int descriptor, uint32_t offset, ByteView bytes, FileTail tail);

// A movable block, as the clipboard and the host expect.
GlobalBlock NewBlock(ByteView bytes);

// A movable block that bytes are written into as they come, so that it is handed out as it is: nothing in it
// is set before it is written, and nothing is copied once it is whole. Locked while it is written.
class GrowingBlock {
 public:
  GrowingBlock() = default;
  GrowingBlock(const GrowingBlock&) = delete;
  GrowingBlock& operator=(const GrowingBlock&) = delete;
  ~GrowingBlock() { Unlock(); }

  // Makes room for `capacity` bytes in all, keeping the first `used`, and answers where they begin.
  uint8_t* Resize(size_t used, size_t capacity);
  // The block, cut to the first `used` bytes. Where Windows keeps it larger, the rest is zeros.
  GlobalBlock Release(size_t used);

 private:
  void Lock();
  void Unlock() noexcept;

  GlobalBlock block_;
  uint8_t* data_ = nullptr;
};

// Only a fixed block needs another handle when it grows.
enum class BlockHandle { MayChange, MustStay };

// Resizes the host's block to the bytes. Where Windows keeps it larger, the rest is zeros.
Status StoreInBlock(HGLOBAL& block, ByteView bytes, BlockHandle handle);

inline ByteView ContentsOf(const LockedBlock& block) { return {block.data(), block.size()}; }

}  // namespace zkann
