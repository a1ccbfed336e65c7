// The pop-up rich-text editor: opened over the object, edited, formatted and closed.
#include <commctrl.h>
#include <gmock/gmock.h>

#include <string>

#include "support/automation.h"
#include "support/canvas.h"
#include "support/leak_check.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

using ::testing::HasSubstr;

constexpr int kChildId = 40003;

std::string RtfOf(AnnHandle object) {
  uint32_t size = 0;
  K_AnnGetTextRTF(object, ANN_RTF_FORMAT_RTF, nullptr, &size);
  std::string rtf(size, '\0');
  K_AnnGetTextRTF(object, ANN_RTF_FORMAT_RTF, rtf.data(), &size);
  return rtf;
}

void Pump() {
  MSG message;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

class RichTextEditor : public AutomationTest {
 protected:
  RichTextEditor() {
    // Rich Edit and the common controls of the editor keep GDI objects of their own once used.
    LetWindowsKeepGdiObjects();
    rich = AddBox(page, ANNOBJECT_RTF, {50, 40, 250, 140});
    K_AnnSetText(rich, L"Some text", 0);
  }

  // A double-click on the selected object opens its editor. An unfilled box is hit on its outline.
  void Open() {
    Click({100, 40});
    DoubleClick({100, 40});
  }

  static HWND Popup() { return FindWindowW(L"ZKANN14RICHPARENT", nullptr); }
  static HWND MenuWindow() { return FindWindowW(L"ZKANN14RICHMENU", nullptr); }
  static HWND Child() { return GetDlgItem(Popup(), kChildId); }
  static void Command(UINT id) { SendMessageW(MenuWindow(), WM_COMMAND, id, 0); }
  static HWND ToolBar() { return FindWindowExW(MenuWindow(), nullptr, L"ToolbarWindow32", nullptr); }

  void CloseByActivatingTheHost() {
    SetActiveWindow(host.get());
    SetForegroundWindow(host.get());
    Pump();
  }

  AnnHandle rich;
};

TEST_F(RichTextEditor, OpensOverTheObjectAndWritesTheTextBackWhenTheUserLeaves) {
  Open();
  ASSERT_TRUE(Popup());
  ASSERT_TRUE(MenuWindow());
  RECT bounds{}, popup{};
  K_AnnGetBoundingRect(rich, &bounds, nullptr);
  POINT corner{bounds.left, bounds.top};
  ClientToScreen(host.get(), &corner);
  GetWindowRect(Popup(), &popup);
  EXPECT_EQ(popup, (RECT{corner.x, corner.y, corner.x + bounds.right - bounds.left,
                         corner.y + bounds.bottom - bounds.top}));
  RECT menu{};
  GetWindowRect(MenuWindow(), &menu);
  EXPECT_EQ(menu.top, std::max(0L, corner.y - 75));

  SendMessageW(Child(), WM_CHAR, 'X', 0);
  CloseByActivatingTheHost();
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(MenuWindow());
  EXPECT_EQ(TextOf(rich), L"X");
}

TEST_F(RichTextEditor, TheHostOpensItAsItOpensTheInPlaceEditor) {
  EXPECT_EQ(K_AnnTextEdit(rich), ANN_SUCCESS);
  ASSERT_TRUE(Popup());
  EXPECT_TRUE(IsSelected(rich));
  SendMessageW(Child(), WM_CHAR, 'Y', 0);
  CloseByActivatingTheHost();
  EXPECT_FALSE(Popup());
  EXPECT_EQ(TextOf(rich), L"Y");
}

TEST_F(RichTextEditor, FormatsTheTextFromTheMenuWindow) {
  Open();
  ASSERT_TRUE(MenuWindow());
  Command(40023);
  Command(40021);
  Command(40063);
  Command(40007);
  Pump();
  EXPECT_FALSE(Popup());
  const std::string rtf = RtfOf(rich);
  EXPECT_THAT(rtf, HasSubstr("\\qc"));
  // Wine's Rich Edit writes the moved start indent as \fi.
  EXPECT_TRUE(rtf.find("\\li300") != std::string::npos || rtf.find("\\fi300") != std::string::npos) << rtf;
  EXPECT_THAT(rtf, HasSubstr("\\red255\\green0\\blue0"));
  EXPECT_THAT(rtf, HasSubstr("\\highlight"));
}

TEST_F(RichTextEditor, ToolBarShowsTheFormatOfTheSelection) {
  K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, L"{\\rtf1\\fs28 {\\b half} bold}", 0);
  K_AnnSetAutoText(automation, ANN_TEXT_RICH_TITLE, L"My editor");
  Open();
  ASSERT_TRUE(ToolBar());
  const HWND sizes = GetDlgItem(ToolBar(), 40026);
  EXPECT_EQ(SendMessageW(sizes, CB_GETCOUNT, 0, 0), 16);
  EXPECT_EQ(SendMessageW(sizes, CB_GETCURSEL, 0, 0), 5);
  wchar_t caption[32]{};
  GetWindowTextW(MenuWindow(), caption, 32);
  EXPECT_STREQ(caption, L"My editor");

  SendMessageW(Child(), EM_SETSEL, 0, 4);
  SendMessageW(ToolBar(), TB_CHECKBUTTON, 40028, TRUE);
  Command(40028);
  EXPECT_TRUE(SendMessageW(ToolBar(), TB_ISBUTTONCHECKED, 40028, 0));
  Command(40007);
  Pump();
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\i"));
}

TEST_F(RichTextEditor, DestroyingTheObjectClosesItsEditorAndTheNextOneWorks) {
  Open();
  ASSERT_TRUE(Popup());
  K_AnnDestroy(rich, 0);
  Pump();
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(MenuWindow());

  rich = AddBox(page, ANNOBJECT_RTF, {50, 40, 250, 140});
  K_AnnSetText(rich, L"again", 0);
  Open();
  EXPECT_TRUE(Popup());
  EXPECT_TRUE(MenuWindow());
  CloseByActivatingTheHost();
}

TEST_F(RichTextEditor, DestroyingTheAutomationLeavesNoWindowThatCanReachIt) {
  Open();
  ASSERT_TRUE(MenuWindow());
  const HWND popup = Popup();
  PostMessageW(popup, WM_CLOSE, 0, 0);
  K_AnnSetAutoContainer(automation, nullptr);
  automation = Owned{};
  Pump();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(MenuWindow());
  EXPECT_EQ(TextOf(rich), L"Some text") << "no write-back without the automation";
}

TEST_F(RichTextEditor, NeedsThePermissionToEditText) {
  K_AnnSetAutoMenuItemEnable(rich, ANN_OWN_MENU, ANN_TEXT_MENU_TEXT, ANN_MENU_STATE_DISABLED, 0, nullptr);
  Open();
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(MenuWindow());
}

}  // namespace
}  // namespace zkann::test
