// The module under test: the DLL, or the test program itself where it links the library's code directly.
#pragma once

#include <windows.h>

#include "platform/kernel/tracking_record.h"

namespace zkann::test {

HMODULE TestedModule();
TrackingRecord& Tracking();

// Shutting down empties the library's caches. Both do nothing in a program without the DLL.
void StartLibrary();
void StopLibrary();

const IMAGE_NT_HEADERS& HeadersOf(HMODULE module);

template <typename T>
T* AtOffset(HMODULE module, size_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

}  // namespace zkann::test
