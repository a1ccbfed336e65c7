/*
 * Saves two pictures of the screen for a person to look at, one with an object's popup menu open
 * and one with a note's text editor. Besides opening its piece of interface, each test draws the
 * page into the host window itself, and it runs messages before copying the screen.
 */
#include "support/automation.h"
#include "support/canvas.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

class Shots : public AutomationTest {};

void SaveScreen(const char* name) {
  Canvas canvas(700, 500);
  HDC screen = GetDC(nullptr);
  BitBlt(canvas.dc(), 0, 0, 700, 500, screen, 0, 0, SRCCOPY);
  ReleaseDC(nullptr, screen);
  canvas.Save(name);
}

TEST_F(Shots, Menu) {
  const AnnHandle rect = AddRect();
  K_AnnSetForeColor(rect, RGB(200, 0, 0), 0);
  RedrawWindow(host.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  HDC dc = GetDC(host.get());
  K_AnnDraw(dc, nullptr, page);
  ReleaseDC(host.get(), dc);
  WithPopupMenu(
      [&] {
        RightPress({150, 125});
      },
      [&](HWND menu) {
        PostMessageW(menu, WM_KEYDOWN, VK_UP, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RIGHT, 0);
        MSG msg;
        // Twenty rounds of 20 ms give the menu about 400 ms to act on the keys and paint.
        for (int i = 0; i < 20; ++i) {
          while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
          }
          Sleep(20);
        }
        SaveScreen("menu.bmp");
      });
  PumpMessages();
}

TEST_F(Shots, Editor) {
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE, {100, 100, 250, 180});
  K_AnnSetText(note, L"Some words", 0);
  ASSERT_EQ(K_AnnTextEdit(note), ANN_SUCCESS);
  Sleep(50);
  PumpMessages();
  SendMessageW(FindWindowExW(host.get(), nullptr, L"EDIT", nullptr), WM_CHAR, L'Q', 1);
  UpdateWindow(host.get());
  PumpMessages();
  HDC dc = GetDC(host.get());
  // Keeps the page's drawing off the editor; right and bottom are exclusive, hence 251 and 181.
  ExcludeClipRect(dc, 100, 100, 251, 181);
  K_AnnDraw(dc, nullptr, page);
  ReleaseDC(host.get(), dc);
  SaveScreen("editor.bmp");
}

}  // namespace
}  // namespace zkann::test
