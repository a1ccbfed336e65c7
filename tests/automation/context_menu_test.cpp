// The context menu as the host is shown it, and the commands chosen from it.
#include <string>

#include "support/automation.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

// Neither value is a command that the tests use, so IdsOf can show commands, separators and
// submenus in one plain list of numbers.
constexpr int kSeparator = 0;
constexpr int kSubmenu = -1;

struct Entry {
  int Id;  // kSeparator, kSubmenu, or the command.
  std::wstring Text;
  UINT State;
  std::vector<Entry> Items;  // Of a submenu.
};

// Copies the whole menu, submenus included, into plain values that can be checked after the menu
// itself is gone. A text longer than 127 characters would be cut to fit the buffer.
std::vector<Entry> ReadMenu(HMENU menu) {
  std::vector<Entry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = L"";
    GetMenuStringW(menu, i, text, std::size(text), MF_BYPOSITION);
    const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    // Asked first, because GetMenuItemID returns -1 for an item that opens a submenu and so gives
    // no command to store.
    if (const HMENU sub = GetSubMenu(menu, i)) {
      entries.push_back({kSubmenu, text, state, ReadMenu(sub)});
    } else {
      entries.push_back(
          {state & MF_SEPARATOR ? kSeparator : static_cast<int>(GetMenuItemID(menu, i)), text, state, {}});
    }
  }
  return entries;
}

Points PointsOf(AnnHandle object) {
  // K_AnnGetPoints is told no capacity, so the buffer must be sized from the object's own count
  // beforehand.
  Points points(Get(K_AnnGetPointCount, object));
  EXPECT_EQ(K_AnnGetPoints(object, points.data()), ANN_SUCCESS);
  return points;
}

// Stays on the level it is given; a submenu adds one kSubmenu, and its items need a call of their
// own.
std::vector<int> IdsOf(const std::vector<Entry>& entries) {
  std::vector<int> ids;
  for (const Entry& entry : entries) ids.push_back(entry.Id);
  return ids;
}

// OpenMenuAt is the base of these tests: it right-presses, copies the menu during the notice to
// the host, and may post a command. Choose adds the PumpMessages that lets the command run. A test
// that opens a menu twice must pump in between, so that the first menu has ended.
class ContextMenu : public AutomationTest {
 protected:
  // Right-presses there and answers the menu as the host is given it. A command other than 0 is then
  // chosen; the menu's own WM_COMMAND and the one that ends the menu wait for PumpMessages.
  std::vector<Entry> OpenMenuAt(POINT at, int command = 0) {
    std::vector<Entry> menu;
    host.OnNotify = [&](uint32_t code, LPARAM parameter) {
      if (code != ANN_NOTIFY_CONTEXT_MENU) return;
      const HMENU shown = reinterpret_cast<HMENU>(parameter);
      // Added before the copy is taken, so the host's item is in the returned list too.
      if (addHostItem) AppendMenuW(shown, 0, 300, L"Host's own");
      menu = ReadMenu(shown);
    };
    WithPopupMenu([&] { RightPress(at); },
                  [&](HWND) {
                    // Posted rather than sent, so that it waits in the queue until PumpMessages
                    // delivers it.
                    if (command) PostMessageW(host.get(), WM_COMMAND, command, 0);
                  });
    // The handler refers to the local menu, which ends with this call. Left in place, a later
    // context menu notice would write to a dead variable.
    host.OnNotify = nullptr;
    return menu;
  }

  void Choose(POINT at, int command) {
    OpenMenuAt(at, command);
    PumpMessages();
  }

  bool addHostItem = false;
};

TEST_F(ContextMenu, AnEmptyPageOffersTheEditItemsAndTheDefaults) {
  const std::vector<Entry> menu = OpenMenuAt({50, 50});
  EXPECT_EQ(IdsOf(menu), (std::vector<int>{115, 100, 101, 102, 103, kSeparator, 114, kSeparator, 104, 105,
                                           kSeparator, 148, kSeparator, kSubmenu}));
  // Stops the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.back().Text, L"Default Pr&operties");
  // Nothing to undo, cut, copy, delete, select or reorder.
  for (const Entry& entry : menu) {
    if (entry.Id == 115 || entry.Id == 100 || entry.Id == 101 || entry.Id == 103 || entry.Id == 114 ||
        entry.Id == 104 || entry.Id == 105) {
      EXPECT_TRUE(entry.State & MF_GRAYED) << entry.Id;
    }
  }
  // Nothing is selected that has a text.
  for (const Entry& item : menu.back().Items) EXPECT_NE(item.Id, 113);
}

TEST_F(ContextMenu, ARectangleHasItsOwnProperties) {
  AddRect();
  // Nothing was selected beforehand: the right press itself makes the rectangle current, and the
  // last submenu takes its name and items from it.
  const std::vector<Entry> menu = OpenMenuAt({150, 125});
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.back().Text, L"Rectangle Pr&operties");
  EXPECT_EQ(IdsOf(menu.back().Items), (std::vector<int>{133, 106, 116, 107, 108, 109, 143}));
  // The only object cannot change places with anything.
  for (const Entry& entry : menu) {
    if (entry.Id == 104) {
      EXPECT_TRUE(entry.State & MF_GRAYED);
    }
    if (entry.Id == 103) {
      EXPECT_FALSE(entry.State & MF_GRAYED);
    }
  }
}

TEST_F(ContextMenu, ARowThatTheAutomationEmptiesLeavesNoItemAndNoSeparator) {
  K_AnnSetAutoText(automation, ANN_TEXT_MENU_SELECT_ALL, L"");
  // Item 114 was alone between two separators. With its text empty, one separator has to go with
  // it, which takes the list from 14 entries to 12; otherwise two separators would stand side by
  // side.
  EXPECT_EQ(IdsOf(OpenMenuAt({50, 50})), (std::vector<int>{115, 100, 101, 102, 103, kSeparator, 104, 105,
                                                           kSeparator, 148, kSeparator, kSubmenu}));
}

TEST_F(ContextMenu, TwoSelectedObjectsInAGroupCanBeGroupedAndUngrouped) {
  const AnnHandle a = AddRect({20, 20, 60, 60});
  const AnnHandle b = AddRect({100, 100, 200, 150});
  const AnnHandle c = AddRect({250, 20, 300, 60});
  ASSERT_EQ(K_AnnSetSelected(a, TRUE, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetSelected(b, TRUE, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnGroup(page, ANN_FLAG_SELECTED, nullptr), ANN_SUCCESS);
  // Clears the selection inside the group as well, so that the next two calls alone decide what is
  // selected.
  K_AnnSetSelected(page, FALSE, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE);
  K_AnnSetSelected(c, TRUE, 0);
  // Now c is selected on its own and b inside the group. Two selected objects allow grouping, item
  // 129, and the one in a group allows ungrouping, item 130.
  K_AnnSetSelected(b, TRUE, ANN_FLAG_KEEP_MATRIX);
  // The middle of c, which is already selected; b must stay selected through the press for both
  // items to appear.
  const std::vector<int> ids = IdsOf(OpenMenuAt({275, 40}));
  EXPECT_NE(std::ranges::find(ids, 129), ids.end());
  EXPECT_NE(std::ranges::find(ids, 130), ids.end());
}

TEST_F(ContextMenu, ACommandWithoutAMenuIsTheHosts) {
  const AnnHandle rect = AddRect();
  K_AnnSetSelected(rect, TRUE, 0);
  std::vector<WPARAM> commands;
  host.OnMessage = [&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return std::nullopt;
  };
  // From the menu, 103 deletes the rectangle. Sent with no menu open, the same number must leave
  // it alone and reach the host.
  SendMessageW(host.get(), WM_COMMAND, 103, 0);
  EXPECT_TRUE(Exists(rect));
  EXPECT_EQ(commands, std::vector<WPARAM>{103});
}

TEST_F(ContextMenu, OnlyTheHostsOwnMenusAreSetUpByTheHost) {
  int setUps = 0;
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_INITMENU || message == WM_INITMENUPOPUP) ++setUps;
    return std::nullopt;
  };
  OpenMenuAt({150, 125});
  // Checked before the pump, while the messages that opening the menu caused are the only ones so
  // far. The two sent by hand afterwards must both arrive, which shows that the automation holds
  // back its own menu's and no others.
  EXPECT_EQ(setUps, 0);
  PumpMessages();
  SendMessageW(host.get(), WM_INITMENU, 0, 0);
  SendMessageW(host.get(), WM_INITMENUPOPUP, 0, 0);
  EXPECT_EQ(setUps, 2);
}

TEST_F(ContextMenu, TheHostsItemComesBackWithTheCurrentObjectAndASnapshot) {
  const AnnHandle rect = AddRect();
  addHostItem = true;
  host.Forget();
  Choose({150, 125}, 300);
  // The host learns of its choice as a notification whose code is the item's own number, 300,
  // together with the object that was pressed.
  EXPECT_NE(std::ranges::find(host.Notifications, Notification{300, rect}), host.Notifications.end());
  EXPECT_EQ(UndoSteps(), 1u);
  // The menu is gone, so the next command is the host's again.
  SendMessageW(host.get(), WM_COMMAND, 103, 0);
  EXPECT_TRUE(Exists(rect));
}

TEST_F(ContextMenu, DeleteFromTheMenuTakesOnlyTheObjectClicked) {
  const AnnHandle rect = AddRect();
  const AnnHandle other = AddRect({250, 20, 300, 60});
  // The press at (150, 125) makes just this rectangle current, so the other, to the right of it,
  // has to survive.
  Choose({150, 125}, 103);
  EXPECT_FALSE(Exists(rect));
  EXPECT_TRUE(Exists(other));
  EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ContextMenu, SelectAllAndBringToFrontChangeTheTree) {
  const AnnHandle back = AddRect();
  const AnnHandle front = AddRect({250, 20, 300, 60});
  // Pressed on the first child, the one at the back. Moving it to the front turns the children
  // from back, front into front, back.
  Choose({150, 125}, 104);
  EXPECT_EQ(ChildrenOf(page), (Handles{front, back}));
  // A spot clear of both rectangles, so the menu is the page's. Each of the two commands takes one
  // undo step, hence 2.
  Choose({50, 250}, 114);
  EXPECT_TRUE(IsSelected(back));
  EXPECT_TRUE(IsSelected(front));
  EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(ContextMenu, TransparentTurnsTheCheckedValueOver) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 150});
  AnnBitmapRecord picture{};
  ASSERT_EQ(K_BitmapCreate(&picture, sizeof(picture), 8, 8, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetBitmap(stamp, &picture, 0), ANN_SUCCESS);
  K_BitmapFree(&picture);
  K_AnnSetTransparent(stamp, TRUE, 0);
  // The command turns 1 into 0, and the second choice turns it back. The automation's default is
  // read too, because the choice also changes what later objects start with.
  Choose({150, 125}, 117);
  EXPECT_EQ(Get(K_AnnGetTransparent, stamp), 0u);
  EXPECT_EQ(Get(K_AnnGetTransparent, automation), 0u);
  Choose({150, 125}, 117);
  EXPECT_EQ(Get(K_AnnGetTransparent, stamp), 1u);
}

TEST_F(ContextMenu, TheKeyboardsMenuOpensInDesignModeOnly) {
  bool shown = false;
  host.OnNotify = [&](uint32_t code, LPARAM) { shown |= code == ANN_NOTIFY_CONTEXT_MENU; };
  std::vector<UINT> passed;
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CONTEXTMENU) passed.push_back(message);
    return std::nullopt;
  };
  K_AnnSetUserMode(page, ANN_USER_RUN);
  // Both coordinates at 0xFFFF, which is -1, are how Windows marks a WM_CONTEXTMENU that came from
  // the keyboard. The mouse's request further down has a real position instead.
  SendMessageW(host.get(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.get()), MAKELPARAM(0xFFFF, 0xFFFF));
  EXPECT_FALSE(shown);
  K_AnnSetUserMode(page, ANN_USER_DESIGN);
  WithPopupMenu(
      [&] {
        SendMessageW(host.get(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.get()),
                     MAKELPARAM(0xFFFF, 0xFFFF));
      },
      [](HWND) {});
  PumpMessages();
  EXPECT_TRUE(shown);
  // The mouse's request is the right press's to answer, so the host has them all.
  SendMessageW(host.get(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.get()), MAKELPARAM(10, 10));
  // One in run mode, one from the keyboard in design mode and one from the mouse: the host sees
  // all three, even the one that opened the automation's menu.
  EXPECT_EQ(passed.size(), 3u);
}

TEST_F(ContextMenu, AddNodePutsAPointOnTheSegmentUnderTheMenu) {
  const AnnHandle line = AddPoints(page, ANNOBJECT_POLYLINE, {{100, 100}, {200, 100}, {200, 200}});
  K_AnnSetLineWidth(line, 3, 0);
  // The point (150, 100) is halfway along the first segment and away from its ends. So adding a
  // node, 138, is offered, and deleting one, 139, is not.
  const std::vector<int> ids = IdsOf(OpenMenuAt({150, 100}));
  EXPECT_NE(std::ranges::find(ids, 138), ids.end());
  EXPECT_EQ(std::ranges::find(ids, 139), ids.end());
  PumpMessages();
  Choose({150, 100}, 138);
  // The new point belongs between the ends of the segment that was pressed, so it becomes the
  // second of four and is not put at the end.
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {150, 100}, {200, 100}, {200, 200}}));
  EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ContextMenu, DeleteNodeOnTheLastHandleTakesTheLastPoint) {
  Points points;
  // The points zigzag in steps of 30, and the last, with i = 9, lies at (40 + 270, 100) = (310,
  // 100), which is where the menu is opened.
  for (int i = 0; i < 10; ++i) points.push_back({40.0 + 30 * i, i % 2 ? 100.0 : 150.0});
  const AnnHandle line = AddPoints(page, ANNOBJECT_POLYLINE, points);
  ASSERT_EQ(K_AnnSetNodes(line, TRUE, 3, 0), ANN_SUCCESS);
  Choose({310, 100}, 139);
  points.pop_back();
  EXPECT_EQ(PointsOf(line), points);
}

// Every type that has nodes keeps the two points that its shape needs; the menu offers Delete node only where
// the command would take a point, and the command then does.
TEST_F(ContextMenu, DeleteNodeIsOfferedOnlyWhereAPointCanGo) {
  constexpr int kDeleteNode = 139;
  // In the last node's box, inside a closed shape and on a wide pen's stroke, so that the press hits.
  constexpr POINT kOnLastNode{198, 101};
  const auto offersDelete = [&](POINT at) {
    const std::vector<int> ids = IdsOf(OpenMenuAt(at));
    // Ends the menu without a choice, so that the next press opens a new one.
    PumpMessages();
    return std::ranges::find(ids, kDeleteNode) != ids.end();
  };
  for (const AnnObjectType type :
       {ANNOBJECT_POLYLINE, ANNOBJECT_POLYGON, ANNOBJECT_FREEHAND, ANNOBJECT_FREEHANDHOTSPOT, ANNOBJECT_CURVE,
        ANNOBJECT_CURVECLOSED, ANNOBJECT_POLYRULER}) {
    SCOPED_TRACE(type);
    // Owned destroys the object at the end of each pass, so the next type's press cannot hit the
    // shape before it.
    const Owned object{AddPoints(page, type, {{100, 100}, {200, 100}})};
    ASSERT_EQ(K_AnnSetNodes(object, TRUE, 0, 0), ANN_SUCCESS);
    // With two points even a closed shape has no inside to hit. A width of 9 reaches 4.5 to either
    // side of the line at y = 100, which covers the press at y = 101.
    ASSERT_EQ(K_AnnSetLineWidth(object, 9, 0), ANN_SUCCESS);
    EXPECT_FALSE(offersDelete(kOnLastNode));
    // The added point goes in the middle, so the last node stays at (200, 100) and the same spot
    // still presses it.
    const AnnPointD three[]{{100, 100}, {150, 200}, {200, 100}};
    ASSERT_EQ(K_AnnSetPoints(object, three, 3), ANN_SUCCESS);
    EXPECT_TRUE(offersDelete(kOnLastNode));
    Choose(kOnLastNode, kDeleteNode);
    EXPECT_EQ(PointsOf(object), (Points{{100, 100}, {150, 200}}));
  }
}

TEST_F(ContextMenu, DeleteNodeLeavesTwoPoints) {
  const AnnHandle line = AddPoints(page, ANNOBJECT_POLYLINE, {{100, 100}, {200, 100}});
  // Chosen although the menu does not offer it with two points. The command must check for itself
  // and leave neither a change nor an undo step.
  Choose({200, 100}, 139);
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {200, 100}}));
  EXPECT_EQ(UndoSteps(), 0u);
}

}  // namespace
}  // namespace zkann::test
