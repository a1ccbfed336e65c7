// Pictures of windows, for looking at what a dialog shows.
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "zkann/zkann.h"

namespace zkann::test {
namespace {

// What the window's own surface holds once it has painted everything, frame and children included.
void CopyPaintedWindow(HWND window, HDC dc, SIZE size) {
  // RDW_UPDATENOW has the painting done before the call returns, so the copy below does not catch
  // a half-painted window.
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Unlike GetDC, this context starts at the corner of the frame, which matches the size taken
  // from GetWindowRect.
  const HDC painted = GetWindowDC(window);
  EXPECT_TRUE(BitBlt(dc, 0, 0, size.cx, size.cy, painted, 0, 0, SRCCOPY));
  ReleaseDC(window, painted);
}

}  // namespace

void SaveWindowPicture(HWND window, const std::wstring& fileName) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  // The negative height puts the top row first, as ANN_VIEW_TOP_LEFT expects further down.
  BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                  .biWidth = width,
                                  .biHeight = -height,
                                  .biPlanes = 1,
                                  .biBitCount = 24,
                                  .biCompression = BI_RGB}};
  void* pixels = nullptr;
  const HDC screen = GetDC(nullptr);
  const HBITMAP section = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
  const HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ previous = SelectObject(dc, section);
  CopyPaintedWindow(window, dc, {width, height});
  // GDI may still hold drawing calls back; they must be finished before the pixels are read
  // directly.
  GdiFlush();
  SelectObject(dc, previous);
  DeleteDC(dc);

  // Rows of the section are padded to a multiple of four bytes: 101 pixels take 303 bytes and are
  // stored in 304.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  AnnBitmapRecord picture{};
  ASSERT_EQ(
      K_BitmapCreate(&picture, sizeof picture, width, height, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
      ANN_SUCCESS);
  const size_t line = picture.BytesPerLine;
  std::vector<uint8_t> rows(line * height);
  for (int y = 0; y < height; ++y) {
    // The library chooses its own line length, so rows are copied one by one, up to the shorter of
    // the two.
    memcpy(rows.data() + line * y, static_cast<const uint8_t*>(pixels) + stride * y, std::min(line, stride));
  }
  // The pixels belong to the section, so it is deleted only after the last row is copied.
  DeleteObject(section);
  EXPECT_EQ(K_BitmapPutRows(&picture, 0, height, rows.data(), rows.size()), ANN_SUCCESS);
  EXPECT_EQ(K_BitmapSave(fileName.c_str(), &picture, ANN_IMAGE_PNG, nullptr), ANN_SUCCESS);
  K_BitmapFree(&picture);
}

}  // namespace zkann::test
