// Describes leaks; in the checked build, with the place where each item was made.
#include "support/leak_check.h"

#include <array>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/crash_report.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

// Of fixed size, because the visitor must not allocate.
struct FirstItems {
  std::array<TrackedItem, 10> Items;
  size_t Count = 0;
};

FirstItems LiveItemsSince(uint64_t serial) {
  FirstItems first;
  const auto keep = [](const TrackedItem& item, void* context) {
    auto& kept = *static_cast<FirstItems*>(context);
    if (kept.Count < kept.Items.size()) kept.Items[kept.Count++] = item;
  };
  if (Tracking().VisitLiveItems) Tracking().VisitLiveItems(serial, keep, &first);
  return first;
}

bool g_WindowsKeepsGdiObjects = false;

const char* NameOfGdiType(size_t type) {
  switch (type) {
    case OBJ_PEN: return "pen";
    case OBJ_EXTPEN: return "extended pen";
    case OBJ_BRUSH: return "brush";
    case OBJ_FONT: return "font";
    case OBJ_PAL: return "palette";
    case OBJ_BITMAP: return "bitmap";
    case OBJ_REGION: return "region";
    case OBJ_MEMDC: return "memory context";
    case OBJ_METADC: return "Windows metafile context";
    case OBJ_METAFILE: return "Windows metafile";
    case OBJ_ENHMETADC: return "enhanced metafile context";
    case OBJ_ENHMETAFILE: return "enhanced metafile";
    default: return "other object";
  }
}

std::string DescribeGrowth(const GdiCounts& before, const GdiCounts& after) {
  std::string grown;
  for (size_t type = 0; type < after.size(); ++type) {
    if (after[type] > before[type])
      grown += "  " + std::to_string(after[type] - before[type]) + " " + NameOfGdiType(type) + "\n";
  }
  return grown.empty() ? grown : "Left behind GDI objects that the library does not track:\n" + grown;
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

}  // namespace

size_t BytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  size_t inUse = 0;
  for (const HANDLE heap : heaps) {
    PROCESS_HEAP_ENTRY entry{};
    HeapLock(heap);
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
    }
    HeapUnlock(heap);
  }
  return inUse;
}

// Windows' own device contexts are left out: it keeps a cache of them that grows as windows draw.
GdiCounts CountGdiObjects() {
  constexpr UINT_PTR kLastIndex = 0xFFFF;
  GdiCounts counts{};
  for (UINT_PTR index = 1; index <= kLastIndex; ++index) {
    const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(index));
    if (type != 0 && type < counts.size() && type != OBJ_DC) ++counts[type];
  }
  return counts;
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
  // Converting a clipped picture to a Windows metafile keeps a region, as saving a page as one does.
  const HDC screen = GetDC(nullptr);
  std::vector<BYTE> converted(GetWinMetaFileBits(picture, 0, nullptr, MM_ANISOTROPIC, screen));
  GetWinMetaFileBits(picture, static_cast<UINT>(converted.size()), converted.data(), MM_ANISOTROPIC, screen);
  ReleaseDC(nullptr, screen);
  DeleteEnhMetaFile(picture);

  // The system's cursors are shared: their bitmaps stay with the process once loaded.
  for (const wchar_t* cursor : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZENS, IDC_SIZENESW,
                                IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZEALL, IDC_NO, IDC_HAND, IDC_APPSTARTING}) {
    LoadCursorW(nullptr, cursor);
  }
}

void LetWindowsKeepGdiObjects() { g_WindowsKeepsGdiObjects = true; }

LeakCheck::LeakCheck()
    : blocks_(Tracking().LiveBlocks),
      objects_(Tracking().LiveObjects),
      gdiObjects_(CountGdiObjects()),
      firstSerial_(Tracking().NextSerial) {
  g_WindowsKeepsGdiObjects = false;
}

std::string LeakCheck::Report() const {
  const intptr_t blocks = Tracking().LiveBlocks - blocks_;
  const intptr_t objects = Tracking().LiveObjects - objects_;
  if (blocks == 0 && objects == 0) {
    return g_WindowsKeepsGdiObjects ? std::string{} : DescribeGrowth(gdiObjects_, CountGdiObjects());
  }

  const FirstItems first = LiveItemsSince(firstSerial_);
  std::ostringstream report;
  report << "Left behind: " << blocks << " block(s) of memory and " << objects << " Windows object(s)\n";
  if (objects < 0) report << "  More objects were removed from the tracker than were added to it.\n";
  for (const TrackedItem& item : std::span(first.Items.data(), first.Count)) {
    if (item.File) {
      report << "  " << item.Kind << " made at " << item.File << ':' << item.Line << '\n';
    } else {
      report << "  " << item.Size << " bytes\n" << DescribeCall(item.Caller).data();
    }
  }
  return report.str();
}

}  // namespace zkann::test
