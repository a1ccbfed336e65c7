/* Zoom and scroll: where the image lies in the window, and the container's scalars and offsets to match. */
#include <math.h>
#include <wchar.h>

#include "viewer.h"

static const double kZoomSteps[] = {0.125, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
enum { kZoomStepCount = sizeof kZoomSteps / sizeof kZoomSteps[0] };
static const double kSmallestZoom = 0.125;
static const double kLargestZoom = 8.0;
/* Steps compare with a little slack, so that a zoom of 1/3 counts as that step. */
static const double kStepSlack = 1.001;
/* Room left around the page when it fits the window, so its edge and shadow stay in sight. */
static const int kFitMargin = 16;

static SIZE ZoomedSize(const Viewer* viewer) {
  const SIZE image = ImageSize(&viewer->document.image);
  const SIZE zoomed = {(LONG)lround(image.cx * viewer->zoom), (LONG)lround(image.cy * viewer->zoom)};
  return zoomed;
}

static SIZE ClientSize(const Viewer* viewer) {
  RECT client;
  GetClientRect(viewer->window, &client);
  const SIZE size = {client.right, client.bottom};
  return size;
}

/* The client area as it would be without scroll bars, which is what a fitted page gets. */
static SIZE FullClientSize(const Viewer* viewer) {
  SIZE size = ClientSize(viewer);
  const LONG_PTR style = GetWindowLongPtrW(viewer->window, GWL_STYLE);
  if (style & WS_VSCROLL) size.cx += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) size.cy += GetSystemMetrics(SM_CYHSCROLL);
  return size;
}

static int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

/* A page smaller than the window is centred; a larger one starts where it is scrolled to. */
static int OriginAlong(int zoomed, int client, int scroll) {
  return zoomed < client ? (client - zoomed) / 2 : -scroll;
}

/* The container maps a point p to (p - left) * scalar + left + offset, so an offset of
 * origin - left * (1 - scalar) puts the container's pixel p at origin + p * zoom, as the image is painted. */
static void ApplyToContainer(const Viewer* viewer) {
  const AnnHandle page = viewer->document.page;
  AnnRectD rect = {0};
  K_AnnGetRect(page, &rect, NULL);
  const uint32_t quietly = ANN_FLAG_NO_REDRAW;
  K_AnnSetScalarX(page, viewer->zoom, quietly);
  K_AnnSetScalarY(page, viewer->zoom, quietly);
  K_AnnSetOffsetX(page, viewer->origin.x - rect.left * (1 - viewer->zoom), quietly);
  K_AnnSetOffsetY(page, viewer->origin.y - rect.top * (1 - viewer->zoom), quietly);
}

static void SetScrollBar(HWND window, int bar, int range, int page, int position) {
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, range - 1, (UINT)page, position, 0};
  SetScrollInfo(window, bar, &info, TRUE);
}

static void ShowZoomInTitle(const Viewer* viewer) {
  wchar_t title[MAX_PATH + 64];
  swprintf(title, sizeof title / sizeof title[0], L"%ls (%d%%) - zkann viewer", viewer->document.name,
           (int)lround(viewer->zoom * 100));
  SetWindowTextW(viewer->window, title);
}

/* Keeps the scroll position in range, and the container, scroll bars and title in step with the view.
 * Showing or hiding a scroll bar resizes the client area, which comes back here through WM_SIZE. */
void LayOut(Viewer* viewer) {
  if (!viewer->document.page) return;
  const SIZE zoomed = ZoomedSize(viewer);
  const SIZE client = ClientSize(viewer);
  viewer->scroll.x = Clamp(viewer->scroll.x, 0, zoomed.cx > client.cx ? zoomed.cx - client.cx : 0);
  viewer->scroll.y = Clamp(viewer->scroll.y, 0, zoomed.cy > client.cy ? zoomed.cy - client.cy : 0);
  viewer->origin.x = OriginAlong(zoomed.cx, client.cx, viewer->scroll.x);
  viewer->origin.y = OriginAlong(zoomed.cy, client.cy, viewer->scroll.y);
  ApplyToContainer(viewer);
  viewer->backdrop.stale = TRUE;
  InvalidateRect(viewer->window, NULL, FALSE);
  ShowZoomInTitle(viewer);
  SetScrollBar(viewer->window, SB_HORZ, zoomed.cx, client.cx, viewer->scroll.x);
  SetScrollBar(viewer->window, SB_VERT, zoomed.cy, client.cy, viewer->scroll.y);
}

RECT ImageRect(const Viewer* viewer) {
  const SIZE zoomed = ZoomedSize(viewer);
  const RECT rect = {viewer->origin.x, viewer->origin.y, viewer->origin.x + zoomed.cx,
                     viewer->origin.y + zoomed.cy};
  return rect;
}

POINT WindowCentre(const Viewer* viewer) {
  const SIZE client = ClientSize(viewer);
  const POINT centre = {client.cx / 2, client.cy / 2};
  return centre;
}

/* The container joins the window here, so that the library draws and invalidates there. */
void ShowDocument(Viewer* viewer, Document* document) {
  ReleaseDocument(viewer);
  FreeDocument(&viewer->document);
  viewer->document = *document;
  ZeroMemory(document, sizeof *document);
  K_AnnSetWnd(viewer->document.page, viewer->window);
  viewer->scroll.x = viewer->scroll.y = 0;
  ZoomToFit(viewer);
  EditDocument(viewer);
}

/* The image point under the anchor stays under it. */
void ZoomTo(Viewer* viewer, double zoom, POINT anchor) {
  zoom = fmin(fmax(zoom, kSmallestZoom), kLargestZoom);
  const double imageX = (anchor.x - viewer->origin.x) / viewer->zoom;
  const double imageY = (anchor.y - viewer->origin.y) / viewer->zoom;
  viewer->zoom = zoom;
  viewer->scroll.x = (int)lround(imageX * zoom - anchor.x);
  viewer->scroll.y = (int)lround(imageY * zoom - anchor.y);
  LayOut(viewer);
}

/* The next step up or down from the present zoom, which may lie between steps after fitting. */
void ZoomStep(Viewer* viewer, int direction, POINT anchor) {
  double zoom = viewer->zoom;
  if (direction > 0) {
    for (int i = 0; i < kZoomStepCount && zoom == viewer->zoom; ++i) {
      if (kZoomSteps[i] > viewer->zoom * kStepSlack) zoom = kZoomSteps[i];
    }
  } else {
    for (int i = kZoomStepCount - 1; i >= 0 && zoom == viewer->zoom; --i) {
      if (kZoomSteps[i] * kStepSlack < viewer->zoom) zoom = kZoomSteps[i];
    }
  }
  ZoomTo(viewer, zoom, anchor);
}

void ZoomToFit(Viewer* viewer) {
  const SIZE image = ImageSize(&viewer->document.image);
  const SIZE client = FullClientSize(viewer);
  if (image.cx <= 0 || image.cy <= 0) return;
  const double across = (double)(client.cx - 2 * kFitMargin) / image.cx;
  const double down = (double)(client.cy - 2 * kFitMargin) / image.cy;
  viewer->zoom = fmin(fmax(fmin(across, down), kSmallestZoom), kLargestZoom);
  viewer->scroll.x = viewer->scroll.y = 0;
  LayOut(viewer);
}

void ScrollTo(Viewer* viewer, int x, int y) {
  viewer->scroll.x = x;
  viewer->scroll.y = y;
  LayOut(viewer);
}

void ScrollBy(Viewer* viewer, int dx, int dy) {
  ScrollTo(viewer, viewer->scroll.x + dx, viewer->scroll.y + dy);
}
