// What a call that changes many objects asks the window to repaint: all that changed, in few requests.
#include <array>
#include <functional>

#include "support/automation.h"
#include "support/canvas.h"
#include "support/invalidation_counter.h"

namespace zkann::test {
namespace {

constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr int kObjects = kColumns * kRows;
// Whatever the number of objects: a few batches of one call may each end with their own request.
constexpr int kFewRequests = 3;
// Where the host hears of each object's change, and may paint at any time: one request before it, one after.
constexpr int kTwiceForEachObject = 2 * kObjects + kFewRequests;
constexpr uint32_t kAllObjects = ANN_FLAG_RECURSE | ANN_FLAG_NO_CONTAINERS;
constexpr COLORREF kRed = RGB(200, 0, 0);

// A shown window whose host paints what is invalid as a host would: ground, then the page over it.
class Repaint : public ::testing::Test {
 protected:
  Repaint() {
    host.OnMessage = [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_PAINT) return std::nullopt;
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(host.get(), &paint);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      K_AnnDraw(dc, &paint.rcPaint, page);
      EndPaint(host.get(), &paint);
      return 0;
    };
    FillPage();
    host.Show();
  }

  ~Repaint() override {
    host.OnMessage = nullptr;
    host.OnEvent = nullptr;
    K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  }

  // Filled boxes and ellipses and polylines in a grid, some of them named.
  void FillPage() {
    // Far enough from the top that the rotation handles stay in the window.
    constexpr double kLeft = 15, kTop = 40, kPitchX = 62, kPitchY = 62, kSize = 40;
    for (int i = 0; i < kObjects; ++i) {
      const double x = kLeft + kPitchX * (i % kColumns), y = kTop + kPitchY * (i / kColumns);
      AnnHandle object = nullptr;
      if (i % 3 == 2) {
        object = AddPoints(page, ANNOBJECT_POLYLINE, {{x, y}, {x + kSize, y + kSize / 2}, {x, y + kSize}});
      } else {
        object = AddBox(page, i % 3 ? ANNOBJECT_ELLIPSE : ANNOBJECT_RECT, {x, y, x + kSize, y + kSize});
        K_AnnSetFillMode(object, ANN_FILLMODE_OPAQUE, 0, 0);
        K_AnnSetBackColor(object, RGB(40 * (i % 6), 120, 250 - 10 * i), 0);
      }
      K_AnnSetLineWidth(object, 1 + i % 4, 0);
      if (i % 5 == 0) Name(object);
    }
  }

  static void Name(AnnHandle object) {
    std::wstring text = L"Box";
    const AnnNameOptions name{
        .Size = sizeof name, .Flags = ANN_NAME_SHOW | ANN_NAME_TEXT, .ShowName = TRUE, .Text = text.data()};
    K_AnnSetNameOptions(object, &name, 0);
  }

  std::vector<COLORREF> Screen() {
    const HDC dc = GetDC(host.get());
    BitBlt(screen_.dc(), 0, 0, screen_.Bounds().right, screen_.Bounds().bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(host.get(), dc);
    return screen_.Pixels();
  }

  // All of it, as far as it lies in the window.
  bool IsInvalid(const RECT& area) const {
    RECT client{};
    GetClientRect(host.get(), &client);
    RECT shown{};
    IntersectRect(&shown, &area, &client);
    const HRGN invalid = CreateRectRgn(0, 0, 0, 0);
    const HRGN left = CreateRectRgnIndirect(&shown);
    GetUpdateRgn(host.get(), invalid, FALSE);
    const bool covered = CombineRgn(left, left, invalid, RGN_DIFF) == NULLREGION;
    DeleteObject(left);
    DeleteObject(invalid);
    return covered;
  }

  std::vector<COLORREF> AfterFullRepaint() {
    InvalidateRect(host.get(), nullptr, FALSE);
    UpdateWindow(host.get());
    return Screen();
  }

  // Runs the call on a screen that is up to date, and checks that what its requests made the host repaint
  // shows what a repaint of everything shows.
  void ExpectRepaintedInFewRequests(const std::function<void()>& call, int most = kFewRequests) {
    AfterFullRepaint();
    counter.Reset();
    call();
    EXPECT_LE(counter.Count(), most);
    UpdateWindow(host.get());
    const std::vector<COLORREF> repainted = Screen();
    ASSERT_TRUE(repainted == AfterFullRepaint()) << "a change was left out of the invalid region";
  }

  HostWindow host;
  Owned page = CreateContainer({0, 0, 400, 300}, host.get());
  InvalidationCounter counter;

 private:
  Canvas screen_;
};

struct BulkCall {
  const char* Name;
  std::function<void(AnnHandle page)> Prepare;
  std::function<void(AnnHandle page)> Run;
};

void SelectAll(AnnHandle page) { K_AnnSetSelected(page, TRUE, kAllObjects); }

TEST_F(Repaint, EachBulkCallShowsAllItChangedAfterAFewRequests) {
  constexpr AnnPointD kMiddle{200, 150};
  const std::vector<BulkCall> calls{
      {"select all", nullptr, SelectAll},
      {"deselect all", SelectAll, [](AnnHandle page) { K_AnnSetSelected(page, FALSE, kAllObjects); }},
      {"set a colour", SelectAll, [](AnnHandle page) { K_AnnSetForeColor(page, kRed, kAllObjects); }},
      {"move", SelectAll, [](AnnHandle page) { K_AnnMove(page, 17, -9, kAllObjects); }},
      {"resize", SelectAll, [&](AnnHandle page) { K_AnnResize(page, 0.8, 1.1, &kMiddle, kAllObjects); }},
      {"rotate", SelectAll, [&](AnnHandle page) { K_AnnRotate(page, 20, &kMiddle, kAllObjects); }},
      {"flip", SelectAll, [&](AnnHandle page) { K_AnnFlip(page, &kMiddle, kAllObjects); }},
      {"group", SelectAll, [](AnnHandle page) { K_AnnGroup(page, ANN_FLAG_SELECTED, nullptr); }},
      {"destroy", SelectAll,
       [](AnnHandle page) { K_AnnDestroy(page, ANN_FLAG_CHILDREN | ANN_FLAG_NO_NOTIFY); }},
      {"destroy, telling the host", nullptr, [](AnnHandle page) { K_AnnDestroy(page, ANN_FLAG_CHILDREN); }},
  };
  for (const BulkCall& call : calls) {
    SCOPED_TRACE(call.Name);
    K_AnnDestroy(page, ANN_FLAG_CHILDREN | ANN_FLAG_NO_NOTIFY);
    FillPage();
    if (call.Prepare) call.Prepare(page);
    ExpectRepaintedInFewRequests([&] { call.Run(page); });
  }
}

// Where one rectangle would take in far more than what changed, the rest of the window stays valid. (The
// frame around a selection would change all between them.)
TEST_F(Repaint, ChangesFarApartLeaveTheWindowBetweenThemValid) {
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_MULTISELECT_FRAME);
  const Handles children = ChildrenOf(page);
  const AnnHandle first = children.front(), last = children.back();
  K_AnnSetSelected(first, TRUE, 0);
  K_AnnSetSelected(last, TRUE, 0);
  const RECT before[] = {BoundsOf(first), BoundsOf(last)};
  AfterFullRepaint();
  K_AnnMove(page, 4, 3, kAllObjects | ANN_FLAG_SELECTED);
  for (const RECT& bounds : {before[0], before[1], BoundsOf(first), BoundsOf(last)}) {
    EXPECT_TRUE(IsInvalid(bounds));
  }
  EXPECT_FALSE(IsInvalid({195, 145, 205, 155}));
}

// Under an automation, which tells the host of each object's change. The host may paint in its handler, so
// each event may cost a request, but no more.
class RepaintUnderAutomation : public Repaint {
 protected:
  RepaintUnderAutomation() {
    K_AnnSetAutoContainer(automation, page);
    K_AnnSetAutoSnapCursor(automation, FALSE);
    K_AnnSetUndoDepth(automation, 10);
    K_AnnSetActiveState(automation, ANN_ACTIVE);
  }
  ~RepaintUnderAutomation() override { K_AnnSetActiveState(automation, ANN_INACTIVE); }

  void Mouse(UINT message, POINT at, WPARAM keys) {
    SendMessageW(host.get(), message, keys, MAKELPARAM(at.x, at.y));
  }

  void Key(UINT key) {
    constexpr BYTE kHeld = 0x80;
    std::array<BYTE, 256> state{};
    state[VK_CONTROL] = kHeld;
    SetKeyboardState(state.data());
    SendMessageW(host.get(), WM_KEYDOWN, key, MAKELPARAM(1, 0));
    SendMessageW(host.get(), WM_KEYUP, key, MAKELPARAM(1, KF_UP | KF_REPEAT));
    SetKeyboardState((state = {}).data());
  }

  Owned automation = Create(ANNOBJECT_AUTOMATION);
};

TEST_F(RepaintUnderAutomation, BulkCallsShowAllTheyChanged) {
  K_AnnAddUndoNode(automation);
  ExpectRepaintedInFewRequests([&] { K_AnnSetForeColor(page, kRed, kAllObjects); });
  K_AnnMove(page, 5, 5, kAllObjects);
  ExpectRepaintedInFewRequests([&] { K_AnnUndo(automation); });
  ExpectRepaintedInFewRequests([&] { SelectAll(page); });
  ExpectRepaintedInFewRequests(
      [&] {
        Mouse(WM_LBUTTONDOWN, {35, 60}, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, {60, 75}, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, {60, 75}, 0);
      },
      kTwiceForEachObject);

  Key('C');
  ExpectRepaintedInFewRequests([&] { Key('V'); }, kTwiceForEachObject);
  EXPECT_EQ(ChildrenOf(page).size(), size_t{2 * kObjects});

  ExpectRepaintedInFewRequests([&] { K_AnnDestroy(page, ANN_FLAG_CHILDREN); });
  EXPECT_TRUE(ChildrenOf(page).empty());
}

// A host may paint at once in a handler, also after a call of its own there: whatever has changed by then
// must be invalid, and so must all that changes after it has painted.
TEST_F(RepaintUnderAutomation, AHostThatPaintsInAnEventSeesEveryChangeSoFar) {
  const Handles children = ChildrenOf(page);
  const AnnHandle middle = children[kObjects / 2];
  bool destroyedIsInvalid = false;
  std::vector<COLORREF> painted, expected;
  host.OnEvent = [&](AnnEventRecord& event) {
    const bool afterMiddle = event.Object == middle && event.When == ANN_EVENT_AFTER;
    if (!afterMiddle || event.Event != ANN_EVENT_FORE_COLOR) return;
    const RECT gone = BoundsOf(children.back());
    K_AnnDestroy(children.back(), ANN_FLAG_NO_NOTIFY);
    destroyedIsInvalid = IsInvalid(gone);
    UpdateWindow(host.get());
    painted = Screen();
    expected = AfterFullRepaint();
  };
  ExpectRepaintedInFewRequests([&] { K_AnnSetForeColor(page, kRed, kAllObjects); }, kTwiceForEachObject);
  EXPECT_TRUE(destroyedIsInvalid);
  ASSERT_FALSE(painted.empty());
  EXPECT_TRUE(painted == expected);
}

}  // namespace
}  // namespace zkann::test
