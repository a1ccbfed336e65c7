// Entry points and resources of loaded modules.
#pragma once

#include <windows.h>

#include "platform/kernel/bytes.h"

namespace zkann {

// Null when the module is null or lacks the entry point. `Function` is a pointer-to-function type.
template <typename Function>
Function FindEntryPoint(HMODULE module, const char* name) noexcept {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A resource's bytes, which live as long as the module does; empty when there is no such resource.
inline ByteView ResourceBytes(HMODULE module, int id, const wchar_t* type) noexcept {
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  if (!loaded) return {};
  return {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(module, found)};
}

}  // namespace zkann
