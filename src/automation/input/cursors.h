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

// The automation's own cursor, else the library's, else the arrow. Neither owns it.
HCURSOR AnnLookUpCursor(const AnnObjectRecord* automation, uint32_t index);

// For a null automation, the library's slot.
Status AnnSetAutoCursor(AnnObjectRecord* automation, uint32_t index, HCURSOR cursor);

// By the direction in which the handle of the box, or of its container's frame, resizes it on the screen.
uint32_t AnnGetResizeCursor(const AnnObjectRecord& object, int handleIndex);

}  // namespace zkann
