// The bytes of an image, in a file or in memory.
#include "platform/file/image_source.h"

#include <algorithm>

namespace zkann {

// Serves reads at any offset from a file or from memory alike, cut off at the size found on
// construction.
ImageSource::ImageSource(const wchar_t* fileName) noexcept : file_{KernelFdOpen(fileName, OpenMode::Read)} {
  const int64_t size = KernelFdSize(file_.get());
  open_ = size >= 0;
  size_ = open_ ? size : 0;
}

size_t ImageSource::Read(uint64_t offset, std::span<uint8_t> buffer) const noexcept {
  if (offset >= size_) return 0;
  const size_t count = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size_ - offset));
  // A file that did not open has size 0 and has already returned, so having no descriptor here
  // means memory.
  if (!file_) {
    std::copy_n(&memory_[static_cast<size_t>(offset)], count, buffer.begin());
    return count;
  }
  if (KernelFdSeek(file_.get(), static_cast<int64_t>(offset)) < 0) return 0;
  return static_cast<size_t>(std::max<int64_t>(0, KernelFdRead(file_.get(), buffer.first(count))));
}

Status ImageSource::ReadAll(Bytes& contents) const {
  if (!open_) return ANN_ERR_FILE_OPEN;
  if (size_ > contents.max_size()) return ANN_ERR_NO_MEMORY;
  contents.resize(static_cast<size_t>(size_));
  // A file that has shrunk since it was opened reads short and fails here.
  return Read(0, contents) == size_ ? ANN_SUCCESS : ANN_ERR_FILE_READ;
}

}  // namespace zkann
