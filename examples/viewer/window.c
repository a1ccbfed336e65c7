/* The viewer's window: painting the image with its annotations, and the messages that scroll and zoom.
 * While the page is edited, the automation sees every message first and passes on those it does not use. */
#include <limits.h>
#include <windowsx.h>

#include "resource.h"
#include "viewer.h"

static const wchar_t kClassName[] = L"ZkannViewer";
static const COLORREF kDeskColour = RGB(96, 100, 108);
static const COLORREF kShadowColour = RGB(58, 60, 66);
static const int kShadowDepth = 5;
/* Window pixels per arrow key or scroll-bar arrow; pages move by most of the window. */
static const int kLineStep = 40;
static const double kPageFraction = 0.9;
/* Beyond any page: the view stops at the last row. */
static const int kFarthest = INT_MAX / 2;
/* The first window takes this much of the desktop's work area. */
static const double kWindowFraction = 0.85;

static Viewer* ViewerOf(HWND window) { return (Viewer*)GetWindowLongPtrW(window, GWLP_USERDATA); }

static void FillColour(HDC dc, const RECT* rect, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FillRect(dc, rect, GetStockObject(DC_BRUSH));
}

/* The desk, the page's shadow and the image, as the whole window shows them. */
static void PaintBackdrop(const Viewer* viewer, HDC dc, const RECT* client) {
  FillColour(dc, client, kDeskColour);
  if (!viewer->document.page) return;
  const RECT page = ImageRect(viewer);
  RECT shadow = page;
  OffsetRect(&shadow, kShadowDepth, kShadowDepth);
  FillColour(dc, &shadow, kShadowColour);
  K_BitmapPaint(dc, &viewer->document.image, &page, client);
}

static void FreeBackdropPixels(Viewer* viewer) {
  if (!viewer->backdrop.pixels) return;
  SelectObject(viewer->backdrop.dc, viewer->backdrop.previous);
  DeleteObject(viewer->backdrop.pixels);
  viewer->backdrop.pixels = NULL;
}

/* Stretched once for each view, and copied from for every repaint: a stretch clipped to a small repainted
 * part samples the image afresh there, which leaves faint seams around each part that a drag repaints. */
static HDC BackdropFor(Viewer* viewer, HDC target, const RECT* client) {
  if (!viewer->backdrop.dc) viewer->backdrop.dc = CreateCompatibleDC(target);
  if (!viewer->backdrop.dc) return NULL;
  const BOOL resized =
      client->right != viewer->backdrop.size.cx || client->bottom != viewer->backdrop.size.cy;
  if (resized || !viewer->backdrop.pixels) {
    FreeBackdropPixels(viewer);
    viewer->backdrop.pixels = CreateCompatibleBitmap(target, client->right, client->bottom);
    if (!viewer->backdrop.pixels) return NULL;
    viewer->backdrop.previous = SelectObject(viewer->backdrop.dc, viewer->backdrop.pixels);
    viewer->backdrop.size.cx = client->right;
    viewer->backdrop.size.cy = client->bottom;
    viewer->backdrop.stale = TRUE;
  }
  if (viewer->backdrop.stale) PaintBackdrop(viewer, viewer->backdrop.dc, client);
  viewer->backdrop.stale = FALSE;
  return viewer->backdrop.dc;
}

static void FreeBackdrop(Viewer* viewer) {
  FreeBackdropPixels(viewer);
  if (viewer->backdrop.dc) DeleteDC(viewer->backdrop.dc);
  viewer->backdrop.dc = NULL;
}

/* Drawn off screen first: the image and then the objects over it would flicker when painted in place. */
static void OnPaint(Viewer* viewer) {
  PAINTSTRUCT paint;
  const HDC target = BeginPaint(viewer->window, &paint);
  RECT client;
  GetClientRect(viewer->window, &client);
  const RECT* dirty = &paint.rcPaint;
  const int width = dirty->right - dirty->left, height = dirty->bottom - dirty->top;
  const HDC backdrop = BackdropFor(viewer, target, &client);
  const HDC buffer = CreateCompatibleDC(target);
  const HBITMAP pixels = CreateCompatibleBitmap(target, client.right, client.bottom);
  if (backdrop && buffer && pixels) {
    const HGDIOBJ previous = SelectObject(buffer, pixels);
    BitBlt(buffer, dirty->left, dirty->top, width, height, backdrop, dirty->left, dirty->top, SRCCOPY);
    if (viewer->document.page) K_AnnDraw(buffer, dirty, viewer->document.page);
    BitBlt(target, dirty->left, dirty->top, width, height, buffer, dirty->left, dirty->top, SRCCOPY);
    SelectObject(buffer, previous);
  }
  if (pixels) DeleteObject(pixels);
  if (buffer) DeleteDC(buffer);
  EndPaint(viewer->window, &paint);
}

/* The new position along one scroll bar for a WM_HSCROLL or WM_VSCROLL request. */
static int ScrollRequest(HWND window, int bar, int request) {
  SCROLLINFO info = {sizeof info, SIF_ALL};
  GetScrollInfo(window, bar, &info);
  const int page = (int)(info.nPage * kPageFraction);
  switch (request) {
    case SB_LINEUP: return info.nPos - kLineStep;
    case SB_LINEDOWN: return info.nPos + kLineStep;
    case SB_PAGEUP: return info.nPos - page;
    case SB_PAGEDOWN: return info.nPos + page;
    case SB_TOP: return info.nMin;
    case SB_BOTTOM: return info.nMax;
    case SB_THUMBTRACK: return info.nTrackPos;
    default: return info.nPos;
  }
}

static void OnScroll(Viewer* viewer, int bar, WPARAM wParam) {
  const int position = ScrollRequest(viewer->window, bar, LOWORD(wParam));
  if (bar == SB_HORZ)
    ScrollTo(viewer, position, viewer->scroll.y);
  else
    ScrollTo(viewer, viewer->scroll.x, position);
}

/* The wheel scrolls; with Ctrl it zooms about the cursor, with Shift it scrolls sideways. */
static void OnWheel(Viewer* viewer, WPARAM wParam, LPARAM lParam, BOOL sideways) {
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam);
  const UINT keys = GET_KEYSTATE_WPARAM(wParam);
  if (keys & MK_CONTROL) {
    POINT cursor = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(viewer->window, &cursor);
    ZoomStep(viewer, notches > 0 ? 1 : -1, cursor);
    return;
  }
  const int distance = -notches * 3 * kLineStep / WHEEL_DELTA;
  if (sideways)
    ScrollBy(viewer, -distance, 0);
  else if (keys & MK_SHIFT)
    ScrollBy(viewer, distance, 0);
  else
    ScrollBy(viewer, 0, distance);
}

static BOOL OnKey(Viewer* viewer, WPARAM key) {
  switch (key) {
    case VK_LEFT: ScrollBy(viewer, -kLineStep, 0); return TRUE;
    case VK_RIGHT: ScrollBy(viewer, kLineStep, 0); return TRUE;
    case VK_UP: ScrollBy(viewer, 0, -kLineStep); return TRUE;
    case VK_DOWN: ScrollBy(viewer, 0, kLineStep); return TRUE;
    case VK_PRIOR: OnScroll(viewer, SB_VERT, SB_PAGEUP); return TRUE;
    case VK_NEXT: OnScroll(viewer, SB_VERT, SB_PAGEDOWN); return TRUE;
    case VK_HOME: ScrollTo(viewer, 0, 0); return TRUE;
    case VK_END: ScrollTo(viewer, viewer->scroll.x, kFarthest); return TRUE;
    default: return FALSE;
  }
}

/* Greyed items tell a new user that there is nothing to undo or nothing selected. */
static void EnableEditItems(const Viewer* viewer, HMENU menu) {
  EnableMenuItem(menu, IDM_UNDO, MF_BYCOMMAND | (CanUndo(viewer) ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, IDM_DELETE, MF_BYCOMMAND | (HasSelection(viewer) ? MF_ENABLED : MF_GRAYED));
}

static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Viewer* viewer = ViewerOf(window);
  if (!viewer) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: OnPaint(viewer); return 0;
    case WM_ERASEBKGND: return TRUE; /* The paint covers every pixel. */
    case WM_SIZE: LayOut(viewer); return 0;
    case WM_HSCROLL: OnScroll(viewer, SB_HORZ, wParam); return 0;
    case WM_VSCROLL: OnScroll(viewer, SB_VERT, wParam); return 0;
    case WM_MOUSEWHEEL: OnWheel(viewer, wParam, lParam, FALSE); return 0;
    case WM_MOUSEHWHEEL: OnWheel(viewer, wParam, lParam, TRUE); return 0;
    case WM_KEYDOWN:
      if (OnKey(viewer, wParam)) return 0;
      break;
    case WM_COMMAND: RunCommand(viewer, LOWORD(wParam)); return 0;
    case WM_INITMENUPOPUP: EnableEditItems(viewer, (HMENU)wParam); return 0;
    case ANN_MSG_EVENT: return OnAnnotationEvent(viewer, wParam, lParam);
    case WM_DESTROY:
      /* While the window that the container draws in still exists. */
      StopEditing(viewer);
      FreeDocument(&viewer->document);
      FreeBackdrop(viewer);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

static BOOL RegisterViewerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass = {sizeof windowClass};
  /* A double-click finishes a polyline or polygon and opens a note's or a text's editor. */
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  windowClass.hIcon = LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
  windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

/* The window procedure finds the viewer through the window's user data, which is set before any document is
 * shown, so the messages of creation pass straight to the default procedure. */
HWND CreateViewerWindow(HINSTANCE instance, Viewer* viewer) {
  if (!RegisterViewerClass(instance)) return NULL;
  RECT desk;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desk, 0);
  const int width = (int)((desk.right - desk.left) * kWindowFraction);
  const int height = (int)((desk.bottom - desk.top) * kWindowFraction);
  const int left = desk.left + (desk.right - desk.left - width) / 2;
  const int top = desk.top + (desk.bottom - desk.top - height) / 2;
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
  const HWND window = CreateWindowExW(0, kClassName, L"zkann viewer", style, left, top, width, height, NULL,
                                      NULL, instance, NULL);
  if (!window) return NULL;
  viewer->window = window;
  viewer->zoom = 1.0;
  SetWindowLongPtrW(window, GWLP_USERDATA, (LONG_PTR)viewer);
  if (!StartEditing(viewer)) {
    DestroyWindow(window);
    return NULL;
  }
  ChooseTool(viewer, ANN_TOOL_SELECT);
  return window;
}
