// The recording window.
#include "support/host_window.h"

#include <algorithm>
#include <iterator>

namespace zkann::test {

// Makes a window that records what the library sends in ANN_MSG_EVENT and offers other messages to
// OnMessage. Procedure finds the object through the window's user data, which is set after
// creation and cleared before destruction, so messages during either get the default handling.
// Receive stores each notification or event before it calls the handler, so a handler already
// finds it in the list.
HostWindow::HostWindow(int width, int height) {
  constexpr int kMargin = 40;
  const WNDCLASSW description{.style = CS_DBLCLKS,
                              .lpfnWndProc = Procedure,
                              .hInstance = GetModuleHandleW(nullptr),
                              .hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                              .lpszClassName = L"TestHost"};
  // The class outlives the window. For a later window this call fails because the name is taken,
  // and CreateWindowW uses the class that is already there.
  RegisterClassW(&description);
  window_ = CreateWindowW(description.lpszClassName, L"Host", WS_POPUP, kMargin, kMargin, width, height,
                          nullptr, nullptr, description.hInstance, nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HostWindow::~HostWindow() {
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void HostWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  SetFocus(window_);
  // Sends WM_PAINT at once if anything needs painting, and PumpMessages then handles what is still
  // queued.
  UpdateWindow(window_);
  PumpMessages();
}

void HostWindow::Forget() {
  Notifications.clear();
  Events.clear();
}

std::vector<uint32_t> HostWindow::Codes() const {
  std::vector<uint32_t> codes;
  std::ranges::transform(Notifications, std::back_inserter(codes), &Notification::Code);
  return codes;
}

std::vector<AnnEventRecord> HostWindow::EventsOf(uint32_t event) const {
  std::vector<AnnEventRecord> found = Events;
  std::erase_if(found, [&](const AnnEventRecord& record) { return record.Event != event; });
  return found;
}

LRESULT HostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == ANN_MSG_EVENT) {
    self->Receive(static_cast<uint32_t>(wParam), lParam);
    return 0;
  }
  const auto answer = self && self->OnMessage ? self->OnMessage(message, wParam, lParam) : std::nullopt;
  // Tests whether there is an answer, not its value, so an answer of 0 also keeps the default
  // handling away.
  return answer ? *answer : DefWindowProcW(window, message, wParam, lParam);
}

// The handlers are called as copies, so that one may replace itself.
void HostWindow::Receive(uint32_t code, LPARAM parameter) {
  if (code == ANN_NOTIFY_EVENT) {
    // A reference to the sender's own record, so that OnEvent can change it. Events keeps the
    // record as it was before the handler ran.
    AnnEventRecord& event = *reinterpret_cast<AnnEventRecord*>(parameter);
    Events.push_back(event);
    if (const auto handler = OnEvent) handler(event);
  } else {
    Notifications.push_back({code, reinterpret_cast<AnnHandle>(parameter)});
    if (const auto handler = OnNotify) handler(code, parameter);
  }
}

void PumpMessages() {
  // Goes on until the queue is empty, including what the handlers post meanwhile, and does not
  // wait for more.
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace zkann::test
