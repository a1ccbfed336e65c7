// The cursor over handles, objects and tools, and the cursor slots.
#include "support/automation.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

// CursorAt asks the window the way Windows does: it places the cursor, sends WM_SETCURSOR and
// reads which cursor is set. Where the host is to choose, the tests send the message themselves,
// with a host that answers 5, so that TRUE means the automation decided and 5 means the host did.
class Cursors : public AutomationTest {
 protected:
  // What the window shows with the cursor there.
  HCURSOR CursorAt(POINT at) {
    PlaceCursor(at);
    // Clears the cursor, so that one left from an earlier call cannot pass for an answer to this
    // one.
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageW(host.get(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.get()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    return GetCursor();
  }
  // Loading with no instance gives the system's shared cursor, so the same id returns the same
  // handle and handles can be compared.
  static HCURSOR System(const wchar_t* id) { return LoadCursorW(nullptr, id); }
};

TEST_F(Cursors, ResizeCursorsTurnWithTheObject) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  EXPECT_EQ(CursorAt({200, 125}), System(IDC_SIZEWE));
  EXPECT_EQ(CursorAt({200, 150}), System(IDC_SIZENWSE));
  // The middle of the right edge, (200, 125), is 50 from the centre (150, 125). A quarter turn
  // carries it to (150, 175), straight below the centre, so the handle that showed the west-east
  // cursor now shows north-south.
  EXPECT_EQ(K_AnnRotate(rect, 90, nullptr, 0), ANN_SUCCESS);
  EXPECT_EQ(CursorAt({150, 175}), System(IDC_SIZENS));
}

TEST_F(Cursors, ToolsObjectsAndTheEmptyPageEachHaveTheirs) {
  AddRect();
  const HCURSOR empty = CursorAt({20, 20});
  const HCURSOR select = CursorAt({150, 125});
  UseTool(ANN_TOOL_RECT);
  // The same spot as for select, with the rectangle still under it, so a difference shows that the
  // tool's cursor wins over the object's.
  const HCURSOR rectTool = CursorAt({150, 125});
  UseTool(ANN_TOOL_LINE);
  const HCURSOR lineTool = CursorAt({20, 20});
  EXPECT_EQ(empty, System(IDC_ARROW));
  for (const HCURSOR own : {select, rectTool, lineTool}) {
    EXPECT_NE(own, nullptr);
    EXPECT_NE(own, empty);
  }
  EXPECT_NE(select, rectTool);
  EXPECT_NE(rectTool, lineTool);
}

TEST_F(Cursors, SlotsRefuseWhatIsNoCursorSlot) {
  HCURSOR cursor = nullptr;
  // The slots run from 0, so ANN_CURSOR_COUNT is the first number past the end.
  EXPECT_EQ(K_AnnGetAutoCursor(automation, ANN_CURSOR_COUNT, &cursor), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetAutoCursor(automation, 0, nullptr), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetAutoCursor(page, 0, &cursor), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnSetAutoCursor(automation, ANN_CURSOR_COUNT, nullptr), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(Cursors, AnOverrideIsShownUntilItIsTakenAway) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
  EXPECT_EQ(K_AnnSetAutoCursor(automation, ANN_CURSOR_SIZE_WE, cross), ANN_SUCCESS);
  const HCURSOR shown = CursorAt({200, 125});
  // Checks that something other than the built-in cursor is shown, without requiring the very
  // handle that was passed in.
  EXPECT_NE(shown, System(IDC_SIZEWE));
  EXPECT_NE(shown, nullptr);
  // Null removes the override, and the built-in cursor has to return.
  EXPECT_EQ(K_AnnSetAutoCursor(automation, ANN_CURSOR_SIZE_WE, nullptr), ANN_SUCCESS);
  EXPECT_EQ(CursorAt({200, 125}), System(IDC_SIZEWE));
}

TEST_F(Cursors, OutsideTheClientAreaTheHostChooses) {
  PlaceCursor({10, 10});
  host.OnMessage = [](UINT message, WPARAM, LPARAM) {
    return message == WM_SETCURSOR ? std::optional<LRESULT>{5} : std::nullopt;
  };
  EXPECT_EQ(SendMessageW(host.get(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.get()),
                         MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)),
            5);
  // With drawing disabled the client area is the host's too, so HTCLIENT now gives 5 as the
  // caption did.
  K_AnnSetAutoDrawEnable(automation, FALSE);
  EXPECT_EQ(SendMessageW(host.get(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.get()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            5);
}

TEST_F(Cursors, WhileTheMenuIsOpenTheHostChooses) {
  const AnnHandle rect = AddRect();
  PlaceCursor({150, 125});
  host.OnMessage = [](UINT message, WPARAM, LPARAM) {
    return message == WM_SETCURSOR ? std::optional<LRESULT>{5} : std::nullopt;
  };
  const auto setCursor = [&] {
    return SendMessageW(host.get(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.get()),
                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  };
  // Shows first that the automation answers here with no menu open; without that, the 5 below
  // would prove little. The start value 0 is neither answer, so a callback that did not run would
  // fail the test.
  EXPECT_EQ(setCursor(), TRUE);
  LRESULT during = 0;
  WithPopupMenu([&] { RightPress({150, 125}); }, [&](HWND) { during = setCursor(); });
  EXPECT_EQ(during, 5);
  EXPECT_TRUE(Exists(rect));
}

}  // namespace
}  // namespace zkann::test
