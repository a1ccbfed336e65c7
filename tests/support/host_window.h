// A host's window that records what the library tells it, and can answer.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "zkann/zkann.h"

namespace zkann::test {

struct Notification {
  uint32_t Code;
  AnnHandle Object;  // lParam, whatever it really is.

  bool operator==(const Notification&) const = default;
};

// A white pop-up window that is all client area. It never draws annotations by itself.
class HostWindow {
 public:
  explicit HostWindow(int width = 400, int height = 300);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND get() const { return window_; }

  // Shows, activates and paints it.
  void Show();
  void Forget();

  // The codes of Notifications; and the Events of one code.
  std::vector<uint32_t> Codes() const;
  std::vector<AnnEventRecord> EventsOf(uint32_t event) const;

  std::vector<Notification> Notifications;  // All but ANN_NOTIFY_EVENT.
  std::vector<AnnEventRecord> Events;       // As sent; their pointers are stale.

  std::function<void(uint32_t code, LPARAM parameter)> OnNotify;  // All but ANN_NOTIFY_EVENT.
  std::function<void(AnnEventRecord&)> OnEvent;
  // Any other message; an answer replaces the default handling.
  std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> OnMessage;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Receive(uint32_t code, LPARAM parameter);

  HWND window_;
};

// Dispatches what is waiting in this thread's queue.
void PumpMessages();

}  // namespace zkann::test
