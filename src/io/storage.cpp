// Checked transfers to files and global blocks.
#include "io/storage.h"

#include <algorithm>
#include <new>

#include "platform/kernel/descriptor.h"

namespace zkann {
namespace {

bool SeekTo(int descriptor, int64_t position) { return KernelFdSeek(descriptor, position) == position; }

// What this cannot put back, nothing can: the caller reports the failure either way.
void PutBack(int descriptor, uint32_t offset, ByteView overwritten, int64_t fileSize) {
  if (SeekTo(descriptor, fileSize)) std::ignore = KernelFdTruncate(descriptor);
  if (SeekTo(descriptor, offset)) std::ignore = KernelFdWrite(descriptor, overwritten);
}

bool Fill(HGLOBAL block, ByteView bytes) {
  const LockedBlock locked{block};
  if (!locked || locked.size() < bytes.size()) return false;
  std::fill(std::ranges::copy(bytes, locked.data()).out, locked.data() + locked.size(), uint8_t{0});
  return true;
}

bool IsFixed(HGLOBAL block) { return LockedBlock{block}.data() == block; }

}  // namespace

Status ReadRegion(int descriptor, uint32_t offset, uint64_t size, Bytes& bytes) {
  const int64_t fileSize = KernelFdSize(descriptor);
  if (fileSize < 0 || !SeekTo(descriptor, offset)) return ANN_ERR_FILE_SEEK;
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
  if (!SeekTo(descriptor, offset)) return ANN_ERR_FILE_SEEK;
  if (KernelFdWrite(descriptor, bytes) && (tail == FileTail::Keep || KernelFdTruncate(descriptor))) {
    return ANN_SUCCESS;
  }
  PutBack(descriptor, offset, overwritten, fileSize);
  return ANN_ERR_FILE_WRITE;
}

GlobalBlock NewBlock(ByteView bytes) {
  GlobalBlock block{GlobalAlloc(GMEM_MOVEABLE, bytes.size())};
  if (!Fill(block.get(), bytes)) throw std::bad_alloc();
  return block;
}

Status StoreInBlock(HGLOBAL& block, ByteView bytes, BlockHandle handle) {
  const UINT flags = handle == BlockHandle::MustStay && IsFixed(block) ? 0 : GMEM_MOVEABLE;
  if (const HGLOBAL resized = GlobalReAlloc(block, bytes.size(), flags)) block = resized;
  return Fill(block, bytes) ? ANN_SUCCESS : ANN_ERR_NO_MEMORY;
}

}  // namespace zkann
