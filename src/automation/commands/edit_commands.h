// Cut, copy, paste and delete, from the context menu and from the keyboard.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// From the keyboard these act on the permitted selection, and only when there is one. From the menu they
// act on the current object, or on the selection when the automation is current. Any object may be gone
// afterwards.
enum class CommandSource { Menu, Keyboard };

void AnnAutoCut(AnnObjectRecord& automation, CommandSource source);
// The first failure of the two clipboard formats.
Status AnnAutoCopy(AnnObjectRecord& automation, CommandSource source);
void AnnAutoPaste(AnnObjectRecord& automation, HWND window);
void AnnAutoDelete(AnnObjectRecord& automation, CommandSource source);

}  // namespace zkann
