// The automation window's left button and mouse moves.
#pragma once

#include "automation/subclass.h"
#include "zkann/events.h"

namespace zkann {

void AnnAutoLButtonDown(AnnObjectRecord& automation, const WindowMessage& message, bool doubleClick);
void AnnAutoMouseMove(AnnObjectRecord& automation, const WindowMessage& message);
void AnnAutoLButtonUp(AnnObjectRecord& automation, const WindowMessage& message);

// A move where the cursor is now, with the keys given, as when Shift changes during a drag.
void AnnAutoMoveAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys);
// A release there, as when Escape cancels a drag.
void AnnAutoReleaseAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys);

// Where the press that Shift constrains was made: the gesture's last point.
void AnnConstrainDragPoint(const AnnObjectRecord& automation, AnnMouseRecord& mouse);

}  // namespace zkann
