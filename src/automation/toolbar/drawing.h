// How the tool bar's buttons look, in either style.
#pragma once

#include "automation/toolbar/window.h"

namespace zkann {

// Behind the flat tool bar's buttons, and the colour its pictures blend into.
inline constexpr COLORREF kFlatGround = 0xEBF1F1;

// WM_PAINT.
void AnnPaintToolBar(HWND window, const ToolBarData& data);

// The checkerboard behind a checked classic button, in the system's colours of now.
Brush AnnCreateCheckBrush();

}  // namespace zkann
