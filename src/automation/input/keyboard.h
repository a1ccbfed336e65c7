// The automation window's keys and right button.
#pragma once

#include "automation/subclass.h"

namespace zkann {

void AnnAutoKeyDown(AnnObjectRecord& automation, const WindowMessage& message);
void AnnAutoKeyUp(AnnObjectRecord& automation, const WindowMessage& message);
// The character of a shortcut made with Alt is the shortcut's, and goes no further.
void AnnAutoSysChar(AnnObjectRecord& automation, const WindowMessage& message);
void AnnAutoRButtonDown(AnnObjectRecord& automation, const WindowMessage& message);
// Only a request from the keyboard opens the menu here; the mouse's opens with the right press.
void AnnAutoContextMenu(AnnObjectRecord& automation, const WindowMessage& message);

}  // namespace zkann
