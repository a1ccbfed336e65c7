// How the tool bar's buttons look, in either style.
#pragma once

#include "automation/toolbar/window.h"

namespace zkann {

// WM_PAINT.
void AnnPaintToolBar(HWND window, const ToolBarData& data);

// The checkerboard behind a checked classic button, in the system's colours of now.
Brush AnnCreateCheckBrush();

}  // namespace zkann
