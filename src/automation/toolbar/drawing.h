// How the tool bar's buttons look, in either style.
#pragma once

#include "automation/toolbar/window.h"

namespace zkann {

// Behind the flat tool bar's buttons, and the colour its pictures blend into.
inline constexpr COLORREF kFlatGround = 0xEBF1F1;

// WM_PAINT. A flat picture of another size or depth is fitted once, in the tool bar's own copy.
void AnnPaintToolBar(HWND window, ToolBarData& data);

// Makes each button's palettes afresh, after the buttons change and on WM_QUERYNEWPALETTE; the first one
// made is realized for the window. True when that changed the system palette, and the window is then
// invalidated.
bool AnnRealizeToolBarPalettes(HWND window, ToolBarData& data);
// WM_PALETTECHANGED: another window's palette took the system's entries, so ours is mapped again.
void AnnToolBarPaletteChanged(HWND window, const ToolBarData& data, HWND changer);

// The checkerboard behind a checked classic button, in the system's colours of now.
Brush AnnCreateCheckBrush();

}  // namespace zkann
