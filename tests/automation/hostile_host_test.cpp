// A host that, told of something, destroys the object, its container or the automation on the spot.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/automation.h"

namespace zkann::test {
namespace {

// Runs every trigger against every victim: a real operation makes the library tell the host
// something, and the host destroys the object, the page or the automation before it returns from
// the callback. The constructor's callbacks compare each notice with the trigger and call Strike,
// which acts on the first match only. The operations record their results through Answer, and the
// test checks these afterwards. It then uses the mouse and keyboard again and, if the page still
// exists, saves and loads it.
enum class Victim { Object, Container, Automation };

// Declared ahead because Trigger holds a pointer to a function that takes the fixture, while the
// fixture takes Trigger as a parameter.
class HostileHost;

// One thing that the library tells the host, and the real operation that makes it do so.
struct Trigger {
  const char* name;
  uint32_t code;       // An ANN_NOTIFY_.
  uint32_t event = 0;  // With ANN_NOTIFY_EVENT: an ANN_EVENT_, sent before or after.
  // Compared only when the code is ANN_NOTIFY_EVENT; the other rows pass 0 here and it is never
  // looked at.
  uint32_t when = ANN_EVENT_BEFORE;
  // The test calls this without a check, so each row of the table has to supply a function.
  void (*drive)(HostileHost&) = nullptr;
};

class HostileHost : public AutomationTest, public testing::WithParamInterface<std::tuple<Trigger, Victim>> {
 public:
  using AutomationTest::AddRect;
  using AutomationTest::Click;
  using AutomationTest::DoubleClick;
  using AutomationTest::Drag;
  using AutomationTest::Key;
  using AutomationTest::Press;
  using AutomationTest::Release;
  using AutomationTest::UseTool;
  using PageTest::automation;
  using PageTest::host;
  using PageTest::page;

  HostileHost() {
    // The rectangle is added before the callbacks are set. Its own insertion would otherwise be
    // the first match for a trigger such as Inserted, and the strike would come before the
    // operation under test.
    subject = AddRect();
    host.OnNotify = [this](uint32_t code, LPARAM parameter) {
      if (code == trigger().code) Strike(parameter);
    };
    host.OnEvent = [this](AnnEventRecord& record) {
      const Trigger& meant = trigger();
      if (meant.code == ANN_NOTIFY_EVENT && record.Event == meant.event && record.When == meant.when) {
        // The event's object is passed on as a plain notice's parameter would be, so that
        // DestroyObject can treat both alike.
        Strike(reinterpret_cast<LPARAM>(record.Object));
      }
    };
  }

  ~HostileHost() override {
    // The strike or the operation may have destroyed the tool bar already, and some triggers never
    // make one; IsWindow is false in both cases.
    if (IsWindow(toolBar)) DestroyWindow(toolBar);
  }

  static const Trigger& trigger() { return std::get<0>(GetParam()); }
  static Victim victim() { return std::get<1>(GetParam()); }

  // What the export answered, which must be one that the host can act on.
  void Answer(int answer) { answers.push_back(answer); }

  // Chooses a command of the context menu over the point, if a menu opens there.
  void Choose(POINT at, int command) {
    chosen = command;
    // An open menu runs its own message loop and does not return to the caller, so a thread timer
    // has to be started before the click. Its callback is called from that loop.
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, ChooseInMenu);
    menuHost = host.get();
    SendMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
    SendMouse(WM_RBUTTONUP, at, 0);
    // If no menu opened, the timer may not have fired yet and would otherwise go off in a later
    // menu.
    KillTimer(nullptr, timer);
    // The chosen command was posted, not sent, so it is carried out only here, after the menu has
    // closed.
    PumpMessages();
  }

  void MakeToolBar() { Answer(K_AnnCreateToolBar(host.get(), nullptr, 0, FALSE, &toolBar, 0, nullptr)); }

  // The middle of the rectangle that AddRect makes by default, {100, 100, 200, 150}. The other two
  // points lie outside it.
  static constexpr POINT kInside{150, 125};
  static constexpr POINT kOutside{300, 250};
  static constexpr POINT kAway{320, 270};

  AnnHandle subject = nullptr;
  HWND toolBar = nullptr;
  bool struck = false;
  std::vector<int> answers;

 private:
  // The menu's loop runs this thread's timers: the command goes to the window, and the menu ends.
  static void CALLBACK ChooseInMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    // With 0 the menu is only closed, which is enough for a trigger that just needs it to open.
    if (chosen) PostMessageW(menuHost, WM_COMMAND, chosen, 0);
    EndMenu();
  }

  void Strike(LPARAM parameter) {
    // Destroying something can raise further notices, also of the awaited kind. Setting the flag
    // first keeps those from striking again, and the test reads it to know that the notice came at
    // all.
    if (std::exchange(struck, true)) return;
    switch (victim()) {
      case Victim::Object: return DestroyObject(parameter);
      case Victim::Container: K_AnnDestroy(page, 0); return;
      case Victim::Automation: K_AnnDestroy(automation, 0); return;
    }
  }

  // The object that the notice is about; a tool bar's notices are about the tool bar.
  void DestroyObject(LPARAM parameter) {
    const uint32_t code = trigger().code;
    // The parameter is not used for this notice; the tool bar comes from the fixture, so it has to
    // be stored there before a tool is checked.
    if (code == ANN_NOTIFY_TOOL_CHECKED) {
      DestroyWindow(toolBar);
      return;
    }
    if (code == ANN_NOTIFY_TOOLBAR_CREATED || code == ANN_NOTIFY_TOOLBAR_DESTROYED) {
      DestroyWindow(reinterpret_cast<HWND>(parameter));
      return;
    }
    uint32_t type = 0;
    const auto named = reinterpret_cast<AnnHandle>(parameter);
    // Not every notice carries an object in its parameter. If the library does not recognise the
    // value as one, the fixture's subject is destroyed instead.
    K_AnnDestroy(K_AnnGetType(named, &type) == ANN_SUCCESS ? named : subject, 0);
  }

  // Static because a timer callback gets no pointer to the fixture. Choose sets both values anew
  // each time, so nothing carries over from one test to the next.
  static inline int chosen = 0;
  static inline HWND menuHost = nullptr;
};

void Select(HostileHost& test) { test.Click(HostileHost::kInside); }

void DragSubject(HostileHost& test) { test.Drag(HostileHost::kInside, {180, 160}); }

void DrawRect(HostileHost& test) {
  test.UseTool(ANN_TOOL_RECT);
  test.Drag({20, 20}, {80, 80});
}

void RunModeClick(HostileHost& test) {
  test.Answer(K_AnnSetUserMode(test.page, ANN_USER_RUN));
  test.Click(HostileHost::kInside);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The third and fourth values count only with ANN_NOTIFY_EVENT.
const Trigger kTriggers[]{
    {"MouseDown", ANN_NOTIFY_MOUSE_DOWN, 0, 0, Select},
    {"MouseMove", ANN_NOTIFY_MOUSE_MOVE, 0, 0, DragSubject},
    {"MouseUp", ANN_NOTIFY_MOUSE_UP, 0, 0, DragSubject},
    {"CreateBegin", ANN_NOTIFY_CREATE_BEGIN, 0, 0, DrawRect},
    {"CreateEnd", ANN_NOTIFY_CREATE_END, 0, 0, DrawRect},
    {"DrawPoints", ANN_NOTIFY_DRAW_POINTS, 0, 0, DragSubject},
    {"SelectionChanged", ANN_NOTIFY_SELECTION_CHANGED, 0, 0, Select},
    {"ObjectChanged", ANN_NOTIFY_OBJECT_CHANGED, 0, 0, DragSubject},
    {"Changed", ANN_NOTIFY_CHANGED, 0, 0, DragSubject},
    {"ContainerChanged", ANN_NOTIFY_CONTAINER_CHANGED, 0, 0, DrawRect},
    {"Inserted", ANN_NOTIFY_INSERTED, 0, 0,
     [](HostileHost& test) {
       AnnHandle line = nullptr;
       test.Answer(K_AnnCreateItem(test.page, ANNOBJECT_LINE, TRUE, &line));
     }},
    {"Removed", ANN_NOTIFY_REMOVED, 0, 0,
     [](HostileHost& test) {
       test.Answer(K_AnnRemove(test.subject));
       // The result is not recorded, since the host may have destroyed the object during the
       // removal.
       K_AnnDestroy(test.subject, ANN_FLAG_NO_NOTIFY);
     }},
    {"LockBefore", ANN_NOTIFY_EVENT, ANN_EVENT_LOCK, ANN_EVENT_BEFORE,
     [](HostileHost& test) { test.Answer(K_AnnLock(test.subject, L"k", 0)); }},
    {"UnlockAfter", ANN_NOTIFY_EVENT, ANN_EVENT_UNLOCK, ANN_EVENT_AFTER,
     [](HostileHost& test) {
       // Only prepares the unlocking, which needs the same key; the event awaited here is the one
       // after K_AnnUnlock.
       K_AnnLock(test.subject, L"k", 0);
       test.Answer(K_AnnUnlock(test.subject, L"k", 0));
     }},
    {"Clicked", ANN_NOTIFY_CLICKED, 0, 0,
     [](HostileHost& test) {
       // The button takes the rectangle's place as subject, so that it is what DestroyObject falls
       // back on. It covers the same area, and the click at kInside hits it.
       test.subject = AddBox(test.page, ANNOBJECT_BUTTON, {100, 100, 200, 150});
       RunModeClick(test);
     }},
    {"Hyperlink", ANN_NOTIFY_HYPERLINK, 0, 0,
     [](HostileHost& test) {
       test.Answer(K_AnnSetHyperlink(test.subject, ANN_LINK_NOTIFY, 0, 0, nullptr, 0));
       RunModeClick(test);
     }},
    {"HyperlinkDialog", ANN_NOTIFY_HYPERLINK_DIALOG, 0, 0,
     [](HostileHost& test) {
       test.Answer(K_AnnSetHyperlinkMenuEnable(test.automation, TRUE, 0));
       test.Choose(HostileHost::kInside, 120);
     }},
    {"ContextMenu", ANN_NOTIFY_CONTEXT_MENU, 0, 0,
     [](HostileHost& test) { test.Choose(HostileHost::kInside, 0); }},
    {"Deactivated", ANN_NOTIFY_DEACTIVATED, 0, 0,
     [](HostileHost& test) {
       K_AnnSetWnd(test.automation, test.host.get());
       test.Answer(K_AnnSetActiveState(test.automation, ANN_INACTIVE));
     }},
    {"Activated", ANN_NOTIFY_ACTIVATED, 0, 0,
     [](HostileHost& test) {
       // Activation is what this row waits for, so the automation is first made inactive; that
       // notice has another code and does not strike.
       K_AnnSetActiveState(test.automation, ANN_INACTIVE);
       K_AnnSetWnd(test.automation, test.host.get());
       test.Answer(K_AnnSetActiveState(test.automation, ANN_ACTIVE));
       test.Click(HostileHost::kInside);
     }},
    {"ToolBarCreated", ANN_NOTIFY_TOOLBAR_CREATED, 0, 0, [](HostileHost& test) { test.MakeToolBar(); }},
    {"ToolBarDestroyed", ANN_NOTIFY_TOOLBAR_DESTROYED, 0, 0,
     [](HostileHost& test) {
       test.MakeToolBar();
       // With Victim::Object the host answers by calling DestroyWindow for the same window a
       // second time.
       DestroyWindow(test.toolBar);
     }},
    {"ToolChecked", ANN_NOTIFY_TOOL_CHECKED, 0, 0,
     [](HostileHost& test) {
       test.MakeToolBar();
       test.Answer(K_AnnSetToolBarChecked(test.toolBar, ANN_TOOL_RECT));
     }},
    // Events, before the change and after it.
    {"LineWidthBefore", ANN_NOTIFY_EVENT, ANN_EVENT_LINE_WIDTH, ANN_EVENT_BEFORE,
     [](HostileHost& test) { test.Answer(K_AnnSetLineWidth(test.subject, 5, 0)); }},
    {"LineWidthAfter", ANN_NOTIFY_EVENT, ANN_EVENT_LINE_WIDTH, ANN_EVENT_AFTER,
     [](HostileHost& test) { test.Answer(K_AnnSetLineWidth(test.subject, 5, 0)); }},
    {"PropertiesOfATree", ANN_NOTIFY_EVENT, ANN_EVENT_PROPERTIES, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       // A second child gives the recursive change another object to go on to after the host has
       // struck.
       test.AddRect({20, 20, 60, 60});
       test.Answer(K_AnnSetForeColor(test.page, RGB(200, 0, 0), ANN_FLAG_CHILDREN | ANN_FLAG_RECURSE));
     }},
    {"MoveBefore", ANN_NOTIFY_EVENT, ANN_EVENT_MOVE, ANN_EVENT_BEFORE, DragSubject},
    {"MoveAfter", ANN_NOTIFY_EVENT, ANN_EVENT_MOVE, ANN_EVENT_AFTER, DragSubject},
    {"ResizeBefore", ANN_NOTIFY_EVENT, ANN_EVENT_RESIZE, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       Select(test);
       // The drag starts at (200, 150), the bottom right corner of the subject, which has to be
       // selected first for its handles to be there.
       test.Drag({200, 150}, {250, 200});
     }},
    {"UndoBefore", ANN_NOTIFY_EVENT, ANN_EVENT_UNDO, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       DragSubject(test);
       test.Key('Z', {VK_CONTROL});
     }},
    {"UndoAfter", ANN_NOTIFY_EVENT, ANN_EVENT_UNDO, ANN_EVENT_AFTER,
     [](HostileHost& test) {
       DragSubject(test);
       test.Answer(K_AnnUndo(test.automation));
     }},
    {"CutBefore", ANN_NOTIFY_EVENT, ANN_EVENT_CUT, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       Select(test);
       test.Key('X', {VK_CONTROL});
     }},
    {"PasteBefore", ANN_NOTIFY_EVENT, ANN_EVENT_PASTE, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       Select(test);
       // Pasting needs something on the clipboard, so the selected subject is copied first; the
       // copy is no match for this trigger.
       test.Key('C', {VK_CONTROL});
       test.Key('V', {VK_CONTROL});
     }},
    {"PasteAfter", ANN_NOTIFY_EVENT, ANN_EVENT_PASTE, ANN_EVENT_AFTER,
     [](HostileHost& test) {
       Select(test);
       test.Key('C', {VK_CONTROL});
       test.Key('V', {VK_CONTROL});
     }},
    {"DestroyBefore", ANN_NOTIFY_EVENT, ANN_EVENT_DESTROY, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       Select(test);
       test.Key(VK_DELETE);
     }},
    {"SelectAllBefore", ANN_NOTIFY_EVENT, ANN_EVENT_SELECT_ALL, ANN_EVENT_BEFORE,
     [](HostileHost& test) { test.Choose(HostileHost::kOutside, 114); }},
    {"BringToFrontBefore", ANN_NOTIFY_EVENT, ANN_EVENT_BRING_TO_FRONT, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       // The new rectangle overlaps the subject and also contains kInside, so there are two
       // objects whose order can change.
       test.AddRect({120, 110, 220, 160});
       test.Choose(HostileHost::kInside, 104);
     }},
    {"GroupInsertBefore", ANN_NOTIFY_EVENT, ANN_EVENT_INSERT, ANN_EVENT_BEFORE,
     [](HostileHost& test) {
       test.AddRect({20, 20, 60, 60});
       test.Answer(K_AnnGroup(test.page, ANN_FLAG_CHILDREN, nullptr));
     }},
};

std::string Name(const testing::TestParamInfo<std::tuple<Trigger, Victim>>& info) {
  // Indexed by the enum's value, so the order must match Victim: the row MouseDown with
  // Victim::Container, value 1, gives "MouseDown_Container".
  const char* victims[]{"Object", "Container", "Automation"};
  return std::string(std::get<0>(info.param).name) + "_" + victims[static_cast<int>(std::get<1>(info.param))];
}

TEST_P(HostileHost, LeavesAUsableLibrary) {
  trigger().drive(*this);
  // Delivers what the operation posted, so that a notice which depends on it still comes before
  // struck is checked.
  PumpMessages();
  EXPECT_TRUE(struck) << "the host was never told";
  for (int answer : answers) {
    EXPECT_TRUE(answer == ANN_SUCCESS || answer == ANN_FAILURE || answer == ANN_ERR_INVALID_PARAMETER)
        << "answered " << answer;
  }
  // What is left still takes the mouse, and saves and loads.
  host.OnNotify = nullptr;
  host.OnEvent = nullptr;
  // The automation may be gone by now. The result is not checked: the call, and the input after
  // it, only have to return.
  K_AnnSetTool(automation, ANN_TOOL_SELECT);
  Drag(kInside, kAway);
  Key('Z', {VK_CONTROL});
  PumpMessages();
  if (Exists(page)) {
    HGLOBAL saved = nullptr;
    uint32_t size = 0;
    // The saved data comes back as a global memory handle, which has to be locked to be read and
    // which the test frees itself.
    ASSERT_EQ(K_AnnSaveMemory(page, ANN_FORMAT_XML, 0, &saved, &size, nullptr), ANN_SUCCESS);
    AnnHandle loaded = nullptr;
    EXPECT_EQ(K_AnnLoadMemory(GlobalLock(saved), size, &loaded, nullptr), ANN_SUCCESS);
    GlobalUnlock(saved);
    GlobalFree(saved);
    K_AnnDestroy(loaded, ANN_FLAG_NO_NOTIFY);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryNotice, HostileHost,
                         testing::Combine(testing::ValuesIn(kTriggers),
                                          testing::Values(Victim::Object, Victim::Container,
                                                          Victim::Automation)),
                         Name);

}  // namespace
}  // namespace zkann::test
