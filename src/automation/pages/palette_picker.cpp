// The choice of a bitmap's transparent colour: one of its palette's entries, or any colour without one.
#include "automation/pages/palette_picker.h"

#include <algorithm>
#include <array>
#include <vector>

#include "automation/pages/choosers.h"
#include "page_dialog_ids.h"
#include "ui/dialog.h"
#include "ui/dialog_layout.h"

namespace zkann {
namespace {

constexpr int kColumns = 16;
constexpr int kGap = 4;
constexpr int kMostColors = 256;
constexpr int kFrameWidth = 3;
// A colour's top byte says how to read the rest; GDI keeps a palette index in the low word.
constexpr COLORREF kColorKind = 0xFF000000;
constexpr COLORREF kPaletteIndexBits = 0xFFFF;

constexpr int kBelowGrid[]{IDC_PALETTE_RED,
                           IDC_PALETTE_GREEN,
                           IDC_PALETTE_BLUE,
                           IDC_PALETTE_SWATCH,
                           IDC_PALETTE_CURRENT_GROUP,
                           IDC_PALETTE_COLOR_LABEL,
                           IDC_PALETTE_RED_LABEL,
                           IDC_PALETTE_GREEN_LABEL,
                           IDC_PALETTE_BLUE_LABEL,
                           IDOK,
                           IDCANCEL};

COLORREF ColorOf(const RGBQUAD& entry) { return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue); }

void DrawCell(HDC dc, const RECT& cell, COLORREF color) {
  const Brush brush{CreateSolidBrush(color)};
  const Pen pen{CreatePen(PS_INSIDEFRAME, kFrameWidth, 0)};
  const Selected brushInUse{dc, brush.get()};
  const Selected penInUse{dc, pen.get()};
  Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
}

class PalettePicker final : public Dialog {
 public:
  PalettePicker(AnnObjectRecord& automation, std::vector<RGBQUAD> colors, int index)
      : Dialog(&automation), colors_{std::move(colors)}, index_{index} {}

  int Index() const { return index_; }

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_PALETTE_TITLE},
                                        {IDC_PALETTE_GRID_GROUP, ANN_TEXT_PALETTE_BITMAP_COLORS},
                                        {IDC_PALETTE_CURRENT_GROUP, ANN_TEXT_PALETTE_CURRENT_COLOR},
                                        {IDC_PALETTE_COLOR_LABEL, ANN_TEXT_PALETTE_COLOR},
                                        {IDC_PALETTE_RED_LABEL, ANN_TEXT_PALETTE_RED},
                                        {IDC_PALETTE_GREEN_LABEL, ANN_TEXT_PALETTE_GREEN},
                                        {IDC_PALETTE_BLUE_LABEL, ANN_TEXT_PALETTE_BLUE},
                                        {IDOK, ANN_TEXT_PALETTE_OK},
                                        {IDCANCEL, ANN_TEXT_PALETTE_CANCEL}};

  void OnInit() override {
    ShowChosen();
    RECT bounds{};
    GetWindowRect(Item(IDC_PALETTE_GRID), &bounds);
    int change = 0;
    grid_ = AnnColorGridLayout({bounds.right - bounds.left, bounds.bottom - bounds.top},
                               static_cast<int>(colors_.size()), change);
    if (change != 0) {
      AnnGrowDlgItem(Window(), IDC_PALETTE_GRID, 0, change);
      AnnGrowDlgItem(Window(), IDC_PALETTE_GRID_GROUP, 0, change);
      for (const int id : kBelowGrid) AnnMoveDlgItem(Window(), id, 0, change);
      AnnGrowDlgItem(Window(), 0, 0, change);
    }
    SetWindowLongPtrW(
        Item(IDC_PALETTE_GRID), GWLP_USERDATA,
        SetWindowLongPtrW(Item(IDC_PALETTE_GRID), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GridProcedure)));
    SetTexts(kTexts);
  }

  void OnCommand(int id, int) override {
    if (id == IDOK || id == IDCANCEL) {
      RestoreGrid();
      End(id);
    }
  }

  void RestoreGrid() const {
    const LONG_PTR previous = GetWindowLongPtrW(Item(IDC_PALETTE_GRID), GWLP_USERDATA);
    if (previous) SetWindowLongPtrW(Item(IDC_PALETTE_GRID), GWLP_WNDPROC, previous);
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_DRAWITEM) return FALSE;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (wParam == IDC_PALETTE_SWATCH) DrawCell(item.hDC, item.rcItem, ColorOf(colors_[index_]));
    if (wParam == IDC_PALETTE_GRID) PaintGrid(item.hDC, item.rcItem);
    return TRUE;
  }

  RECT CellRect(int index) const {
    const int column = index % grid_.Columns;
    const int row = index / grid_.Columns;
    const int left = grid_.Origin.x + column * (grid_.Cell.cx + grid_.Gap);
    const int top = grid_.Origin.y + row * (grid_.Cell.cy + grid_.Gap);
    return {left, top, left + grid_.Cell.cx, top + grid_.Cell.cy};
  }

  void PaintGrid(HDC dc, const RECT& area) const {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    for (int i = 0; i < grid_.Count; ++i) DrawCell(dc, CellRect(i), ColorOf(colors_[i]));
    DrawFocus(dc);
  }

  void DrawFocus(HDC dc) const {
    RECT focus = CellRect(index_);
    InflateRect(&focus, -1, -1);
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
  }

  void ShowChosen() const {
    InvalidateRect(Item(IDC_PALETTE_SWATCH), nullptr, FALSE);
    const RGBQUAD& entry = colors_[index_];
    SetUnsigned(IDC_PALETTE_RED, entry.rgbRed);
    SetUnsigned(IDC_PALETTE_GREEN, entry.rgbGreen);
    SetUnsigned(IDC_PALETTE_BLUE, entry.rgbBlue);
  }

  void Press(POINT point) {
    const int index = AnnColorGridHitTest(grid_, point);
    if (index >= 0 && index != index_) {
      index_ = index;
      InvalidateRect(Item(IDC_PALETTE_GRID), nullptr, FALSE);
    }
    ShowChosen();
  }

  // The grid takes its clicks itself, so that the button never sees them.
  static LRESULT CALLBACK GridProcedure(HWND grid, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(grid, GWLP_USERDATA));
    auto* picker =
        static_cast<PalettePicker*>(reinterpret_cast<Dialog*>(GetWindowLongPtrW(GetParent(grid), DWLP_USER)));
    if (message == WM_LBUTTONDOWN && picker) {
      Ignore(EnterLibrary([&] {
               picker->Press({LOWORD(lParam), HIWORD(lParam)});
             }),
             "a click has no caller to answer");
      return 0;
    }
    return CallWindowProcW(previous, grid, message, wParam, lParam);
  }

  std::vector<RGBQUAD> colors_;
  int index_;
  ColorGrid grid_{};
};

}  // namespace

ColorGrid AnnColorGridLayout(SIZE control, int count, int& heightChange) {
  count = std::clamp(count, 0, kMostColors);
  ColorGrid grid{.Columns = kColumns, .Rows = (count + kColumns - 1) / kColumns, .Gap = kGap, .Count = count};
  grid.Cell = {(control.cx - 4 - (kColumns - 1) * kGap) / kColumns,
               (control.cy - 4 - (kColumns - 1) * kGap) / kColumns};
  if (grid.Rows == 1) grid.Columns = count;
  heightChange = (grid.Cell.cy + kGap) * grid.Rows - kGap - control.cy;
  grid.Origin = {(control.cx - (kColumns - 1) * (grid.Cell.cx + kGap) - grid.Cell.cx) / 2, 0};
  return grid;
}

int AnnColorGridHitTest(const ColorGrid& grid, POINT point) {
  const int x = point.x - grid.Origin.x;
  const int y = point.y - grid.Origin.y;
  if (x < 0 || y < 0 || grid.Columns <= 0) return -1;
  const int pitchX = grid.Cell.cx + grid.Gap;
  const int pitchY = grid.Cell.cy + grid.Gap;
  if (x % pitchX >= grid.Cell.cx || y % pitchY >= grid.Cell.cy) return -1;
  const int column = x / pitchX;
  if (column >= grid.Columns) return -1;
  const int index = (y / pitchY) * grid.Columns + column;
  return index < grid.Count ? index : -1;
}

bool AnnChooseBitmapColor(const Bitmap* bitmap, AnnObjectRecord& automation, HWND owner, COLORREF& color) {
  if (!bitmap || bitmap->empty() || bitmap->Colors().empty()) {
    const std::optional<COLORREF> chosen = AnnChooseColor(owner, automation, color);
    if (chosen) color = *chosen;
    return chosen.has_value();
  }
  const std::span<const RGBQUAD> entries = bitmap->Colors();
  std::vector<RGBQUAD> colors(entries.begin(),
                              entries.begin() + std::min<size_t>(entries.size(), kMostColors));
  const int last = static_cast<int>(colors.size()) - 1;
  const int start = (color & kColorKind) == kPaletteIndexColor
                        ? static_cast<int>(std::min<COLORREF>(color & ~kColorKind, last))
                        : KernelBitmapNearestIndex(*bitmap, color);
  PalettePicker picker{automation, std::move(colors), std::clamp(start, 0, last)};
  if (picker.RunModal(owner, IDD_PALETTE) != IDOK) return false;
  color = kPaletteIndexColor | (static_cast<COLORREF>(picker.Index()) & kPaletteIndexBits);
  return true;
}

}  // namespace zkann
