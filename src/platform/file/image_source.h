// The bytes of an image, in a file or in memory.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kernel/bytes.h"
#include "platform/kernel/descriptor.h"

namespace zkann {

// Reads only what is asked for, so that one tag of a large scan costs little. Whatever takes a source answers
// ANN_ERR_FILE_OPEN for a file that did not open.
class ImageSource {
 public:
  explicit ImageSource(const wchar_t* fileName) noexcept;
  // The bytes stay the caller's and must outlive the source.
  explicit ImageSource(ByteView bytes) noexcept : memory_{bytes}, size_{bytes.size()}, open_{true} {}

  bool IsOpen() const noexcept { return open_; }
  uint64_t Size() const noexcept { return size_; }
  // The bytes read: fewer than asked at the end of the data and on failure.
  size_t Read(uint64_t offset, std::span<uint8_t> buffer) const noexcept;
  Status ReadAll(Bytes& contents) const;

 private:
  Descriptor file_;
  ByteView memory_;
  uint64_t size_ = 0;
  bool open_ = false;
};

}  // namespace zkann
