// The window's own procedure is kept with the window, so that it outlasts the automation if it has to.
#include "automation/subclass.h"

#include <algorithm>
#include <array>

#include "model/object.h"
#include "platform/kernel/windows_version.h"

namespace zkann {
namespace {

constexpr wchar_t kHostProcedureProperty[] = L"ZKANN11NPROCEDURE";

const wchar_t* AutomationProperty() { return MAKEINTATOM(Library().ObjectPropertyAtom); }

WNDPROC TopProcedure(HWND window) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

void SetTopProcedure(HWND window, WNDPROC procedure) {
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

WNDPROC HostProcedure(HWND window) {
  return reinterpret_cast<WNDPROC>(GetPropW(window, kHostProcedureProperty));
}

void RestoreHostProcedure(HWND window) {
  if (const HANDLE host = RemovePropW(window, kHostProcedureProperty)) {
    SetTopProcedure(window, reinterpret_cast<WNDPROC>(host));
  }
}

struct Subclass : Attachment {
  void OnObjectDestroyed(AnnObjectRecord& automation) noexcept override { AnnUnsubclassWindow(automation); }

  bool IsRemovable() const { return !IsWindow(Window) || TopProcedure(Window) == Procedure || AnnIsWin9x(); }

  HWND Window = nullptr;
  WNDPROC Procedure = nullptr;
};

// The windows whose property this library has set, so that a message need not ask the window system for it:
// each reading of a property is a round trip to the window system, and every message of the window reads
// it. Only the property is the truth; a window that finds no room here is looked up as before.
class ActiveWindows {
 public:
  void Add(HWND window, AnnHandle automation) noexcept {
    Remove(window);
    const auto free = std::ranges::find(entries_, nullptr, &Entry::Window);
    if (free != entries_.end()) *free = {window, automation};
  }

  void Remove(HWND window) noexcept {
    for (Entry& entry : entries_) {
      if (entry.Window == window) entry = {};
    }
  }

  // Null when the window is not among them, or its automation no longer holds it.
  AnnObjectRecord* Find(HWND window) const {
    const auto found = std::ranges::find(entries_, window, &Entry::Window);
    if (!window || found == entries_.end()) return nullptr;
    AnnObjectRecord* object = FindObject(found->Automation);
    if (!object || !object->IsAutomation()) return nullptr;
    const Subclass* subclass = object->Attachments.Find<Subclass>();
    return subclass && subclass->Window == window ? object : nullptr;
  }

 private:
  struct Entry {
    HWND Window = nullptr;
    AnnHandle Automation = nullptr;
  };
  std::array<Entry, 16> entries_{};
};

constinit ActiveWindows activeWindows;

// The procedure may still be in the chain from an earlier automation, and must not be there twice.
bool EnterChain(HWND window, WNDPROC procedure) {
  if (HostProcedure(window)) return true;
  const WNDPROC host = TopProcedure(window);
  if (!host || !SetPropW(window, kHostProcedureProperty, reinterpret_cast<HANDLE>(host))) return false;
  SetTopProcedure(window, procedure);
  return true;
}

}  // namespace

AnnObjectRecord* AnnAutomationOfWindow(HWND window) {
  if (AnnObjectRecord* known = activeWindows.Find(window)) return known;
  AnnObjectRecord* object = FindObject(static_cast<AnnHandle>(GetPropW(window, AutomationProperty())));
  return object && object->IsAutomation() ? object : nullptr;
}

Status AnnSubclassWindow(AnnObjectRecord& automation, HWND window, WNDPROC procedure) {
  Subclass& subclass = automation.Attachments.Get<Subclass>();
  if (!window || AnnAutomationOfWindow(window) || !EnterChain(window, procedure)) {
    return ANN_ERR_INVALID_PARAMETER;
  }
  subclass.Window = window;
  subclass.Procedure = procedure;
  if (SetPropW(window, AutomationProperty(), automation.Handle)) {
    activeWindows.Add(window, automation.Handle);
    return ANN_SUCCESS;
  }
  AnnUnsubclassWindow(automation);
  return ANN_ERR_NO_MEMORY;
}

bool AnnCanUnsubclass(const AnnObjectRecord& automation) {
  const Subclass* subclass = automation.Attachments.Find<Subclass>();
  return !subclass || subclass->IsRemovable();
}

void AnnUnsubclassWindow(AnnObjectRecord& automation) noexcept {
  Subclass* subclass = automation.Attachments.Find<Subclass>();
  if (!subclass || !subclass->Window) return;
  activeWindows.Remove(subclass->Window);
  RemovePropW(subclass->Window, AutomationProperty());
  if (subclass->IsRemovable()) RestoreHostProcedure(subclass->Window);
  subclass->Window = nullptr;
}

LRESULT AnnHandleWithoutAutomation(WNDPROC procedure, const WindowMessage& message) {
  const HWND window = message.Window;
  if (!HostProcedure(window)) return DefWindowProcW(window, message.Id, message.WParam, message.LParam);
  if (TopProcedure(window) == procedure || message.Id == WM_NCDESTROY) RestoreHostProcedure(window);
  return message.PassOn();
}

LRESULT WindowMessage::PassOn() const {
  const WNDPROC kept = HostProcedure(Window);
  const WNDPROC host = kept ? kept : TopProcedure(Window);
  const HostCall call;
  return host ? CallWindowProcW(host, Window, Id, WParam, LParam) : 0;
}

}  // namespace zkann
