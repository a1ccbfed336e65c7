// Any notification may reach a host that destroys the tool bar or replaces its buttons, so the window's data
// is looked up again after each one.
#include "automation/toolbar/window.h"

#include <commctrl.h>

#include "automation/toolbar/drawing.h"
#include "automation/unanswered.h"
#include "model/events.h"
#include "model/library.h"
#include "ui/dialog_layout.h"
#include "zkann/events.h"

namespace zkann {
namespace {

// Runs the tool bar's window, from creation and layout to mouse input and the host's requests.
// Messages enter through ToolBarProcedure, and Dispatch finds the data that OnCreate hung on the
// window and OnDestroy takes off again. Buttons, Positions and Palettes share one index, so
// replacing the buttons has to be followed by new palettes and a new layout. A click goes from
// OnLButtonDown through OnLButtonUp and Click to Check, which moves the check mark, repaints and
// tells the host last.
constexpr wchar_t kClassicClass[] = L"ZKANN12NTOOLBAR";
constexpr wchar_t kFlatClass[] = L"ZKANN14NTOOLBAR2";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The distance from one button to the next. The flat 31 is the picture's 24, a margin of 3 on both
// sides and one pixel between frames.
SIZE CellOf(ToolBarStyle style) { return style == ToolBarStyle::Flat ? SIZE{31, 31} : SIZE{23, 21}; }

LRESULT CALLBACK ToolBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The extra window bytes hold one pointer at offset 0, which SetData writes and AnnToolBarDataOf
// reads.
WNDCLASSW ToolBarClass(HBRUSH ground, const wchar_t* name) {
  return {.lpfnWndProc = ToolBarProcedure,
          .cbWndExtra = sizeof(ToolBarData*),
          .hCursor = LoadCursorW(nullptr, IDC_ARROW),
          .hbrBackground = ground,
          .lpszClassName = name};
}

// The flat class's brush goes only after the class.
struct ToolBarClasses {
  // Has to stay ahead of Flat, whose initializer already uses the brush.
  Brush FlatGround{CreateSolidBrush(kFlatGround)};
  WindowClass Classic{ToolBarClass(static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)), kClassicClass)};
  WindowClass Flat{ToolBarClass(FlatGround.get(), kFlatClass)};
};

// The metrics are read whenever a Frame is made, so a changed desktop setting counts at the next
// resize.
struct Frame {
  int Width = GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXFRAME);
  int Height = GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYFRAME);
  int Caption = GetSystemMetrics(SM_CYSMCAPTION);
};

// Two flat columns and 15 rows give 2 * 31 - 1 = 61 by 15 * 31 - 1 = 464 pixels, plus the frame on
// both sides and the small caption.
SIZE WindowSize(ToolBarStyle style, uint32_t columns, uint32_t rows) {
  const SIZE cell = CellOf(style);
  const Frame frame;
  return {static_cast<LONG>(columns) * cell.cx - 1 + 2 * frame.Width,
          static_cast<LONG>(rows) * cell.cy - 1 + frame.Caption + 2 * frame.Height};
}

// Travels to OnCreate through CreateWindowExW and lives on the creator's stack, so it is valid
// during that call alone. Result brings back the reason for a failure, which a null window could
// not tell.
struct CreationRecord {
  const AnnToolBarButton* Buttons;
  uint32_t Count;
  HWND Owner;
  Status Result;
};

void SetData(HWND window, ToolBarData* data) {
  SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(data));
}

void Invalidate(HWND window, const ToolBarData& data, size_t index) {
  std::optional<RECT> rect = AnnToolBarButtonRect(data, index);
  if (!rect) return;
  // Takes in the frame drawn outside the button's rectangle; without this, an old frame would stay
  // on the screen.
  if (data.Style == ToolBarStyle::Flat) InflateRect(&*rect, 3, 3);
  InvalidateRect(window, &*rect, FALSE);
}

// UpdateWindow has WM_PAINT handled before it returns, so the new state is visible before any
// notification or menu that follows.
void Repaint(HWND window, const ToolBarData& data, size_t index) {
  Invalidate(window, data, index);
  UpdateWindow(window);
}

// The library's texts are menu texts with an ampersand before the access key, which a tip would
// show. The host's own text is kept as it is.
std::wstring TipOf(const ToolButton& button) {
  if (button.TipRow < 0) return button.TipText;
  return AnnStripAmpersands(ToolBarText(button.TipRow, {}));
}

void SetToolTips(HWND window, const ToolBarData& data) {
  if (!data.Tips) return;
  // Counts down because deleting a tool moves the later ones forward: with three tools it visits
  // 2, 1 and 0.
  for (LRESULT count = SendMessageW(data.Tips, TTM_GETTOOLCOUNT, 0, 0); count-- > 0;) {
    TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V1_SIZE};
    if (SendMessageW(data.Tips, TTM_ENUMTOOLSW, count, reinterpret_cast<LPARAM>(&tool))) {
      SendMessageW(data.Tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
  for (size_t i = 0; i < data.Buttons.size(); ++i) {
    const std::optional<RECT> rect = AnnToolBarButtonRect(data, i);
    std::wstring tip = TipOf(data.Buttons[i]);
    // Hidden buttons and buttons without a text get no tip.
    if (!rect || tip.empty()) continue;
    TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V1_SIZE,
                     .uFlags = TTF_SUBCLASS,
                     .hwnd = window,
                     .uId = i,
                     .rect = *rect,
                     .lpszText = tip.data()};
    // The control keeps its own copy of the text, so the local string may go. It also keeps the
    // rectangle, which is why the tips are rebuilt with each layout.
    SendMessageW(data.Tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// An empty grid has no rows and no columns, but keeps what the host asked for.
void Layout(HWND window, ToolBarData& data, uint32_t rows, uint32_t columns) {
  // Positions has one entry per button, -1 for a hidden one. The visible ones are numbered without
  // gaps, so hiding a button closes up the grid.
  data.Positions.assign(data.Buttons.size(), -1);
  uint32_t visible = 0;
  for (size_t i = 0; i < data.Buttons.size(); ++i) {
    if (!data.Buttons[i].Has(ANN_BUTTON_HIDDEN)) data.Positions[i] = static_cast<int>(visible++);
  }
  data.VisibleCount = visible;
  if (visible == 0) {
    data.FullRows = data.Split = 0;
  } else if (!data.ColumnsGiven) {
    // With the rows given, the last column may be short, and the missing cells are spread over the
    // lower rows. 30 buttons in 4 rows need 33 / 4 = 8 columns; 30 - 7 * 4 = 2 rows are full, and
    // Split is 16. The other 14 buttons fill two rows of 7.
    data.Rows = std::min(std::max(rows, 1u), visible);
    data.Columns = (visible + data.Rows - 1) / data.Rows;
    data.FullRows = visible - (data.Columns - 1) * data.Rows;
    data.Split = data.FullRows * data.Columns;
  } else {
    // With the columns given, just the last row may be short: 30 buttons in 4 columns make 8 rows,
    // the last with 2. Split covers all the buttons, so AnnToolBarButtonRect uses its plain
    // division throughout.
    data.Columns = std::min(std::max(columns, 1u), visible);
    data.Rows = (visible + data.Columns - 1) / data.Columns;
    data.FullRows = data.Rows;
    data.Split = visible;
  }
  SetToolTips(window, data);
}

void Resize(HWND window, const ToolBarData& data) {
  // Needed even when the size stays the same, since moving a window to its present bounds repaints
  // nothing although the buttons may have changed.
  InvalidateRect(window, nullptr, TRUE);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const SIZE size = WindowSize(data.Style, data.Columns, data.Rows);
  MoveWindow(window, bounds.left, bounds.top, size.cx, size.cy, TRUE);
}

void Relayout(HWND window, ToolBarData& data, uint32_t rows, uint32_t columns) {
  Layout(window, data, rows, columns);
  Resize(window, data);
}

// Answers an index into Buttons, not a grid position, or -1 between and outside the buttons.
// Hidden ones have no rectangle and cannot be hit.
int HitTest(const ToolBarData& data, POINT point) {
  for (size_t i = 0; i < data.Buttons.size(); ++i) {
    const std::optional<RECT> rect = AnnToolBarButtonRect(data, i);
    if (rect && PtInRect(&*rect, point)) return static_cast<int>(i);
  }
  return -1;
}

// Checks one button and clears the others, like a radio group. It looks the data up by itself, so
// it can be called after a menu or another call that may have destroyed it.
Status Check(HWND window, int index, uint32_t tool) {
  ToolBarData* data = AnnToolBarDataOf(window);
  if (!data || index < 0 || static_cast<size_t>(index) >= data->Buttons.size())
    return ANN_ERR_INVALID_PARAMETER;
  for (size_t i = 0; i < data->Buttons.size(); ++i) {
    ToolButton& button = data->Buttons[i];
    if (i == static_cast<size_t>(index) || !button.Has(ANN_BUTTON_CHECKED)) continue;
    button.Flags &= ~ANN_BUTTON_CHECKED;
    Invalidate(window, *data, i);
  }
  ToolButton& button = data->Buttons[index];
  button.Flags |= ANN_BUTTON_CHECKED;
  // The group remembers the picked entry, which GetChecked then reports and the next menu marks.
  if (button.IsGroup()) button.Tool = tool;
  Repaint(window, *data, index);
  // Comes last because the host may destroy the window in reply; the data must not be touched
  // after this.
  if (data->NotifyWindow) {
    AnnNotifyWindow(data->NotifyWindow, ANN_NOTIFY_TOOL_CHECKED,
                    reinterpret_cast<const void*>(uintptr_t{tool}));
  }
  return ANN_SUCCESS;
}

// Finds a tool inside a group as well, and Check then makes it the group's current one. Hence a
// single rubber stamp can be set by its own number.
Status CheckTool(HWND window, uint32_t tool) {
  const ToolBarData* data = AnnToolBarDataOf(window);
  const int index = data ? AnnFindToolButton(data->Buttons, tool) : -1;
  return index < 0 ? Status{ANN_ERR_INVALID_PARAMETER} : Check(window, index, tool);
}

// Answers the tool picked, and 0 for a menu without entries.
uint32_t PickSubTool(HWND window, const ToolButton& button) {
  Menu menu;
  std::optional<uint32_t> first;
  bool current = false;
  int items = 0;
  for (const SubTool& sub : button.SubTools) {
    const std::wstring text = ToolBarText(sub.TextRow, sub.Text);
    if (text.empty()) continue;
    if (!menu) menu.reset(CreatePopupMenu());
    // Without a menu the first entry that has a text is taken, as if it had been picked.
    if (!menu) return sub.Tool;
    const bool checked = sub.Tool == button.Tool;
    current |= checked;
    if (AppendMenuW(menu.get(), checked ? MF_CHECKED : 0, sub.Tool, text.c_str())) ++items;
    if (!first) first = sub.Tool;
  }
  if (!first) return ANN_TOOL_SELECT;
  // The answer for when no choice is made: the group's current tool if the menu lists it, or else
  // the first entry, which then gets the mark.
  uint32_t tool = current ? button.Tool : *first;
  if (!current) CheckMenuItem(menu.get(), *first, MF_BYCOMMAND | MF_CHECKED);
  // A single entry leaves nothing to choose, so no menu opens.
  if (items < 2) return tool;
  POINT cursor{};
  GetCursorPos(&cursor);
  const HostCall call;
  // TPM_RETURNCMD makes the call answer the entry's identifier, which is the tool, and
  // TPM_NONOTIFY keeps the window from getting a WM_COMMAND for the same choice.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY, cursor.x, cursor.y, 0, window, nullptr));
  // Closing the menu without a choice gives 0 and keeps the tool found above. The button must not
  // be read here any more, since messages ran while the menu was open and may have replaced it.
  return chosen ? chosen : tool;
}

void Click(HWND window, int index) {
  const ToolBarData* data = AnnToolBarDataOf(window);
  if (!data) return;
  // An index out of range falls back to the first button.
  if (index < 0 || static_cast<size_t>(index) >= data->Buttons.size()) index = 0;
  if (data->Buttons.empty()) return;
  const ToolButton& button = data->Buttons[index];
  // A plain button needs no menu, and nothing here is read after Check has told the host.
  if (!button.IsGroup()) return Ignore(Check(window, index, button.Tool), kUnansweredCommand), void();
  const uint32_t tool = PickSubTool(window, button);
  // The host may have replaced the buttons while the menu was open.
  data = AnnToolBarDataOf(window);
  if (data && static_cast<size_t>(index) < data->Buttons.size())
    Ignore(Check(window, index, tool), kUnansweredCommand);
}

// Marks the buttons for repainting but does not paint; TrackHot updates the window once after all
// its changes.
void ClearHot(HWND window, ToolBarData& data) {
  for (size_t i = 0; i < data.Buttons.size(); ++i) {
    if (!data.Buttons[i].Has(ANN_BUTTON_HOT)) continue;
    data.Buttons[i].Flags &= ~ANN_BUTTON_HOT;
    Invalidate(window, data, i);
  }
}

// The halves are signed: during capture the mouse may be left of the window, and x = -5 arrives as
// 65531, which the cast to short turns back.
POINT PointOf(LPARAM lParam) {
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void OnLButtonDown(HWND window, ToolBarData& data, POINT point) {
  const int hit = HitTest(data, point);
  // A press on a disabled button or on empty ground counts as none, so the matching release does
  // nothing.
  data.Pressed = hit >= 0 && !data.Buttons[hit].Has(ANN_BUTTON_DISABLED) ? hit : -1;
  if (data.Pressed < 0) return;
  data.Buttons[data.Pressed].Flags |= ANN_BUTTON_PRESSED;
  Repaint(window, data, data.Pressed);
  // With the capture the window also gets the release when the mouse has left it; otherwise the
  // button could stay down.
  SetCapture(window);
}

void SetFlag(HWND window, ToolBarData& data, int index, uint32_t flag, bool on) {
  ToolButton& button = data.Buttons[index];
  // Mouse moves come in large numbers, and an unchanged flag must not cause a repaint for each.
  if (button.Has(flag) == on) return;
  button.Flags = on ? button.Flags | flag : button.Flags & ~flag;
  Invalidate(window, data, index);
}

// The button looks pressed while the mouse is over it and comes up when dragged off, but the press
// lives on until the release.
void TrackPressed(HWND window, ToolBarData& data, POINT point) {
  if (data.Pressed < 0) return;
  const int pressed = data.Pressed;
  const bool captured = GetCapture() == window;
  SetFlag(window, data, pressed, ANN_BUTTON_PRESSED, captured && HitTest(data, point) == pressed);
  // If another window took the capture, the release will not arrive here, so the press ends
  // without a click.
  if (!captured) data.Pressed = -1;
  UpdateWindow(window);
}

void TrackHot(HWND window, ToolBarData& data, POINT point) {
  // Leave tracking ends with each WM_MOUSELEAVE, where Dispatch clears the flag, so the next move
  // asks for it again.
  if (!data.TrackingLeave) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, HOVER_DEFAULT};
    data.TrackingLeave = TrackMouseEvent(&track);
  }
  const int hit = HitTest(data, point);
  const int pressed = data.Pressed;
  // With this case out of the way, hit == pressed below means a real button and not two times -1.
  if (hit < 0 && pressed < 0) {
    ClearHot(window, data);
  } else if (hit == pressed) {
    SetFlag(window, data, pressed, ANN_BUTTON_PRESSED, true);
  } else if (hit < 0) {
    SetFlag(window, data, pressed, ANN_BUTTON_PRESSED, false);
  } else if (pressed < 0 && !data.Buttons[hit].Has(ANN_BUTTON_HOT)) {
    ClearHot(window, data);
    SetFlag(window, data, hit, ANN_BUTTON_HOT, true);
  }
  UpdateWindow(window);
}

void OnLButtonUp(HWND window, ToolBarData& data, POINT point) {
  // Cleared before anything that may reach the host, so that a message arriving meanwhile finds no
  // press under way.
  const int pressed = std::exchange(data.Pressed, -1);
  if (pressed < 0) return;
  data.Buttons[pressed].Flags &= ~ANN_BUTTON_PRESSED;
  if (GetCapture() == window) {
    ReleaseCapture();
    ClipCursor(nullptr);
    // Releasing over the pressed button makes the click; elsewhere it cancels. Nothing follows
    // Click, since the host may have destroyed the tool bar in it.
    if (HitTest(data, point) == pressed) return Click(window, pressed);
  }
  // The old index is harmless if the buttons have changed, as AnnToolBarButtonRect answers nothing
  // for one out of range.
  if (ToolBarData* still = AnnToolBarDataOf(window)) Repaint(window, *still, pressed);
}

// Replaces the buttons alone. The caller must then make the palettes and lay out the grid, which
// still belong to the old set. On failure the data is unchanged.
Status Install(ToolBarData& data, const AnnToolBarButton* buttons, uint32_t count) {
  ToolButtons copies;
  if (buttons) {
    if (const Status status = AnnCopyToolButtons(data.Style, buttons, count, copies); Failed(status)) {
      return status;
    }
  } else {
    copies = AnnDefaultToolButtons(data.Style);
  }
  // There is a first button in both cases: AnnCopyToolButtons refuses an empty set, and the
  // default set has 30.
  copies.front().Flags |= ANN_BUTTON_CHECKED;
  data.Buttons = std::move(copies);
  // The old index would point at a button of the new set.
  data.Pressed = -1;
  return ANN_SUCCESS;
}

LRESULT OnCreate(HWND window, CREATESTRUCTW& creation) {
  auto* record = static_cast<CreationRecord*>(creation.lpCreateParams);
  wchar_t name[32] = L"";
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  auto data = std::make_unique<ToolBarData>();
  // The style comes from the window's class and not from the library's option, so it stays fixed
  // for the life of the window.
  data->Style = _wcsicmp(name, kFlatClass) == 0 ? ToolBarStyle::Flat : ToolBarStyle::Classic;
  data->NotifyWindow = record->Owner;
  record->Result = Install(*data, record->Buttons, record->Count);
  // Answering -1 makes CreateWindowExW fail. The data is not attached yet and goes with its
  // unique_ptr.
  if (Failed(record->Result)) return -1;
  data->Tips = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, window, nullptr, LibraryModule(), nullptr);
  data->CheckBrush = AnnCreateCheckBrush();
  ToolBarData& kept = *data;
  // From here the window owns the data, and OnDestroy frees it. The tips window exists by now, as
  // Layout fills it.
  SetData(window, data.release());
  Layout(window, kept, 0, 2);
  AnnRealizeToolBarPalettes(window, kept);
  // Last for the same reason as in Check: the host may close the tool bar at once.
  if (kept.NotifyWindow) AnnNotifyWindow(kept.NotifyWindow, ANN_NOTIFY_TOOLBAR_CREATED, window);
  return 0;
}

void OnDestroy(HWND window) {
  std::unique_ptr<ToolBarData> data{AnnToolBarDataOf(window)};
  // Detached first, so that messages sent during the teardown find no data and get the default
  // handling.
  SetData(window, nullptr);
  if (!data) return;
  // Saved because the data is gone before the host is told.
  const HWND notify = data->NotifyWindow;
  if (data->Tips && IsWindow(data->Tips)) DestroyWindow(data->Tips);
  data.reset();
  if (notify) AnnNotifyWindow(notify, ANN_NOTIFY_TOOLBAR_DESTROYED, window);
}

// For a group this is the entry picked last. With no button checked the answer is
// ANN_ERR_NOT_SUPPORTED and the tool is not written.
Status GetChecked(const ToolBarData& data, uint32_t* tool) {
  if (!tool) return ANN_ERR_INVALID_PARAMETER;
  for (const ToolButton& button : data.Buttons) {
    if (button.Has(ANN_BUTTON_CHECKED)) return *tool = button.Tool, ANN_SUCCESS;
  }
  return ANN_ERR_NOT_SUPPORTED;
}

// The tool may be an entry of a group, and the whole group is then hidden or shown.
Status SetVisible(HWND window, ToolBarData& data, const ToolVisibility& visibility) {
  const int index = AnnFindToolButton(data.Buttons, visibility.Tool);
  if (index < 0 || !visibility.Visible) return ANN_ERR_INVALID_PARAMETER;
  ToolButton& button = data.Buttons[index];
  button.Flags = *visibility.Visible ? button.Flags & ~ANN_BUTTON_HIDDEN : button.Flags | ANN_BUTTON_HIDDEN;
  Relayout(window, data, data.Rows, data.Columns);
  return ANN_SUCCESS;
}

Status GetVisible(const ToolBarData& data, const ToolVisibility& visibility) {
  const int index = AnnFindToolButton(data.Buttons, visibility.Tool);
  if (index < 0 || !visibility.Visible) return ANN_ERR_INVALID_PARAMETER;
  *visibility.Visible = !data.Buttons[index].Has(ANN_BUTTON_HIDDEN);
  return ANN_SUCCESS;
}

Status SetButtons(HWND window, ToolBarData& data, const ButtonArray& array) {
  if (!array.Count) return ANN_ERR_INVALID_PARAMETER;
  if (!array.Buttons) return ANN_ERR_INVALID_PARAMETER;
  if (const Status status = Install(data, array.Buttons, *array.Count); Failed(status)) return status;
  // Brings Palettes in line with the new buttons, and the next call does the same for Positions,
  // the tips and the window's size.
  AnnRealizeToolBarPalettes(window, data);
  Relayout(window, data, data.Rows, data.Columns);
  return ANN_SUCCESS;
}

// Meant for two calls: with no array the host learns the count, and with an array of that size it
// gets the records.
Status GetButtons(const ToolBarData& data, const ButtonArray& array) {
  if (!array.Count) return ANN_ERR_INVALID_PARAMETER;
  *array.Count = static_cast<uint32_t>(data.Buttons.size());
  return array.Buttons ? AnnExportToolButtons(data.Buttons, array.Buttons) : Status{ANN_SUCCESS};
}

// Reports the rows and columns of the current layout, which may be fewer than the host asked for.
Status GetInfo(const ToolBarData& data, AnnToolBarInfo* info) {
  if (!info) return ANN_ERR_INVALID_PARAMETER;
  *info = {sizeof(AnnToolBarInfo), static_cast<uint32_t>(data.Buttons.size()), data.Rows, data.Columns};
  return ANN_SUCCESS;
}

Status SetGrid(HWND window, ToolBarData& data, uint32_t count, bool columns) {
  if (count == 0) return ANN_ERR_INVALID_PARAMETER;
  // Decides which of the two numbers Layout obeys; the other is worked out anew from the visible
  // buttons.
  data.ColumnsGiven = columns;
  Relayout(window, data, columns ? data.Rows : count, columns ? count : data.Columns);
  return ANN_SUCCESS;
}

Status OnToolBarMessage(HWND window, ToolBarData& data, WPARAM code, LPARAM parameter) {
  switch (code) {
    case ANN_TOOLBAR_SET_CHECKED: return CheckTool(window, static_cast<uint32_t>(parameter));
    case ANN_TOOLBAR_GET_CHECKED: return GetChecked(data, reinterpret_cast<uint32_t*>(parameter));
    case ANN_TOOLBAR_SET_BUTTON_VISIBLE:
      return SetVisible(window, data, *reinterpret_cast<const ToolVisibility*>(parameter));
    case ANN_TOOLBAR_GET_BUTTON_VISIBLE:
      return GetVisible(data, *reinterpret_cast<const ToolVisibility*>(parameter));
    case ANN_TOOLBAR_SET_BUTTONS:
      return SetButtons(window, data, *reinterpret_cast<const ButtonArray*>(parameter));
    case ANN_TOOLBAR_GET_BUTTONS: return GetButtons(data, *reinterpret_cast<const ButtonArray*>(parameter));
    case ANN_TOOLBAR_GET_INFO: return GetInfo(data, reinterpret_cast<AnnToolBarInfo*>(parameter));
    case ANN_TOOLBAR_SET_COLUMNS: return SetGrid(window, data, static_cast<uint32_t>(parameter), true);
    case ANN_TOOLBAR_SET_ROWS: return SetGrid(window, data, static_cast<uint32_t>(parameter), false);
    // Changes who is notified; the window's owner stays the same.
    case ANN_TOOLBAR_SET_PARENT: data.NotifyWindow = reinterpret_cast<HWND>(parameter); return ANN_SUCCESS;
    default: return ANN_FAILURE;
  }
}

LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before the lookup, because there is no data until OnCreate has attached it.
  if (message == WM_CREATE) return OnCreate(window, *reinterpret_cast<CREATESTRUCTW*>(lParam));
  ToolBarData* data = AnnToolBarDataOf(window);
  // Covers the messages that come before WM_CREATE and those after OnDestroy.
  if (!data) return DefWindowProcW(window, message, wParam, lParam);
  // The cases return right after their handler, since a handler that notifies the host may have
  // freed the data.
  switch (message) {
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_PAINT: AnnPaintToolBar(window, *data); return 0;
    case WM_QUERYNEWPALETTE: return AnnRealizeToolBarPalettes(window, *data);
    case WM_PALETTECHANGED: AnnToolBarPaletteChanged(window, *data, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_ACTIVATEAPP:
      if (wParam) ClearHot(window, *data);
      return 0;
    // The low word is taken as a tool, so a command checks a button just as
    // ANN_TOOLBAR_SET_CHECKED does.
    case WM_COMMAND: Ignore(CheckTool(window, LOWORD(wParam)), kUnansweredCommand); return 0;
    case WM_MOUSEMOVE:
      data->Style == ToolBarStyle::Flat ? TrackHot(window, *data, PointOf(lParam))
                                        : TrackPressed(window, *data, PointOf(lParam));
      return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(window, *data, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(window, *data, PointOf(lParam)); return 0;
    case WM_MOUSELEAVE:
      data->TrackingLeave = false;
      ClearHot(window, *data);
      return 0;
    // An export answers this message's result, which for memory that ran out is its own code, not the
    // procedure's 0.
    case ANN_MSG_TOOLBAR: return Guarded([&] { return OnToolBarMessage(window, *data, wParam, lParam); });
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK ToolBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // An exception ends here with a fixed answer. For WM_CREATE it is -1, as 0 would let a window
  // without data come into being.
  return EnterLibrary(LRESULT{message == WM_CREATE ? -1 : 0},
                      [&] { return Dispatch(window, message, wParam, lParam); });
}

}  // namespace

// The class is compared before the extra bytes are read, as another class may keep something else
// there or have none. Null is the answer for a foreign or destroyed window, and for a tool bar
// without data.
ToolBarData* AnnToolBarDataOf(HWND window) {
  wchar_t name[32] = L"";
  if (!GetClassNameW(window, name, static_cast<int>(std::size(name)))) return nullptr;
  if (_wcsicmp(name, kClassicClass) != 0 && _wcsicmp(name, kFlatClass) != 0) return nullptr;
  return reinterpret_cast<ToolBarData*>(GetWindowLongPtrW(window, 0));
}

std::optional<RECT> AnnToolBarButtonRect(const ToolBarData& data, size_t index) {
  // A hidden button, an index past the layout and an empty grid all give no rectangle, and callers
  // skip the button.
  if (index >= data.Positions.size() || data.Positions[index] < 0 || data.Columns == 0) return std::nullopt;
  const auto position = static_cast<uint32_t>(data.Positions[index]);
  uint32_t column = 0, row = 0;
  // Positions before Split lie in full rows. The test for one column keeps the other branch from
  // dividing by zero.
  if (position < data.Split || data.Columns == 1) {
    column = position % data.Columns;
    row = position / data.Columns;
  } else {
    // The rows after the full ones have one column fewer. With 30 buttons in 4 rows, position 20
    // is 4 past Split, so it is in column 4 % 7 = 4 of row 4 / 7 + 2 = 2.
    const uint32_t later = position - data.Split;
    column = later % (data.Columns - 1);
    row = later / (data.Columns - 1) + data.FullRows;
  }
  const SIZE cell = CellOf(data.Style);
  const LONG left = static_cast<LONG>(column) * cell.cx - 1 + GetSystemMetrics(SM_CXFRAME);
  const LONG top = static_cast<LONG>(row) * cell.cy - 1 + GetSystemMetrics(SM_CYFRAME);
  return RECT{left, top, left + cell.cx, top + cell.cy};
}

ToolBarStyle AnnCurrentToolBarStyle() {
  return HasOption(ANN_OPTION_TOOLBAR_STYLE2) ? ToolBarStyle::Flat : ToolBarStyle::Classic;
}

// Two columns with the rows rounded up: 30 buttons make 15 rows and 31 make 16. Hidden buttons are
// counted as well.
SIZE AnnToolBarInitialSize(ToolBarStyle style, uint32_t count) {
  return WindowSize(style, 2, (count + 1) / 2);
}

HWND AnnCreateToolBarWindow(HWND owner, POINT screen, bool show, const AnnToolBarButton* buttons,
                            uint32_t count, Status& status) {
  // The window classes must exist before CreateWindowExW names one of them.
  LibraryOwned<ToolBarClasses>();
  const ToolBarStyle style = AnnCurrentToolBarStyle();
  const SIZE size = AnnToolBarInitialSize(style, buttons ? count : kDefaultToolButtonCount);
  // The preset result stands if creation fails before OnCreate has written its own.
  CreationRecord record{buttons, count, owner, ANN_ERR_NO_MEMORY};
  const HWND window =
      CreateWindowExW(WS_EX_TOOLWINDOW, style == ToolBarStyle::Flat ? kFlatClass : kClassicClass, L"", kStyle,
                      screen.x, screen.y, size.cx, size.cy, owner, nullptr, LibraryModule(), &record);
  status = window ? Status{ANN_SUCCESS} : record.Result;
  // The style has no WS_VISIBLE, so without show the window stays hidden until the caller shows
  // it.
  if (window && show) {
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
  }
  return window;
}

}  // namespace zkann
