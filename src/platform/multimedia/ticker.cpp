// Calls a function at intervals from the thread's message loop.
#include "platform/multimedia/ticker.h"

#include "platform/kernel/status.h"

namespace zkann {

Ticker::Ticker(UINT milliseconds, std::function<void()> tick)
    : tick_{std::move(tick)},
      window_{CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)} {
  if (!window_) throw std::bad_alloc{};
  constexpr UINT_PTR kTimer = 1;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetTimer(window_, kTimer, milliseconds, OnTimer);
}

Ticker::~Ticker() { DestroyWindow(window_); }

void CALLBACK Ticker::OnTimer(HWND window, UINT, UINT_PTR, DWORD) {
  if (auto* ticker = reinterpret_cast<Ticker*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    Ignore(Guarded(ticker->tick_), "a timer has no caller to tell of a throw");
  }
}

}  // namespace zkann
