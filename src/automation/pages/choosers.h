// The system's colour and font dialogs, started from the target's value and applied to it.
#pragma once

#include <commdlg.h>
#include <windows.h>

#include <optional>
#include <string>

#include "model/object.h"

namespace zkann {

enum class ColorPart { Fore, Back, Text };

// Each answers whether the user chose, and then has taken the snapshot and written to the target. Any object
// may be gone afterwards.
bool AnnAutoChooseColors(AnnObjectRecord& automation, HWND owner, ColorPart part);
// With a face slot, the face goes there rather than to the objects.
bool AnnAutoChooseFont(AnnObjectRecord& automation, HWND owner, std::wstring* faceSlot);

// The font dialog works in the screen's pixels and tenths of a point, a font size in logical units of the
// automation's vertical resolution `dpiY`: the height to start the dialog with, the size it chose, and
// whether the weight it chose is bold.
int AnnScreenDpiY();
LONG AnnFontDialogHeight(double size, double dpiY);
// The dialog holds a size only in whole screen pixels: while it still has the height that it started from,
// the size it started from comes back unchanged.
double AnnFontDialogSize(const CHOOSEFONTW& request, double startSize, double dpiY);
bool AnnIsChosenBold(const LOGFONTW& font);

// The colour dialog with the automation's custom colours, which keep what the user defines in it.
std::optional<COLORREF> AnnChooseColor(HWND owner, AnnObjectRecord& automation, COLORREF initial);
// The colour chosen, or the one given when the user cancels.
COLORREF AnnPickColor(HWND owner, AnnObjectRecord& automation, COLORREF initial);

}  // namespace zkann
