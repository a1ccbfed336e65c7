// The cursor that tells the user what a press would do.
#pragma once

#include "automation/subclass.h"
#include "platform/kernel/status.h"
#include "zkann/automation_settings.h"

namespace zkann {

// Where the cursor is, in the window's client coordinates.
POINT AnnCursorIn(HWND window);

// WM_SETCURSOR.
LRESULT AnnAutomationSetCursor(AnnObjectRecord& automation, const WindowMessage& message);

// By the direction in which the handle of the box, or of its container's frame, resizes it on the screen.
uint32_t AnnGetResizeCursor(const AnnObjectRecord& object, int handleIndex);

}  // namespace zkann
