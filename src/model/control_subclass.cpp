// The owner's address is its subclass's id, so that two owners on one control never take off each other's.
#include "model/control_subclass.h"

#include <commctrl.h>

#include "model/lifetime.h"

namespace zkann {

LRESULT ControlMessage::PassOn() const { return DefSubclassProc(Control, Id, WParam, LParam); }

bool ControlSubclass::Attach(HWND control, void* context, Dispatch dispatch) {
  Remove();
  if (!IsWindow(control)) return false;
  const auto self = reinterpret_cast<UINT_PTR>(this);
  if (!SetWindowSubclass(control, Procedure, self, self)) return false;
  control_ = control;
  context_ = context;
  dispatch_ = dispatch;
  return true;
}

void ControlSubclass::Remove() noexcept {
  if (!control_) return;
  RemoveWindowSubclass(control_, Procedure, reinterpret_cast<UINT_PTR>(this));
  control_ = nullptr;
}

LRESULT CALLBACK ControlSubclass::Procedure(HWND control, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR owner) {
  auto& self = *reinterpret_cast<ControlSubclass*>(owner);
  // The handler may destroy the owner, so nothing of it is read afterwards.
  void* const context = self.context_;
  const Dispatch dispatch = self.dispatch_;
  if (id == WM_NCDESTROY) self.Remove();
  return EnterLibrary(LRESULT{0}, [&] { return dispatch(context, {control, id, wParam, lParam}); });
}

}  // namespace zkann
