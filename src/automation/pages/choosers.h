// The system's colour and font dialogs, started from the target's value and applied to it.
#pragma once

#include <commdlg.h>
#include <windows.h>

#include <optional>
#include <string>

#include "model/object_fwd.h"

namespace zkann {

enum class ColorPart { Fore, Back, Text };

// Each answers whether the user chose, and then has taken the snapshot and written to the target. Any object
// may be gone afterwards.
bool AnnAutoChooseColors(AnnObjectRecord& automation, HWND owner, ColorPart part);
// With a face slot, the face goes there rather than to the objects.
bool AnnAutoChooseFont(AnnObjectRecord& automation, HWND owner, std::wstring* faceSlot);

// A font as the objects and the name label keep it.
struct AnnFontChoice {
  double Size;
  bool Bold;
  bool Italic;
  bool StrikeThrough;
  bool Underline;
  std::wstring Face;
};

// The font dialog works in the screen's pixels and tenths of a point, a font size in logical units of the
// automation's vertical resolution `dpiY`.
int AnnScreenDpiY();
LONG AnnFontDialogHeight(double size, double dpiY);
// What to start the dialog with.
LOGFONTW AnnFontDialogStart(const AnnFontChoice& font, double dpiY);
// What the user chose, given what the dialog showed when it opened (ui/font_dialog.h). A part that comes back
// as the dialog showed it stays as the font started: the dialog holds a size only in whole screen pixels, and
// may have shown a face and style of its own.
AnnFontChoice AnnChosenFont(const CHOOSEFONTW& request, const LOGFONTW& shown, const AnnFontChoice& start,
                            double dpiY);

// The colour dialog with the automation's custom colours, which keep what the user defines in it.
std::optional<COLORREF> AnnChooseColor(HWND owner, AnnObjectRecord& automation, COLORREF initial);
// The colour chosen, or the one given when the user cancels.
COLORREF AnnPickColor(HWND owner, AnnObjectRecord& automation, COLORREF initial);

}  // namespace zkann
