// A metafile handle of the system's own, made from a metafile's bytes.
#include "support/system_metafile.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace zkann::test {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;

bool IsEnhanced(std::span<const BYTE> bytes) {
  ENHMETAHEADER header{};
  if (bytes.size() < sizeof header) return false;
  std::memcpy(&header, bytes.data(), sizeof header);
  return header.iType == EMR_HEADER && header.dSignature == ENHMETA_SIGNATURE;
}

// The placeable header is a file's, which Windows does not take in memory.
size_t PlaceableHeaderSize(std::span<const BYTE> bytes) {
  uint32_t key = 0;
  if (bytes.size() >= sizeof key) std::memcpy(&key, bytes.data(), sizeof key);
  return key == kPlaceableKey && bytes.size() > kPlaceableHeaderSize ? kPlaceableHeaderSize : 0;
}

}  // namespace

SystemMetafile::SystemMetafile(std::span<const BYTE> bytes) {
  if (bytes.empty()) return;
  if (IsEnhanced(bytes)) {
    enhanced_ = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    return;
  }
  const std::span<const BYTE> windows = bytes.subspan(PlaceableHeaderSize(bytes));
  windows_ = SetMetaFileBitsEx(static_cast<UINT>(windows.size()), windows.data());
}

SystemMetafile::SystemMetafile(std::string_view bytes)
    : SystemMetafile(std::span{reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()}) {}

SystemMetafile::SystemMetafile(SystemMetafile&& other) noexcept
    : enhanced_(std::exchange(other.enhanced_, nullptr)), windows_(std::exchange(other.windows_, nullptr)) {}

SystemMetafile::~SystemMetafile() {
  if (enhanced_) DeleteEnhMetaFile(enhanced_);
  if (windows_) DeleteMetaFile(windows_);
}

HANDLE SystemMetafile::get() const {
  return enhanced_ ? static_cast<HANDLE>(enhanced_) : static_cast<HANDLE>(windows_);
}

}  // namespace zkann::test
