// The choice of a bitmap's transparent colour: one of its palette's entries, or any colour without one.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/bitmap.h"

namespace zkann {

inline constexpr COLORREF kPaletteIndexColor = 0x01000000;

// A palette-index colour with a palette, else an RGB colour. Leaves the colour and answers false when the
// user cancels or the palette cannot be read.
bool AnnChooseBitmapColor(const Bitmap* bitmap, AnnObjectRecord& automation, HWND owner, COLORREF& color);

struct ColorGrid {
  int Columns;
  int Rows;
  SIZE Cell;
  POINT Origin;
  int Gap;
  int Count;
};

// Sixteen columns of cells sized for sixteen rows in the control; answers the change of height that fits
// the rows that the colours need.
ColorGrid AnnColorGridLayout(SIZE control, int count, int& heightChange);
// The cell's index, or -1 off every cell.
int AnnColorGridHitTest(const ColorGrid& grid, POINT point);

}  // namespace zkann
