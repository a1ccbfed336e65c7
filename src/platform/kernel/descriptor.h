// Files. A descriptor is a Windows file handle held in an int, so it means the same to every C run-time.
#pragma once

#include <cstdint>
#include <source_location>
#include <span>

#include "platform/kernel/bytes.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/status.h"

namespace zkann {

inline constexpr int kNoDescriptor = -1;

enum class OpenMode { Read, ReadWrite, Create /* for reading and writing; an existing file is emptied */ };
enum class SeekOrigin { Start, Current, End };

// Owns an open file.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(FileHandle file) noexcept : file_{std::move(file)} {}

  int get() const noexcept { return file_ ? HandleToLong(file_.get()) : kNoDescriptor; }
  explicit operator bool() const noexcept { return static_cast<bool>(file_); }
  int release() noexcept { return file_ ? HandleToLong(file_.release()) : kNoDescriptor; }
  void reset() noexcept { file_.reset(); }

 private:
  FileHandle file_;
};

// Empty when the file does not open; GetLastError then tells why.
Descriptor KernelFdOpen(const wchar_t* name, OpenMode mode,
                        std::source_location where = std::source_location::current()) noexcept;
// For a descriptor that was released from its owner. False when it is not an open file.
bool KernelFdClose(int descriptor) noexcept;

// The bytes read, fewer than asked only at the end of the file; -1 on failure.
int64_t KernelFdRead(int descriptor, std::span<uint8_t> buffer) noexcept;
// True only when every byte was written.
[[nodiscard]] bool KernelFdWrite(int descriptor, ByteView bytes) noexcept;
// The new position, or -1.
int64_t KernelFdSeek(int descriptor, int64_t offset, SeekOrigin origin = SeekOrigin::Start) noexcept;
// The file's length, or -1.
int64_t KernelFdSize(int descriptor) noexcept;
// Ends the file at the current position.
[[nodiscard]] bool KernelFdTruncate(int descriptor) noexcept;

// ANN_ERR_FILE_OPEN or ANN_ERR_FILE_READ leave `contents` as it was.
Status ReadWholeFile(const wchar_t* name, Bytes& contents);
// Creates or replaces the file by way of a temporary one beside it, so that a failure (ANN_ERR_FILE_OPEN,
// ANN_ERR_FILE_WRITE) leaves the old contents whole.
Status WriteWholeFile(const wchar_t* name, ByteView contents);

}  // namespace zkann
