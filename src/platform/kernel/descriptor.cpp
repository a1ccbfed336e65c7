// Files, by descriptor and as a whole.
#include "platform/kernel/descriptor.h"

#include <algorithm>
#include <string>

namespace zkann {
namespace {

// Network drives refuse very large single transfers.
constexpr size_t kMaxTransfer = 16 << 20;
constexpr int kMaxTemporaryNames = 100;

// Negative values are Windows' pseudo-handles, such as the current process.
HANDLE HandleOf(int descriptor) { return descriptor > 0 ? LongToHandle(descriptor) : nullptr; }

DWORD TransferSize(size_t left) { return static_cast<DWORD>(std::min(left, kMaxTransfer)); }

Descriptor Open(const wchar_t* name, DWORD access, DWORD disposition,
                std::source_location where = std::source_location::current()) {
  const HANDLE file = CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? Descriptor{} : Descriptor{FileHandle{file, where}};
}

// A new file in the folder of another, which is deleted again unless it takes that one's place.
class TemporaryFile : Pinned {
 public:
  explicit TemporaryFile(const wchar_t* target) : target_{target} {
    for (int attempt = 0; attempt < kMaxTemporaryNames && !file_; ++attempt) {
      name_ = target + (L".~" + std::to_wstring(attempt));
      file_ = Open(name_.c_str(), GENERIC_WRITE, CREATE_NEW);
      if (!file_ && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    discard_ = static_cast<bool>(file_);
  }
  ~TemporaryFile() {
    file_.reset();
    if (discard_) DeleteFileW(name_.c_str());
  }

  const Descriptor& File() const { return file_; }

  bool TakeTargetsPlace() {
    if (!FlushFileBuffers(HandleOf(file_.get()))) return false;
    file_.reset();
    // Unlike a move, ReplaceFile keeps the old file's permissions and attributes; but there must be an old
    // file.
    discard_ =
        !ReplaceFileW(target_, name_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) &&
        !MoveFileExW(name_.c_str(), target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return !discard_;
  }

 private:
  const wchar_t* target_;
  std::wstring name_;
  Descriptor file_;
  bool discard_ = false;
};

// Replacing a file needs only the right to change its folder, so a protected file must be asked itself.
bool IsAbsentOrWritable(const wchar_t* name) {
  return KernelFdOpen(name, OpenMode::ReadWrite) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace

Descriptor KernelFdOpen(const wchar_t* name, OpenMode mode, std::source_location where) noexcept {
  return Open(name, mode == OpenMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
              mode == OpenMode::Create ? CREATE_ALWAYS : OPEN_EXISTING, where);
}

bool KernelFdClose(int descriptor) noexcept {
  const HANDLE file = HandleOf(descriptor);
  return GetFileType(file) != FILE_TYPE_UNKNOWN && CloseHandle(file);
}

int64_t KernelFdRead(int descriptor, std::span<uint8_t> buffer) noexcept {
  size_t total = 0;
  while (total < buffer.size()) {
    DWORD count = 0;
    if (!ReadFile(HandleOf(descriptor), &buffer[total], TransferSize(buffer.size() - total), &count,
                  nullptr)) {
      return -1;
    }
    if (count == 0) break;
    total += count;
  }
  return static_cast<int64_t>(total);
}

bool KernelFdWrite(int descriptor, ByteView bytes) noexcept {
  while (!bytes.empty()) {
    DWORD count = 0;
    if (KernelShouldFailWrite() ||
        !WriteFile(HandleOf(descriptor), bytes.data(), TransferSize(bytes.size()), &count, nullptr) ||
        count == 0) {
      return false;
    }
    bytes = bytes.subspan(count);
  }
  return true;
}

int64_t KernelFdSeek(int descriptor, int64_t offset, SeekOrigin origin) noexcept {
  constexpr DWORD kMethods[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
  LARGE_INTEGER position;
  position.QuadPart = offset;
  return SetFilePointerEx(HandleOf(descriptor), position, &position, kMethods[static_cast<int>(origin)])
             ? position.QuadPart
             : -1;
}

int64_t KernelFdSize(int descriptor) noexcept {
  LARGE_INTEGER size;
  return GetFileSizeEx(HandleOf(descriptor), &size) ? size.QuadPart : -1;
}

bool KernelFdTruncate(int descriptor) noexcept {
  return !KernelShouldFailWrite() && SetEndOfFile(HandleOf(descriptor));
}

Status ReadWholeFile(const wchar_t* name, Bytes& contents) {
  const Descriptor file = KernelFdOpen(name, OpenMode::Read);
  if (!file) return ANN_ERR_FILE_OPEN;
  const int64_t size = KernelFdSize(file.get());
  if (size < 0) return ANN_ERR_FILE_READ;
  if (static_cast<uint64_t>(size) > contents.max_size()) return ANN_ERR_NO_MEMORY;
  Bytes read(static_cast<size_t>(size));
  if (KernelFdRead(file.get(), read) != size) return ANN_ERR_FILE_READ;
  contents = std::move(read);
  return ANN_SUCCESS;
}

Status WriteWholeFile(const wchar_t* name, ByteView contents) {
  if (!IsAbsentOrWritable(name)) return ANN_ERR_FILE_OPEN;
  TemporaryFile temporary{name};
  if (!temporary.File()) return ANN_ERR_FILE_OPEN;
  const bool written = KernelFdWrite(temporary.File().get(), contents) && temporary.TakeTargetsPlace();
  return written ? ANN_SUCCESS : ANN_ERR_FILE_WRITE;
}

}  // namespace zkann
