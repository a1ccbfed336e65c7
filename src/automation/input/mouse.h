// The automation window's left button and mouse moves.
#pragma once

#include "automation/mouse_input.h"
#include "automation/subclass.h"

namespace zkann {

void AnnAutoLButtonDown(AnnObjectRecord& automation, const WindowMessage& message, bool doubleClick);
void AnnAutoMouseMove(AnnObjectRecord& automation, const WindowMessage& message);
void AnnAutoLButtonUp(AnnObjectRecord& automation, const WindowMessage& message);

// A move where the cursor is now, with the keys given, as when Shift changes during a drag.
void AnnAutoMoveAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys);
// A release there, as when Escape cancels a drag.
void AnnAutoReleaseAtCursor(AnnObjectRecord& automation, HWND window, WPARAM keys);

// The point and keys of a mouse message.
MouseInput AnnDecodeMouse(const WindowMessage& message, bool doubleClick = false);

// ANN_NOTIFY_MOUSE_DOWN, _MOVE or _UP, in the public record. The input goes on as the host left the record,
// and the cursor follows a point that the host moved when it asks for that.
void AnnSendMouseNotification(HWND window, uint32_t code, MouseInput& mouse);

// Where the press that Shift constrains was made: the gesture's last point.
void AnnConstrainDragPoint(const AnnObjectRecord& automation, MouseInput& mouse);

}  // namespace zkann
