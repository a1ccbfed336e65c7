// The link between a host's window and the automation that has taken it over.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

struct WindowMessage {
  // To the window's own procedure, also if the automation has gone since the message came. Calls the host.
  LRESULT PassOn() const;

  HWND Window;
  UINT Id;
  WPARAM WParam;
  LPARAM LParam;
};

// Null unless an automation is active on the window.
AnnObjectRecord* AnnAutomationOfWindow(HWND window);

// Puts `procedure` in front of the window's own, until the automation lets go or is destroyed. A window can
// have one automation only.
Status AnnSubclassWindow(AnnObjectRecord& automation, HWND window, WNDPROC procedure);

// False while another subclass lies on top, which would be cut off.
bool AnnCanUnsubclass(const AnnObjectRecord& automation);
// Under another subclass the procedure has to stay in the chain, where it only passes messages on.
void AnnUnsubclassWindow(AnnObjectRecord& automation) noexcept;

// For the procedure, when the window has no automation any more.
LRESULT AnnHandleWithoutAutomation(WNDPROC procedure, const WindowMessage& message);

}  // namespace zkann
