// A procedure laid over one of the library's own controls, for as long as its owner lives and the control
// exists. The host's window is taken over another way (automation/subclass.h), since the host's own
// subclasses may lie on top of it.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/kernel/gdi.h"

namespace zkann {

struct ControlMessage {
  // To the procedure below this one: the control's own, or another subclass.
  LRESULT PassOn() const;

  HWND Control;
  UINT Id;
  WPARAM WParam;
  LPARAM LParam;
};

class ControlSubclass : Pinned {
 public:
  ControlSubclass() = default;
  ~ControlSubclass() { Remove(); }

  // Puts `Handler`, a member of the context or a function that takes it, in front of the control's
  // procedure, in place of whatever this owner had put on a control before. The handler gets WM_NCDESTROY
  // too, once the subclass has come off; any message may destroy the owner and the context. False when the
  // control does not exist.
  template <auto Handler, typename Context>
  bool Install(HWND control, Context& context) {
    return Attach(control, &context, &DispatchTo<Handler, Context>);
  }

  // The same for a handler that needs nothing but the message.
  template <auto Handler>
  bool Install(HWND control) {
    return Attach(control, nullptr, [](void*, const ControlMessage& message) { return Handler(message); });
  }

  void Remove() noexcept;
  HWND Control() const { return control_; }

 private:
  using Dispatch = LRESULT (*)(void* context, const ControlMessage& message);

  template <auto Handler, typename Context>
  static LRESULT DispatchTo(void* context, const ControlMessage& message) {
    return std::invoke(Handler, *static_cast<Context*>(context), message);
  }

  bool Attach(HWND control, void* context, Dispatch dispatch);
  static LRESULT CALLBACK Procedure(HWND control, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR owner);

  HWND control_ = nullptr;
  void* context_ = nullptr;
  Dispatch dispatch_ = nullptr;
};

}  // namespace zkann
