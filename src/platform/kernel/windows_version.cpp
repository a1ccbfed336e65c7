// Everything that exists only for old versions of Windows.
#include "platform/kernel/windows_version.h"

#include <cwchar>
#include <string>

#include "platform/kernel/modules.h"

namespace zkann {
namespace {

using Ctl3dRegistrar = BOOL(WINAPI*)(HINSTANCE);
using Ctl3dSubclasser = BOOL(WINAPI*)(HWND, DWORD);
constexpr DWORD kCtl3dAllControls = 0xFFFF;
constexpr DWORD kFirstVersionWith3dLook = 4;

OSVERSIONINFOW WindowsVersion() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  return version;
}

// With its closing separator; empty when it is unknown.
std::wstring ModuleFolder(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  const std::wstring_view name{path, length < MAX_PATH ? length : 0};
  const size_t separator = name.find_last_of(L"\\:");
  return std::wstring{name.substr(0, separator == name.npos ? 0 : separator + 1)};
}

}  // namespace

bool AnnIsOldNT() noexcept {
  const OSVERSIONINFOW version = WindowsVersion();
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4;
}

bool AnnIsWin9x() noexcept {
  const OSVERSIONINFOW version = WindowsVersion();
  return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && version.dwMajorVersion == 4;
}

Module AnnLoadLibraryNearModule(HMODULE neighbour, const wchar_t* fileName) {
  if (Module library{LoadLibraryW(fileName)}) return library;
  const std::wstring folder = ModuleFolder(neighbour);
  // A full path must fit in MAX_PATH with its terminator, or the system's older calls would cut it short.
  if (folder.empty() || folder.size() + std::wcslen(fileName) >= MAX_PATH) return {};
  // The altered search path finds what the library itself needs in that folder, whatever the current
  // directory.
  return Module{LoadLibraryExW((folder + fileName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

Ctl3dRegistration::Ctl3dRegistration(HINSTANCE instance) : instance_{instance} {
  if (WindowsVersion().dwMajorVersion >= kFirstVersionWith3dLook) return;
  library_ = AnnLoadLibraryNearModule(instance, L"CTL3D32.DLL");
  if (const auto enter = FindEntryPoint<Ctl3dRegistrar>(library_.get(), "Ctl3dRegister")) enter(instance_);
}

Ctl3dRegistration::~Ctl3dRegistration() {
  if (const auto leave = FindEntryPoint<Ctl3dRegistrar>(library_.get(), "Ctl3dUnregister")) leave(instance_);
}

void Ctl3dRegistration::SubclassDialog(HWND dialog) const noexcept {
  if (const auto subclass = FindEntryPoint<Ctl3dSubclasser>(library_.get(), "Ctl3dSubclassDlgEx")) {
    subclass(dialog, kCtl3dAllControls);
  }
}

}  // namespace zkann
