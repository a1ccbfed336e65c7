// The tool bar's exports: all but creation and release forward one message to the tool bar's window.
#include "zkann/toolbar.h"

#include "api/boundary.h"
#include "automation/toolbar/window.h"

using namespace zkann;

namespace {

// SendMessageW returns only when the window has answered, so the parameter may point to a caller's
// local variable, as several exports below rely on.
LRESULT Ask(HWND toolBar, WPARAM code, LPARAM parameter) {
  return SendMessageW(toolBar, ANN_MSG_TOOLBAR, code, parameter);
}

// Passes the record's address as the message parameter and hands the window's answer back as the
// status.
template <typename T>
int AskWith(HWND toolBar, WPARAM code, T* parameter) {
  return static_cast<int>(Ask(toolBar, code, reinterpret_cast<LPARAM>(parameter)));
}

// The owner's corner, or the given point, in screen coordinates; kept on the screen.
POINT Placement(HWND owner, const POINT* position, uint32_t alignment, SIZE size) {
  // A client rectangle starts at 0, 0, so its right and bottom are the client area's width and
  // height.
  RECT client{};
  GetClientRect(owner, &client);
  POINT at = position ? *position : POINT{};
  // A given position is not replaced by the corner, but the alignment still applies to it below:
  // aligned right, the tool bar ends at the point instead of starting there.
  if (!position && (alignment & ANN_TOOLBAR_ALIGN_RIGHT)) at.x = client.right;
  if (!position && (alignment & ANN_TOOLBAR_ALIGN_BOTTOM)) at.y = client.bottom;
  const int caption = GetSystemMetrics(SM_CYSMCAPTION), frame = GetSystemMetrics(SM_CYFIXEDFRAME);
  if (alignment & ANN_TOOLBAR_ALIGN_RIGHT) at.x -= size.cx;
  // The height is that of the content, so the small caption and both frame edges are added. With a
  // height of 100, a caption of 20 and a frame of 3, the top moves up by 126.
  if (alignment & ANN_TOOLBAR_ALIGN_BOTTOM) at.y -= size.cy + caption + 2 * frame;
  // The steps above work in the owner's client coordinates; the comparison with the screen needs
  // the converted point, so this must come between them.
  ClientToScreen(owner, &at);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // On a screen 1920 wide, a tool bar 100 wide that would start at 1950 starts at 1820 instead.
  if (at.x >= screenWidth) at.x = screenWidth - size.cx;
  if (at.y >= screenHeight) at.y = screenHeight - size.cy;
  return at;
}

}  // namespace

int ZKANN_CALL K_AnnCreateToolBar(HWND owner, const POINT* position, uint32_t alignment, uint32_t show,
                                  HWND* toolBar, uint32_t count, const AnnToolBarButton* buttons) {
  if (!toolBar || !IsWindow(owner)) return ANN_ERR_INVALID_PARAMETER;
  // Only the first record's Size is read; it stands for the whole array.
  if (buttons && buttons->Size != sizeof(AnnToolBarButton)) return ANN_ERR_STRUCT_SIZE;
  return EnterLibrary([&]() -> Status {
    // Null buttons mean the default set, whose number is then used for the size whatever count
    // says.
    const SIZE size =
        AnnToolBarInitialSize(AnnCurrentToolBarStyle(), buttons ? count : kDefaultToolButtonCount);
    // Set by the window's creation, to tell a fault there from a window that the host destroyed.
    Status status = ANN_SUCCESS;
    *toolBar = AnnCreateToolBarWindow(owner, Placement(owner, position, alignment, size), show, buttons,
                                      count, status);
    // A window that was made without a fault is gone only because the host destroyed it when told of it.
    if (!*toolBar) return Failed(status) ? status : Status{ANN_FAILURE};
    return ANN_SUCCESS;
  });
}

int ZKANN_CALL K_AnnFreeToolBarButtons(AnnToolBarButton* buttons, uint32_t count) {
  return EnterLibrary([&] { AnnFreeToolButtonRecords(buttons, count); });
}

int ZKANN_CALL K_AnnSetToolBarChecked(HWND toolBar, uint32_t tool) {
  return static_cast<int>(Ask(toolBar, ANN_TOOLBAR_SET_CHECKED, tool));
}

int ZKANN_CALL K_AnnGetToolBarChecked(HWND toolBar, uint32_t* tool) {
  return AskWith(toolBar, ANN_TOOLBAR_GET_CHECKED, tool);
}

int ZKANN_CALL K_AnnSetToolBarButtonVisible(HWND toolBar, uint32_t tool, uint32_t visible) {
  // The record holds a pointer because the getter, which shares it, needs one to write through.
  // The address of the parameter is good until the message is answered.
  ToolVisibility visibility{tool, &visible};
  return AskWith(toolBar, ANN_TOOLBAR_SET_BUTTON_VISIBLE, &visibility);
}

int ZKANN_CALL K_AnnGetToolBarButtonVisible(HWND toolBar, uint32_t tool, uint32_t* visible) {
  if (!visible) return ANN_ERR_INVALID_PARAMETER;
  ToolVisibility visibility{tool, visible};
  return AskWith(toolBar, ANN_TOOLBAR_GET_BUTTON_VISIBLE, &visibility);
}

int ZKANN_CALL K_AnnSetToolBarButtons(HWND toolBar, const AnnToolBarButton* buttons, uint32_t count) {
  if (!buttons) return ANN_ERR_INVALID_PARAMETER;
  if (buttons->Size != sizeof(AnnToolBarButton)) return ANN_ERR_STRUCT_SIZE;
  // The cast only fits the record that the getter shares, where the buttons are written.
  ButtonArray array{&count, const_cast<AnnToolBarButton*>(buttons)};
  return AskWith(toolBar, ANN_TOOLBAR_SET_BUTTONS, &array);
}

int ZKANN_CALL K_AnnGetToolBarButtons(HWND toolBar, AnnToolBarButton* buttons, uint32_t recordSize,
                                      uint32_t* count) {
  if (recordSize != sizeof(AnnToolBarButton)) return ANN_ERR_STRUCT_SIZE;
  if (!count) return ANN_ERR_INVALID_PARAMETER;
  // The buttons may be null, but the count may not. Size is filled in for the first record, so the
  // caller need not set it; the recordSize argument was checked instead.
  if (buttons) buttons->Size = sizeof(AnnToolBarButton);
  ButtonArray array{count, buttons};
  return AskWith(toolBar, ANN_TOOLBAR_GET_BUTTONS, &array);
}

int ZKANN_CALL K_AnnGetToolBarInfo(HWND toolBar, AnnToolBarInfo* info, uint32_t size) {
  if (size != sizeof(AnnToolBarInfo)) return ANN_ERR_STRUCT_SIZE;
  if (!info) return ANN_ERR_INVALID_PARAMETER;
  info->Size = sizeof(AnnToolBarInfo);
  return AskWith(toolBar, ANN_TOOLBAR_GET_INFO, info);
}

int ZKANN_CALL K_AnnSetToolBarColumns(HWND toolBar, uint32_t columns) {
  // Zero is refused here, without asking the window.
  if (columns == 0) return ANN_ERR_INVALID_PARAMETER;
  return static_cast<int>(Ask(toolBar, ANN_TOOLBAR_SET_COLUMNS, columns));
}

int ZKANN_CALL K_AnnSetToolBarRows(HWND toolBar, uint32_t rows) {
  if (rows == 0) return ANN_ERR_INVALID_PARAMETER;
  return static_cast<int>(Ask(toolBar, ANN_TOOLBAR_SET_ROWS, rows));
}

int ZKANN_CALL K_AnnSetToolBarParent(HWND toolBar, HWND window) {
  // A null window is refused as well, so this call cannot leave the tool bar without a parent.
  if (!window || !IsWindow(window)) return ANN_ERR_INVALID_PARAMETER;
  return static_cast<int>(Ask(toolBar, ANN_TOOLBAR_SET_PARENT, reinterpret_cast<LPARAM>(window)));
}
