// The tool bar's window: its grid of buttons, the mouse over them, and the protocol behind the exports.
#pragma once

#include <optional>

#include "automation/toolbar/buttons.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// What a button's pictures need on a palette display; none is made on a true-colour one.
struct ButtonPalettes {
  Palette Image;
  Palette Active;  // Empty while the active picture is the image itself, which shares Image's.
};

struct ToolBarData {
  ToolBarStyle Style = ToolBarStyle::Classic;
  int Pressed = -1;
  uint32_t Rows = 0;
  uint32_t Columns = 2;
  bool ColumnsGiven = true;  // Else the rows are, and the columns follow.
  uint32_t FullRows = 0;     // Rows of the full number of columns; those after hold one button less.
  uint32_t Split = 0;        // The visible position where the shorter rows begin.
  uint32_t VisibleCount = 0;
  ToolButtons Buttons;
  std::vector<int> Positions;  // Among the visible buttons; -1 for a hidden one.
  HWND Tips = nullptr;
  HWND NotifyWindow = nullptr;
  bool TrackingLeave = false;
  Brush CheckBrush;
  std::vector<ButtonPalettes> Palettes;  // One for each button, once realized.
  HPALETTE WindowPalette = nullptr;      // The first one made, realized for the window; owned above.
};

// What ANN_MSG_TOOLBAR's second parameter points to, for the codes that take more than a number.
struct ToolVisibility {
  uint32_t Tool;
  uint32_t* Visible;  // Read by the setter, written by the getter.
};

struct ButtonArray {
  uint32_t* Count;  // Read by the setter, written by the getter.
  AnnToolBarButton* Buttons;
};

// Null for a window that is not a tool bar, or one being destroyed.
ToolBarData* AnnToolBarDataOf(HWND window);

// In client coordinates; none for a hidden button.
std::optional<RECT> AnnToolBarButtonRect(const ToolBarData& data, size_t index);

// Null, with the status, when the window could not be made. Null buttons give the default set.
HWND AnnCreateToolBarWindow(HWND owner, POINT screen, bool show, const AnnToolBarButton* buttons,
                            uint32_t count, Status& status);

// The window's size for the number of buttons in two columns.
SIZE AnnToolBarInitialSize(ToolBarStyle style, uint32_t count);
ToolBarStyle AnnCurrentToolBarStyle();

}  // namespace zkann
