// A metafile handle of the system's own, made from a metafile's bytes as a host makes one.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>

namespace zkann::test {

class SystemMetafile {
 public:
  // From an enhanced metafile, or a Windows one with or without its placeable header; null where Windows does
  // not take the bytes.
  explicit SystemMetafile(std::span<const BYTE> bytes);
  explicit SystemMetafile(std::string_view bytes);
  ~SystemMetafile();
  SystemMetafile(SystemMetafile&& other) noexcept;
  SystemMetafile(const SystemMetafile&) = delete;
  SystemMetafile& operator=(const SystemMetafile&) = delete;
  SystemMetafile& operator=(SystemMetafile&&) = delete;

  // Of either kind, as the exports take it.
  HANDLE get() const;
  explicit operator bool() const { return get() != nullptr; }
  HENHMETAFILE Enhanced() const { return enhanced_; }
  HMETAFILE Windows() const { return windows_; }

 private:
  HENHMETAFILE enhanced_ = nullptr;
  HMETAFILE windows_ = nullptr;
};

}  // namespace zkann::test
