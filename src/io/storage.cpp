// Checked transfers to files and global blocks.
#include "io/storage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <tuple>
#include <utility>

#include "platform/kernel/descriptor.h"

namespace zkann {
namespace {

// Copies bytes between buffers and open files or global blocks, and checks that each transfer was
// complete. WriteRegion reads what it is about to overwrite through ReadRegion, so that PutBack
// can restore it when the write or the cut fails. Blocks are filled under a lock, with zeros
// behind the bytes. GrowingBlock stays locked between Resize calls, and Release unlocks it and
// gives up ownership.
bool SeekTo(int descriptor, int64_t position) { return KernelFdSeek(descriptor, position) == position; }

// What this cannot put back, nothing can: the caller reports the failure either way.
void PutBack(int descriptor, uint32_t offset, ByteView overwritten, int64_t fileSize) {
  // First takes off what the write added, then restores the old bytes. With 30 bytes written at
  // offset 90 of a 100-byte file, the file goes back from 120 to 100 bytes and the 10 overwritten
  // ones return.
  if (SeekTo(descriptor, fileSize)) std::ignore = KernelFdTruncate(descriptor);
  if (SeekTo(descriptor, offset)) std::ignore = KernelFdWrite(descriptor, overwritten);
}

bool Fill(HGLOBAL block, ByteView bytes) {
  const LockedBlock locked{block};
  if (!locked || locked.size() < bytes.size()) return false;
  std::fill(std::ranges::copy(bytes, locked.data()).out, locked.data() + locked.size(), uint8_t{0});
  return true;
}

// The handle of a fixed block is its address, while a movable block locks to a different value.
bool IsFixed(HGLOBAL block) { return LockedBlock{block}.data() == block; }

}  // namespace

Status ReadRegion(int descriptor, uint32_t offset, uint64_t size, Bytes& bytes) {
  const int64_t fileSize = KernelFdSize(descriptor);
  if (fileSize < 0 || !SeekTo(descriptor, offset)) return ANN_ERR_FILE_SEEK;
  // Clamped at zero for an offset behind the end: of a 100-byte file, offset 40 leaves 60 bytes to
  // read and offset 150 none.
  const uint64_t count = std::min<uint64_t>(size, std::max<int64_t>(fileSize - offset, 0));
  if (count > bytes.max_size()) return ANN_ERR_NO_MEMORY;
  bytes.resize(static_cast<size_t>(count));
  return KernelFdRead(descriptor, bytes) == static_cast<int64_t>(count) ? ANN_SUCCESS : ANN_ERR_FILE_READ;
}

Status WriteRegion(int descriptor, uint32_t offset, ByteView bytes, FileTail tail) {
  const int64_t fileSize = KernelFdSize(descriptor);
  Bytes overwritten;
  if (const Status status = ReadRegion(descriptor, offset, bytes.size(), overwritten); Failed(status)) {
    return status;
  }
  // ReadRegion has moved the position, so it must be set again.
  if (!SeekTo(descriptor, offset)) return ANN_ERR_FILE_SEEK;
  // The cut falls at the current position, which the write has left right behind the bytes.
  if (KernelFdWrite(descriptor, bytes) && (tail == FileTail::Keep || KernelFdTruncate(descriptor))) {
    return ANN_SUCCESS;
  }
  PutBack(descriptor, offset, overwritten, fileSize);
  return ANN_ERR_FILE_WRITE;
}

GlobalBlock NewBlock(ByteView bytes) {
  GlobalBlock block{GlobalAlloc(GMEM_MOVEABLE, bytes.size())};
  // A movable block of no bytes cannot be locked, so empty input throws as well; AnnSaveToNewBlock
  // tests for it first.
  if (!Fill(block.get(), bytes)) throw std::bad_alloc();
  return block;
}

void GrowingBlock::Lock() {
  data_ = static_cast<uint8_t*>(GlobalLock(block_.get()));
  if (!data_) throw std::bad_alloc();
}

void GrowingBlock::Unlock() noexcept {
  if (std::exchange(data_, nullptr)) GlobalUnlock(block_.get());
}

// A new block rather than GlobalReAlloc, whose copy under Wine takes several times as long as memcpy.
uint8_t* GrowingBlock::Resize(size_t used, size_t capacity) {
  // Until the copy is made the old block stays as it was, so a throw loses nothing. Afterwards
  // pointers from earlier calls are dead. `capacity` must be at least `used`.
  GrowingBlock grown;
  grown.block_.reset(GlobalAlloc(GMEM_MOVEABLE, capacity));
  if (!grown.block_) throw std::bad_alloc();
  grown.Lock();
  if (used > 0) std::memcpy(grown.data_, data_, used);
  Unlock();
  block_ = std::move(grown.block_);
  // Clearing the pointer keeps the destructor of `grown` from unlocking a block that it no longer
  // owns.
  data_ = std::exchange(grown.data_, nullptr);
  return data_;
}

GlobalBlock GrowingBlock::Release(size_t used) {
  Unlock();
  // A movable block of no bytes would be discarded, which no host expects of a saved document.
  const SIZE_T kept = std::max<size_t>(used, 1);
  // When the handle changes, the old one is already gone and must be let go without being freed.
  // When the call fails, the larger block is kept and its rest zeroed below.
  if (const HGLOBAL cut = GlobalReAlloc(block_.get(), kept, GMEM_MOVEABLE); cut && cut != block_.get()) {
    std::ignore = block_.release();
    block_.reset(cut);
  }
  if (const LockedBlock locked{block_.get()}; locked && locked.size() > used) {
    std::fill(locked.data() + used, locked.data() + locked.size(), uint8_t{0});
  }
  return std::move(block_);
}

Status StoreInBlock(HGLOBAL& block, ByteView bytes, BlockHandle handle) {
  const UINT flags = handle == BlockHandle::MustStay && IsFixed(block) ? 0 : GMEM_MOVEABLE;
  // A failed resize is not yet an error: a 500-byte block that cannot shrink still takes 300 bytes
  // and 200 zeros. Fill refuses only a block that is too small or cannot be locked.
  if (const HGLOBAL resized = GlobalReAlloc(block, bytes.size(), flags)) block = resized;
  return Fill(block, bytes) ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
}

}  // namespace zkann
