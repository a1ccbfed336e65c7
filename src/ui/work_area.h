// Keeping windows that size or place themselves on the screen: inside the work area of their monitor.
#pragma once

#include <windows.h>

namespace zkann {

// The work area of the monitor that shows most of the window, or of the nearest one.
RECT AnnWorkAreaOf(HWND window);
// Where a top-level window's top-left corner goes, near `corner`, for the whole window to lie in the work
// area of the monitor it would be on; a window larger than that keeps its top-left part in it.
POINT AnnPlaceInWorkArea(HWND window, POINT corner);
// Moves a top-level window into that work area, keeping its size.
void AnnKeepInWorkArea(HWND window);

}  // namespace zkann
