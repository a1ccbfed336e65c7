// Finds the module under test and its tracking record.
#include "support/tested_module.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace zkann::test {
namespace {

TrackingRecord* FindTrackingRecord(HMODULE module) {
  const IMAGE_NT_HEADERS& headers = HeadersOf(module);
  for (const auto& section : std::span(IMAGE_FIRST_SECTION(&headers), headers.FileHeader.NumberOfSections)) {
    if (std::memcmp(section.Name, ZKANN_TRACKING_SECTION, IMAGE_SIZEOF_SHORT_NAME) != 0) continue;
    auto* record = AtOffset<TrackingRecord>(module, section.VirtualAddress);
    return record->Version == TrackingRecord::kVersion ? record : nullptr;
  }
  return nullptr;
}

HMODULE FindTestedModule() {
  const HMODULE program = GetModuleHandleW(nullptr);
  if (FindTrackingRecord(program)) return program;
  const HMODULE library = LoadLibraryW(L"zkann.dll");
  if (library && FindTrackingRecord(library)) return library;
  std::fputs("Cannot load a zkann.dll that matches these tests.\n", stderr);
  std::exit(EXIT_FAILURE);
}

// By name, so that a program which tests no export does not import the DLL.
template <typename Function>
Function* FindExport(const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(TestedModule(), name)));
}

}  // namespace

HMODULE TestedModule() {
  static const HMODULE module = FindTestedModule();
  return module;
}

TrackingRecord& Tracking() {
  static TrackingRecord& record = *FindTrackingRecord(TestedModule());
  return record;
}

void StartLibrary() {
  if (auto* start = FindExport<int WINAPI(HINSTANCE)>("K_AnnInitLibrary")) start(TestedModule());
}

void StopLibrary() {
  if (auto* stop = FindExport<void WINAPI()>("K_AnnTermLibrary")) stop();
}

const IMAGE_NT_HEADERS& HeadersOf(HMODULE module) {
  return *AtOffset<IMAGE_NT_HEADERS>(module, AtOffset<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
}

}  // namespace zkann::test
