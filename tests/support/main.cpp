// Runs every test on a freshly started library, and fails those that leave anything behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "support/crash_report.h"
#include "support/leak_check.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

// What a test put there belongs to Windows until the next owner empties it, and would count as left behind.
void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

class FreshLibrary : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    RestartWatchdog();
    StopLibrary();
    leaks_.emplace();
    StartLibrary();
  }

  void OnTestEnd(const testing::TestInfo& test) override {
    Tracking().AllocationCountdown = 0;
    Tracking().WriteCountdown = 0;
    StopLibrary();
    EmptyTheClipboard();
    if (Tracking().VerifyMemory) Tracking().VerifyMemory();
    // A test that stopped early had no chance to clean up.
    if (test.result()->Passed()) {
      const std::string report = leaks_->Report();
      if (!report.empty()) ADD_FAILURE_AT(test.file(), test.line()) << report;
    }
    StartLibrary();
  }

  std::optional<LeakCheck> leaks_;
};

// GoogleTest keeps the memory of its trace stack. Where it shares the tracked allocator, growing that stack
// during a test would look like a leak.
void GrowTraceStack(int depth) {
  SCOPED_TRACE("");
  if (depth > 1) GrowTraceStack(depth - 1);
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// Shown until its first paint, then closed.
void ShowPopupMenu(HWND window) {
  const HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"x");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | MF_GRAYED, 2, L"y");
  SetTimer(window, 1, 50, CloseMenu);
  TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, window, nullptr);
  KillTimer(window, 1);
  DestroyMenu(menu);
}

// Wine makes GDI objects of its own, and keeps them, when it first draws a window, an edit control or a menu,
// clips a context or loads a system cursor. Made here, they are not taken for what a test left behind.
void MakeWhatWindowsKeeps() {
  const HWND window = CreateWindowExW(0, L"BUTTON", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                      nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, window, nullptr, nullptr, nullptr);
  const HWND edit = CreateWindowExW(0, L"EDIT", L"x", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 60, 0, 50, 20,
                                    window, nullptr, nullptr, nullptr);
  UpdateWindow(window);
  SetFocus(edit);
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
  ShowPopupMenu(window);
  for (int color = COLOR_SCROLLBAR; color <= COLOR_MENUBAR; ++color) GetSysColorBrush(color);
  DestroyWindow(window);

  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const int saved = SaveDC(recorder);
  IntersectClipRect(recorder, 0, 0, 10, 10);
  RestoreDC(recorder, saved);
  const HENHMETAFILE picture = CloseEnhMetaFile(recorder);
  const HDC player = CreateCompatibleDC(nullptr);
  constexpr RECT kPlace{0, 0, 10, 10};
  PlayEnhMetaFile(player, picture, &kPlace);
  DeleteDC(player);
  DeleteEnhMetaFile(picture);

  // The system's cursors are shared: their bitmaps stay with the process once loaded.
  for (const wchar_t* cursor : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZENS, IDC_SIZENESW,
                                IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZEALL, IDC_NO, IDC_HAND, IDC_APPSTARTING}) {
    LoadCursorW(nullptr, cursor);
  }
}

}  // namespace
}  // namespace zkann::test

int main(int argc, char** argv) {
  using namespace zkann::test;
  InstallCrashReports();
  testing::InitGoogleMock(&argc, argv);
  GrowTraceStack(16);
  MakeWhatWindowsKeeps();
  testing::UnitTest::GetInstance()->listeners().Append(new FreshLibrary);
  return RUN_ALL_TESTS();
}
