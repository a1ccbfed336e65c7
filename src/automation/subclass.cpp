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
//
// The same goes for the window's own procedure, which every message that is passed on needs. Every copy of
// the library in the process shares its property, but each copy sets it only where it puts its procedure on
// top, and removes it only where it puts the kept procedure back on top: the property never changes while
// the top procedure stays the same, which unlike the property is read without a round trip.
class ActiveWindows {
 public:
  void Add(HWND window, AnnHandle automation, WNDPROC host) noexcept {
    Remove(window);
    const auto free = std::ranges::find(entries_, nullptr, &Entry::Window);
    if (free != entries_.end()) *free = {window, automation, host, TopProcedure(window)};
  }

  void Remove(HWND window) noexcept {
    for (Entry& entry : entries_) {
      if (entry.Window == window) entry = {};
    }
  }

  // Null when the window is not among them, or its automation no longer holds it.
  AnnObjectRecord* Find(HWND window) const {
    const Entry* entry = Held(window);
    return entry ? FindObject(entry->Automation) : nullptr;
  }

  // What the property holds, or null when only the property can tell.
  WNDPROC KnownHost(HWND window) const {
    const Entry* entry = Held(window);
    return entry && entry->Top == TopProcedure(window) ? entry->Host : nullptr;
  }

  // After the property was read anew under another top procedure.
  void Remember(HWND window, WNDPROC host) noexcept {
    const auto found = std::ranges::find(entries_, window, &Entry::Window);
    if (window && found != entries_.end()) *found = {window, found->Automation, host, TopProcedure(window)};
  }

 private:
  struct Entry {
    HWND Window = nullptr;
    AnnHandle Automation = nullptr;
    WNDPROC Host = nullptr;
    WNDPROC Top = nullptr;  // When Host was read.
  };

  const Entry* Held(HWND window) const {
    const auto found = std::ranges::find(entries_, window, &Entry::Window);
    if (!window || found == entries_.end()) return nullptr;
    const AnnObjectRecord* object = FindObject(found->Automation);
    if (!object || !object->IsAutomation()) return nullptr;
    const Subclass* subclass = object->Attachments.Find<Subclass>();
    return subclass && subclass->Window == window ? &*found : nullptr;
  }

  std::array<Entry, 16> entries_{};
};

constinit ActiveWindows activeWindows;

// The procedure may still be in the chain from an earlier automation, and must not be there twice. Answers
// the procedure that the property keeps, null when the window cannot be taken.
WNDPROC EnterChain(HWND window, WNDPROC procedure) {
  if (const WNDPROC kept = HostProcedure(window)) return kept;
  const WNDPROC host = TopProcedure(window);
  if (!host || !SetPropW(window, kHostProcedureProperty, reinterpret_cast<HANDLE>(host))) return nullptr;
  SetTopProcedure(window, procedure);
  return host;
}

}  // namespace

AnnObjectRecord* AnnAutomationOfWindow(HWND window) {
  if (AnnObjectRecord* known = activeWindows.Find(window)) return known;
  AnnObjectRecord* object = FindObject(static_cast<AnnHandle>(GetPropW(window, AutomationProperty())));
  return object && object->IsAutomation() ? object : nullptr;
}

Status AnnSubclassWindow(AnnObjectRecord& automation, HWND window, WNDPROC procedure) {
  Subclass& subclass = automation.Attachments.Get<Subclass>();
  if (!window || AnnAutomationOfWindow(window)) return ANN_ERR_INVALID_PARAMETER;
  const WNDPROC host = EnterChain(window, procedure);
  if (!host) return ANN_ERR_INVALID_PARAMETER;
  subclass.Window = window;
  subclass.Procedure = procedure;
  if (SetPropW(window, AutomationProperty(), automation.Handle)) {
    activeWindows.Add(window, automation.Handle, host);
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
  WNDPROC kept = activeWindows.KnownHost(Window);
  if (!kept) {
    kept = HostProcedure(Window);
    activeWindows.Remember(Window, kept);
  }
  const WNDPROC host = kept ? kept : TopProcedure(Window);
  const HostCall call;
  return host ? CallWindowProcW(host, Window, Id, WParam, LParam) : 0;
}

}  // namespace zkann
