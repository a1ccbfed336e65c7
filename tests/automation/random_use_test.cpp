// A user who does anything at all, in any order: a seeded run of mouse, key, tool, menu and undo steps.
#include <commdlg.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "support/automation.h"
#include "support/leak_check.h"
#include "support/tested_module.h"

namespace zkann::test {
namespace {

// ZKANN_RANDOM_STEPS lengthens the run, and ZKANN_RANDOM_SEED varies it.
constexpr uint32_t kDefaultSteps = 2000;
constexpr uint32_t kDefaultSeed = 20240611;
constexpr uint32_t kUndoDepth = 10;

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

// The same numbers on every system, unlike the standard distributions.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  uint32_t Below(uint32_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ % bound);
  }
  int Between(int low, int high) {
    return low + static_cast<int>(Below(static_cast<uint32_t>(high - low + 1)));
  }
  bool OneIn(uint32_t chances) { return Below(chances) == 0; }

 private:
  uint64_t state_;
};

struct Resources {
  long Gdi;
  long User;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  EnumChildWindows(window, CountWindow, count);
  return TRUE;
}

// Where the system does not count USER objects (Wine answers 0), the thread's windows stand for them.
Resources ResourcesInUse() {
  const GdiCounts gdi = CountGdiObjects();
  long user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
  if (user == 0) EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&user));
  return {std::accumulate(gdi.begin(), gdi.end(), 0L), user};
}

// The context-menu commands, and the keys that a user may strike.
constexpr int kFirstCommand = 100;
constexpr int kLastCommand = 151;
constexpr UINT kKeys[]{VK_DELETE, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_BACK,
                       VK_SHIFT,  VK_INSERT, 'A',     'Q',      'Z',   'C',     'V',       'X'};
constexpr int kModifiers[]{VK_SHIFT, VK_CONTROL, VK_MENU};

class RandomUse : public AutomationTest {
 protected:
  RandomUse() {
    K_AnnSetUndoDepth(automation, kUndoDepth);
    // Whatever opens a dialog or a menu is answered from inside its loop, when the loop has nothing else to
    // do: a timer's message comes only after what is posted and painted, so the answer does not depend on
    // when the timer happens to fire.
    answerer_ = SetWindowsHookExW(WH_MSGFILTER, AnswerWhatOpened, nullptr, GetCurrentThreadId());
    heartbeat = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, nullptr);
  }
  ~RandomUse() override {
    KillTimer(nullptr, heartbeat);
    UnhookWindowsHookEx(answerer_);
  }

  POINT AnyPoint() { return {dice.Between(-20, 420), dice.Between(-20, 320)}; }

  WPARAM AnyKeys() {
    WPARAM keys = 0;
    if (dice.OneIn(6)) keys |= MK_SHIFT;
    if (dice.OneIn(8)) keys |= MK_CONTROL;
    return keys;
  }

  void Step() {
    switch (dice.Below(12)) {
      case 0: pressed_ = true, Press(AnyPoint(), AnyKeys()); break;
      case 1:
      case 2: MoveMouse(); break;
      case 3: pressed_ = false, Release(AnyPoint(), AnyKeys()); break;
      case 4: DoubleClick(AnyPoint()); break;
      case 5: Drag(AnyPoint(), AnyPoint(), AnyKeys()); break;
      case 6: StrikeKey(); break;
      case 7: K_AnnSetTool(automation, dice.Below(ANN_TOOL_STAMP_LAST + 1)); break;
      case 8: Choose(AnyPoint(), dice.Between(kFirstCommand, kLastCommand)); break;
      case 9: K_AnnUndo(automation); break;
      case 10: K_AnnSetUserMode(page, dice.OneIn(4) ? ANN_USER_RUN : ANN_USER_DESIGN); break;
      default: Key('Z', {VK_CONTROL}); break;
    }
    PumpMessages();
    LetTheEditorTakeTheFocus();
  }

  // A text editor takes the focus and the mouse a moment after it opens, when the click that opened it is
  // over. No user is quicker, and a run that went on at once would depend on how fast the machine is.
  void LetTheEditorTakeTheFocus() {
    constexpr int kPatience = 100;
    const HWND editor = FindWindowExW(host.get(), nullptr, L"EDIT", nullptr);
    if (!editor || editor == waitedFor_) return;
    waitedFor_ = editor;
    const auto taken = [&] { return GetFocus() == editor && GetCapture() == editor; };
    for (int wait = 0; wait < kPatience && IsWindow(editor) && !taken(); ++wait) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_ALLINPUT);
      PumpMessages();
    }
  }

  // With the button down while it is pressed.
  void MoveMouse() {
    if (pressed_) return Move(AnyPoint(), AnyKeys());
    SendMouse(WM_MOUSEMOVE, AnyPoint(), AnyKeys());
  }

  void StrikeKey() {
    const UINT key = kKeys[dice.Below(std::size(kKeys))];
    if (dice.OneIn(2)) return Key(key);
    Key(key, {kModifiers[dice.Below(std::size(kModifiers))]});
  }

  // Right-clicks, and chooses the command from the menu, if one opens; it may open a dialog in turn.
  void Choose(POINT at, int command) {
    chosen = command;
    menuHost = host.get();
    SendMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
    SendMouse(WM_RBUTTONUP, at, 0);
    chosen = 0;
  }

  // The library keeps a picture of each tool and stamp once it is used, until it stops.
  void DrawWithEveryTool() {
    for (uint32_t tool = ANN_TOOL_LINE; tool <= ANN_TOOL_STAMP_LAST; ++tool) {
      K_AnnSetTool(automation, tool);
      Drag({40, 40}, {140, 120});
      PumpMessages();
      LetTheEditorTakeTheFocus();
      DoubleClick({140, 120});
      PumpMessages();
      LetTheEditorTakeTheFocus();
      EndWhatIsUnderWay();
    }
  }

  // Windows keeps the device contexts that its windows drew with, each with a region that is counted, and
  // makes more until it holds some number of them; which step of a run first needs one more is chance. Taking
  // more than that at once fills the cache for good.
  void FillWindowsCacheOfDeviceContexts() {
    constexpr int kMoreThanItKeeps = 64;
    std::vector<HDC> taken;
    for (int i = 0; i < kMoreThanItKeeps; ++i) taken.push_back(GetDCEx(host.get(), nullptr, DCX_CACHE));
    for (const HDC dc : taken) ReleaseDC(host.get(), dc);
  }

  // The first file dialog leaves pictures that Windows keeps for the process, and a run may open its first
  // long after the warm-up. This one is cancelled from inside its loop, as the library's are.
  void OpenTheFileDialog() {
    wchar_t name[MAX_PATH] = L"";
    OPENFILENAMEW request{.lStructSize = sizeof request,
                          .hwndOwner = host.get(),
                          .lpstrFile = name,
                          .nMaxFile = MAX_PATH,
                          .Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY};
    GetOpenFileNameW(&request);
    PumpMessages();
  }

  // Ends a drag, and an object that is being drawn.
  void EndWhatIsUnderWay() {
    if (std::exchange(pressed_, false)) Release({200, 150});
    K_AnnSetUserMode(page, ANN_USER_DESIGN);
    K_AnnSetTool(automation, ANN_TOOL_SELECT);
    // An object that is being drawn ends at the first move after its tool is given up.
    SendMouse(WM_MOUSEMOVE, {200, 150}, 0);
    PumpMessages();
  }

  // Also empties the page and the undo stack.
  void Settle() {
    EndWhatIsUnderWay();
    K_AnnDestroy(page, ANN_FLAG_CHILDREN | ANN_FLAG_NO_NOTIFY);
    K_AnnSetUndoDepth(automation, 0);
    K_AnnSetUndoDepth(automation, kUndoDepth);
    // What was cut or copied is the clipboard's, and so are the pictures that Windows makes of it.
    if (OpenClipboard(nullptr)) EmptyClipboard(), CloseClipboard();
    PumpMessages();
  }

  // Counts what the process holds with the page, the automation and the library's caches gone, and goes on
  // with a new page. The caches are bounded, but fill as the run goes; a leak grows with it.
  Resources CountWithoutCaches() {
    Settle();
    page = Owned();
    automation = Owned();
    StopLibrary();
    PumpMessages();
    const Resources counted = ResourcesInUse();
    StartLibrary();
    page = CreateContainer({0, 0, 400, 300}, host.get());
    automation = Create(ANNOBJECT_AUTOMATION);
    K_AnnSetAutoContainer(automation, page);
    K_AnnSetAutoSnapCursor(automation, FALSE);
    K_AnnSetUndoDepth(automation, kUndoDepth);
    EXPECT_EQ(K_AnnSetActiveState(automation, ANN_ACTIVE), ANN_SUCCESS);
    return counted;
  }

  Dice dice{FromEnvironment("ZKANN_RANDOM_SEED", kDefaultSeed)};

 private:
  // Chooses the pending command of an open menu, or cancels every dialog of this thread.
  static LRESULT CALLBACK AnswerWhatOpened(int code, WPARAM flag, LPARAM message) {
    const MSG& taken = *reinterpret_cast<const MSG*>(message);
    if (taken.message == WM_TIMER && !taken.hwnd && taken.wParam == heartbeat) {
      if (code == MSGF_MENU) {
        if (chosen) PostMessageW(menuHost, WM_COMMAND, std::exchange(chosen, 0), 0);
        EndMenu();
      } else if (code == MSGF_DIALOGBOX) {
        EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
      }
    }
    return CallNextHookEx(nullptr, code, flag, message);
  }

  static BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, std::size(name));
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window))
      PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }

  static inline int chosen = 0;
  static inline HWND menuHost = nullptr;
  static inline UINT_PTR heartbeat = 0;
  HHOOK answerer_ = nullptr;
  HWND waitedFor_ = nullptr;

 protected:
  bool pressed_ = false;
};

int ZKANN_CALL CountOne(AnnHandle, void* count) {
  ++*static_cast<int*>(count);
  return ANN_SUCCESS;
}

int CountObjects(AnnHandle tree) {
  int count = 0;
  EXPECT_EQ(K_AnnEnumerate(tree, CountOne, &count, ANN_FLAG_RECURSE, nullptr), ANN_SUCCESS);
  return count;
}

std::vector<char> SavedXml(AnnHandle tree) {
  HGLOBAL block = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(K_AnnSaveMemory(tree, ANN_FORMAT_XML, 0, &block, &size, nullptr), ANN_SUCCESS);
  if (!block) return {};
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  std::vector<char> saved(bytes, bytes + size);
  GlobalUnlock(block);
  GlobalFree(block);
  return saved;
}

TEST_F(RandomUse, LeavesASoundTreeAndNoWindowsObjectsBehind) {
  const uint32_t steps = FromEnvironment("ZKANN_RANDOM_STEPS", kDefaultSteps);
  const uint32_t warmUp = steps / 4;
  // Dialogs, menus and controls leave Windows' own objects behind the first time; the warm-up makes them, and
  // the count after it stands in for the test program's.
  LetWindowsKeepGdiObjects();
  DrawWithEveryTool();
  FillWindowsCacheOfDeviceContexts();
  OpenTheFileDialog();
  for (uint32_t step = 0; step < warmUp; ++step) Step();
  Settle();
  const Resources live = ResourcesInUse();
  const Resources before = CountWithoutCaches();

  for (uint32_t step = warmUp; step < steps; ++step) Step();
  EndWhatIsUnderWay();
  const std::vector<char> saved = SavedXml(page);
  AnnHandle loaded = nullptr;
  ASSERT_EQ(K_AnnLoadMemory(saved.data(), saved.size(), &loaded, nullptr), ANN_SUCCESS);
  if (loaded) {
    // The format writes six decimals, and a turned handle placed again from them may differ in the last.
    EXPECT_EQ(CountObjects(loaded), CountObjects(page));
    EXPECT_FALSE(SavedXml(loaded).empty());
    K_AnnDestroy(loaded, ANN_FLAG_NO_NOTIFY);
  }
  const size_t objects = ChildrenOf(page).size();
  Settle();
  const Resources liveAfter = ResourcesInUse();
  const Resources after = CountWithoutCaches();
  EXPECT_EQ(after.Gdi, before.Gdi) << "GDI objects";
  EXPECT_EQ(after.User, before.User) << "USER objects";
  std::printf(
      "%u steps, %zu objects at the end. Without caches: GDI %ld then %ld, USER %ld then %ld. "
      "With them: GDI %ld then %ld, USER %ld then %ld\n",
      steps, objects, before.Gdi, after.Gdi, before.User, after.User, live.Gdi, liveAfter.Gdi, live.User,
      liveAfter.User);
}

}  // namespace
}  // namespace zkann::test
