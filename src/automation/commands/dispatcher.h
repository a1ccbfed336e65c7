// The commands that reach the automation's window as WM_COMMAND while its context menu is open.
#pragma once

#include "automation/subclass.h"

namespace zkann {

// Without an open menu the command is the host's own, and goes on to its procedure. Any object may be gone
// afterwards.
void AnnAutoCommand(AnnObjectRecord& automation, const WindowMessage& message);

}  // namespace zkann
