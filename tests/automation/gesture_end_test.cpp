// Every way out of a drag or a drawing gives the mouse back, and leaves the automation ready for the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <tuple>

#include "support/automation.h"
#include "support/canvas.h"

namespace zkann::test {
namespace {

class GestureEnd;

// A gesture as the user begins it, with the button down or between the clicks of a multi-click tool.
struct Kind {
  const char* Name;
  void (*Begin)(GestureEnd&);
};

// What takes the gesture away before the user ends it.
struct Exit {
  const char* Name;
  void (*Take)(GestureEnd&);
};

class GestureEnd : public AutomationTest, public testing::WithParamInterface<std::tuple<Kind, Exit>> {
 public:
  using AutomationTest::AddRect;
  using AutomationTest::Move;
  using AutomationTest::Release;
  using AutomationTest::SendMouse;
  using AutomationTest::UseTool;
  using PageTest::automation;
  using PageTest::host;
  using PageTest::page;

  GestureEnd() {
    ClipCursor(nullptr);
    GetClipCursor(&unclipped);
    // The press then acts where the cursor is, and the drag confines it.
    K_AnnSetAutoSnapCursor(automation, TRUE);
    host.OnMessage = [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_CANCELMODE && handlesCancelMode) return 0;
      if (message != WM_PAINT) return std::nullopt;
      PaintImage();
      return 0;
    };
  }

  ~GestureEnd() override {
    ClipCursor(nullptr);
    if (GetCapture()) ReleaseCapture();
  }

  void PressAt(POINT at, WPARAM keys = 0) {
    PlaceCursor(at);
    Press(at, keys);
  }

  void ClickAt(POINT at) {
    PressAt(at);
    Release(at);
  }

  // The host, hearing of the next move, does `work` on the spot.
  void OnNextMove(void (*work)(GestureEnd&)) {
    host.OnNotify = [this, work](uint32_t code, LPARAM) {
      if (code != ANN_NOTIFY_MOUSE_MOVE) return;
      host.OnNotify = nullptr;
      work(*this);
    };
    Move({90, 80});
  }

  // A host that has lost its page, or given it up, shows another in the same window.
  void ShowAnotherPage() {
    replacement = CreateContainer({0, 0, 400, 300}, host.get());
    ASSERT_EQ(K_AnnSetActiveState(automation, ANN_INACTIVE), ANN_SUCCESS);
    ASSERT_EQ(K_AnnSetAutoContainer(automation, replacement), ANN_SUCCESS);
    ASSERT_EQ(K_AnnSetActiveState(automation, ANN_ACTIVE), ANN_SUCCESS);
  }

  // As a host does: its image, white here, where the window needs painting, and no annotations, so that all
  // ink on the window is what the automation drew itself.
  void PaintImage() const {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(host.get(), &paint);
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(host.get(), &paint);
  }

  int InkOnWindow() const {
    const Canvas screen;
    const HDC dc = GetDC(host.get());
    BitBlt(screen.dc(), 0, 0, screen.Bounds().right, screen.Bounds().bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(host.get(), dc);
    return screen.InkCount();
  }

  RECT ClipNow() const {
    RECT clip{};
    GetClipCursor(&clip);
    return clip;
  }

  // The page that the automation edits now.
  AnnHandle Edited() const {
    AnnHandle container = nullptr;
    K_AnnGetAutoContainer(automation, &container);
    return container;
  }

  RECT unclipped{};
  bool handlesCancelMode = false;
  HostWindow other{100, 100};
  Owned replacement;
};

constexpr POINT kOnRect{150, 125};
constexpr POINT kRightHandle{200, 125};

const Kind kKinds[]{
    {"move",
     [](GestureEnd& t) {
       t.AddRect();
       t.PressAt(kOnRect);
       t.Move({170, 135});
     }},
    {"resize",
     [](GestureEnd& t) {
       K_AnnSetSelected(t.AddRect(), TRUE, 0);
       t.PressAt(kRightHandle);
       t.Move({220, 140});
     }},
    {"rotate",
     [](GestureEnd& t) {
       K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES);
       K_AnnSetSelected(t.AddRect(), TRUE, 0);
       t.PressAt(kRightHandle, MK_SHIFT);
       t.Move({150, 175}, MK_SHIFT);
     }},
    {"rubber band",
     [](GestureEnd& t) {
       t.AddRect();
       t.PressAt({20, 20});
       t.Move({60, 60});
     }},
    {"selection move",
     [](GestureEnd& t) {
       K_AnnSetSelected(t.AddRect(), TRUE, 0);
       K_AnnSetSelected(t.AddRect({250, 50, 300, 80}), TRUE, 0);
       t.PressAt(kOnRect);
       t.Move({170, 135});
     }},
    {"new rectangle",
     [](GestureEnd& t) {
       t.UseTool(ANN_TOOL_RECT);
       t.PressAt({20, 20});
       t.Move({60, 60});
     }},
    {"new polygon",
     [](GestureEnd& t) {
       t.UseTool(ANN_TOOL_POLYGON);
       t.ClickAt({20, 20});
       t.ClickAt({100, 20});
       t.SendMouse(WM_MOUSEMOVE, {100, 100}, 0);
     }},
    {"freehand",
     [](GestureEnd& t) {
       t.UseTool(ANN_TOOL_FREEHAND);
       t.PressAt({20, 20});
       t.Move({40, 30});
       t.Move({60, 60});
     }},
    {"text pointer",
     [](GestureEnd& t) {
       t.UseTool(ANN_TOOL_TEXTPOINTER);
       t.PressAt({20, 20});
       t.Move({80, 60});
       t.Release({80, 60});
       t.SendMouse(WM_MOUSEMOVE, {150, 150}, 0);
     }},
};

const Exit kExits[]{
    {"page destroyed by the host as it hears of a move",
     [](GestureEnd& t) { t.OnNextMove([](GestureEnd& host) { K_AnnDestroy(host.page, 0); }); }},
    {"page destroyed between messages", [](GestureEnd& t) { K_AnnDestroy(t.page, 0); }},
    {"page hidden", [](GestureEnd& t) { K_AnnSetVisible(t.page, FALSE, 0, nullptr); }},
    {"page replaced by the host as it hears of a move",
     [](GestureEnd& t) { t.OnNextMove([](GestureEnd& host) { host.ShowAnotherPage(); }); }},
    {"tool changed",
     [](GestureEnd& t) { EXPECT_EQ(K_AnnSetTool(t.automation, ANN_TOOL_ELLIPSE), ANN_SUCCESS); }},
    {"automation deactivated",
     [](GestureEnd& t) { EXPECT_EQ(K_AnnSetActiveState(t.automation, ANN_INACTIVE), ANN_SUCCESS); }},
    // A host that handles cancel mode itself, which then never reaches the default procedure.
    {"cancel mode",
     [](GestureEnd& t) {
       t.handlesCancelMode = true;
       SendMessageW(t.host.get(), WM_CANCELMODE, 0, 0);
       t.handlesCancelMode = false;
     }},
    {"capture taken by another window",
     [](GestureEnd& t) {
       SetCapture(t.other.get());
       ReleaseCapture();
     }},
};

TEST_P(GestureEnd, GivesTheMouseBackAndLetsANewGestureBegin) {
  const auto& [kind, exit] = GetParam();
  kind.Begin(*this);
  ASSERT_EQ(GetCapture(), host.get());
  ASSERT_NE(ClipNow(), unclipped);

  exit.Take(*this);
  EXPECT_NE(GetCapture(), host.get());
  EXPECT_EQ(ClipNow(), unclipped);
  // Nothing of the gesture stays on the window once the host has painted what no longer shows.
  PumpMessages();
  uint32_t pageShown = FALSE;
  if (K_AnnGetVisible(page, &pageShown) != ANN_SUCCESS || !pageShown) {
    EXPECT_EQ(InkOnWindow(), 0);
  }

  uint32_t active = ANN_INACTIVE;
  K_AnnGetActiveState(automation, &active);
  uint32_t shown = FALSE;
  if (active != ANN_ACTIVE || K_AnnGetVisible(Edited(), &shown) != ANN_SUCCESS || !shown) ShowAnotherPage();
  const AnnHandle edited = Edited();
  const size_t before = ChildrenOf(edited).size();
  UseTool(ANN_TOOL_RECT);
  PressAt({220, 200});
  EXPECT_EQ(GetCapture(), host.get());
  Move({260, 240});
  Release({260, 240});
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(ClipNow(), unclipped);
  ASSERT_EQ(ChildrenOf(edited).size(), before + 1);
  EXPECT_EQ(RectOf(ChildrenOf(edited).back()), (AnnRectD{220, 200, 260, 240}));
}

class InterruptedGesture : public AutomationTest {
 protected:
  HWND Editor() const { return FindWindowExW(host.get(), nullptr, L"EDIT", nullptr); }
};

// Only the user's own release clicks a button or opens the editor of a new note; an end that comes from
// elsewhere finishes the gesture without either.
TEST_F(InterruptedGesture, ClicksNothingAndOpensNoEditor) {
  const AnnHandle button = AddBox(page, ANNOBJECT_BUTTON, {100, 100, 200, 150});
  K_AnnSetUserMode(page, ANN_USER_RUN);
  Press(kOnRect);
  ASSERT_EQ(Get(K_AnnGetActiveState, button), ANN_ACTIVE);
  SendMessageW(host.get(), WM_CANCELMODE, 0, 0);
  Release(kOnRect);
  EXPECT_EQ(Get(K_AnnGetActiveState, button), ANN_INACTIVE);
  EXPECT_EQ(std::ranges::count(host.Codes(), ANN_NOTIFY_CLICKED), 0);

  K_AnnSetUserMode(page, ANN_USER_DESIGN);
  UseTool(ANN_TOOL_NOTE);
  Press({220, 200});
  Move({300, 260});
  UseTool(ANN_TOOL_SELECT);
  EXPECT_EQ(Get(K_AnnGetVisible, Newest()), 1u);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

std::string NameOf(const testing::TestParamInfo<std::tuple<Kind, Exit>>& info) {
  std::string name = std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
  for (char& c : name) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, GestureEnd,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kExits)), NameOf);

}  // namespace
}  // namespace zkann::test
