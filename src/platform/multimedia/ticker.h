// Calls a function at intervals from the thread's message loop.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/kernel/gdi.h"

namespace zkann {

// The timer has a window of its own, so that no tick can arrive after the ticker is gone.
class Ticker : Pinned {
 public:
  Ticker(UINT milliseconds, std::function<void()> tick);
  ~Ticker();

 private:
  static void CALLBACK OnTimer(HWND window, UINT, UINT_PTR, DWORD);

  std::function<void()> tick_;
  HWND window_;
};

}  // namespace zkann
