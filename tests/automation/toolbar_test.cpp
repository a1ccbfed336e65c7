// The tool bar: its buttons, its grid, the mouse over it and how it looks.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "support/failure_sweep.h"
#include "support/host_window.h"
#include "support/screenshot.h"
#include "zkann/zkann.h"

namespace zkann::test {
namespace {

class ToolBar : public ::testing::Test {
 protected:
  // Some tests destroy the bar themselves, so the window is checked first. The options belong to
  // the library and not to the bar, so they are put back for the tests that follow.
  ~ToolBar() override {
    if (IsWindow(bar)) DestroyWindow(bar);
    K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  }

  // The look is chosen by a library option, which has to be set before the bar is made. A count of
  // 0 with no buttons gives the default set. Forget drops the notification of the creation, so
  // tests start from an empty list.
  void Create(bool flat, uint32_t count = 0, const AnnToolBarButton* buttons = nullptr) {
    uint32_t options = ANN_OPTIONS_DEFAULT & ~ANN_OPTION_TOOLBAR_STYLE2;
    K_AnnSetOptions(nullptr, flat ? options | ANN_OPTION_TOOLBAR_STYLE2 : options);
    host.Show();
    ASSERT_EQ(K_AnnCreateToolBar(host.get(), nullptr, 0, TRUE, &bar, count, buttons), ANN_SUCCESS);
    ASSERT_NE(bar, nullptr);
    host.Forget();
  }

  uint32_t ButtonCount() {
    uint32_t count = 0;
    EXPECT_EQ(K_AnnGetToolBarButtons(bar, nullptr, sizeof(AnnToolBarButton), &count), ANN_SUCCESS);
    return count;
  }

  // Each record may own pictures and lists, so a caller hands the result to
  // K_AnnFreeToolBarButtons when done. The first call checks in passing that a missing count is
  // refused.
  std::vector<AnnToolBarButton> Buttons() {
    std::vector<AnnToolBarButton> buttons(ButtonCount());
    EXPECT_EQ(K_AnnGetToolBarButtons(bar, buttons.data(), sizeof(AnnToolBarButton), nullptr),
              ANN_ERR_INVALID_PARAMETER);
    uint32_t count = 0;
    EXPECT_EQ(K_AnnGetToolBarButtons(bar, buttons.data(), sizeof(AnnToolBarButton), &count), ANN_SUCCESS);
    return buttons;
  }

  AnnToolBarInfo Info() {
    AnnToolBarInfo info{};
    EXPECT_EQ(K_AnnGetToolBarInfo(bar, &info, sizeof(info)), ANN_SUCCESS);
    return info;
  }

  // The position is in the bar's client coordinates; the button is pressed and released at the
  // same point.
  void Click(POINT at) {
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  std::vector<uint32_t> CheckedTools() const {
    std::vector<uint32_t> tools;
    for (const Notification& notification : host.Notifications) {
      if (notification.Code == ANN_NOTIFY_TOOL_CHECKED) {
        // For this code the Object field carries the number of the tool and not a handle.
        tools.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(notification.Object)));
      }
    }
    return tools;
  }

  COLORREF PixelAt(POINT at) {
    // RDW_UPDATENOW paints before the call returns, so GetPixel reads the current state and not an
    // older one.
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const HDC dc = GetDC(bar);
    const COLORREF color = GetPixel(dc, at.x, at.y);
    ReleaseDC(bar, dc);
    return color;
  }

  HostWindow host;
  HWND bar = nullptr;
};

TEST_F(ToolBar, TheDefaultButtonsCheckTheirToolsAndNotifyTheOwner) {
  Create(false);
  EXPECT_EQ(ButtonCount(), 30u);
  uint32_t checked = 99;
  EXPECT_EQ(K_AnnGetToolBarChecked(bar, &checked), ANN_SUCCESS);
  EXPECT_EQ(checked, ANN_TOOL_SELECT);
  EXPECT_EQ(K_AnnSetToolBarChecked(bar, 40), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetToolBarChecked(bar, 40), ANN_SUCCESS);
  // Checking the tool that is already checked notifies the owner again, so 40 is listed twice.
  EXPECT_EQ(CheckedTools(), (std::vector<uint32_t>{40, 40}));
  std::vector<AnnToolBarButton> buttons = Buttons();
  EXPECT_EQ(buttons[17].Tool, 40u);
  // Tool 40 is one of 26 tools that share the button at index 17, so checking a sub-tool marks its
  // group.
  EXPECT_EQ(buttons[17].SubToolCount, 26u);
  EXPECT_TRUE(buttons[17].Flags & ANN_BUTTON_CHECKED);
  EXPECT_FALSE(buttons[0].Flags & ANN_BUTTON_CHECKED);
  EXPECT_EQ(buttons[1].SubTools, nullptr);
  ASSERT_NE(buttons[1].Image, nullptr);
  EXPECT_EQ(buttons[1].Image->Width, 16);
  K_AnnFreeToolBarButtons(buttons.data(), static_cast<uint32_t>(buttons.size()));
  // A refused tool leaves the old one checked, as the next two lines confirm.
  EXPECT_EQ(K_AnnSetToolBarChecked(bar, 55), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnGetToolBarChecked(bar, &checked), ANN_SUCCESS);
  EXPECT_EQ(checked, 40u);
}

TEST_F(ToolBar, ButtonsPastThePicturesAreRefusedAndTheOldOnesStay) {
  Create(true);
  // None of these has a picture of its own, so the bar must supply one for each; 30 are accepted
  // and 31 are not.
  std::vector<AnnToolBarButton> plain(31, AnnToolBarButton{.Size = sizeof(AnnToolBarButton), .TipRow = -1});
  for (uint32_t i = 0; i < plain.size(); ++i) plain[i].Tool = i;
  EXPECT_EQ(K_AnnSetToolBarButtons(bar, plain.data(), 31), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(ButtonCount(), 30u);
  EXPECT_EQ(K_AnnSetToolBarButtons(bar, plain.data(), 30), ANN_SUCCESS);
  EXPECT_EQ(ButtonCount(), 30u);
  plain[0].Size = 12;
  EXPECT_EQ(K_AnnSetToolBarButtons(bar, plain.data(), 30), ANN_ERR_STRUCT_SIZE);
  // A group button needs its list.
  plain[0] = {
      .Size = sizeof(AnnToolBarButton), .Flags = ANN_BUTTON_SUBTOOLS, .SubToolCount = 2, .TipRow = -1};
  EXPECT_EQ(K_AnnSetToolBarButtons(bar, plain.data(), 30), ANN_ERR_INVALID_PARAMETER);
  // Starts as a value that is not null, so the null expected below shows that the failed call
  // cleared it.
  HWND none = reinterpret_cast<HWND>(1);
  plain.resize(31);
  EXPECT_EQ(K_AnnCreateToolBar(host.get(), nullptr, 0, FALSE, &none, 31, plain.data()),
            ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(none, nullptr);
}

// Whatever was given before memory ran out is taken back, pictures included, which the leak check sees.
TEST_F(ToolBar, ButtonsWithoutMemoryAreNeitherGivenNorTaken) {
  Create(true);
  std::vector<AnnToolBarButton> buttons(30);
  // The first callable makes the call, and the second judges its status and is told whether an
  // allocation was made to fail. The records are freed only after a success, for a failed call
  // leaves nothing to free.
  SweepAllocations(
      [&] {
        uint32_t count = 0;
        return K_AnnGetToolBarButtons(bar, buttons.data(), sizeof(AnnToolBarButton), &count);
      },
      [&](int status, bool failed) {
        EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
        if (!failed) K_AnnFreeToolBarButtons(buttons.data(), 30);
      });
  std::vector<AnnToolBarButton> plain(2, AnnToolBarButton{.Size = sizeof(AnnToolBarButton), .TipRow = -1});
  SweepAllocations([&] { return K_AnnSetToolBarButtons(bar, plain.data(), 2); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     // All or nothing: after a failure the 30 default buttons are still there, and
                     // after the success there are just the 2 new ones.
                     EXPECT_EQ(ButtonCount(), failed ? 30u : 2u);
                   });
}

TEST_F(ToolBar, RowsGiveColumnsAndTheShorterRowsComeLast) {
  Create(true);
  AnnToolBarInfo info = Info();
  EXPECT_EQ(info.ButtonCount, 30u);
  EXPECT_EQ(info.Rows, 15u);
  EXPECT_EQ(info.Columns, 2u);
  ASSERT_EQ(K_AnnSetToolBarRows(bar, 4), ANN_SUCCESS);
  info = Info();
  EXPECT_EQ(info.Rows, 4u);
  // 30 buttons in 4 rows need 8 columns, since 4 * 7 = 28 is too few. That leaves rows of 8, 8, 7
  // and 7.
  EXPECT_EQ(info.Columns, 8u);
  // This point lies in the last row, before which stand 8 + 8 + 7 = 23 buttons.
  Click({18, 111});
  EXPECT_EQ(CheckedTools(), std::vector<uint32_t>{ANN_TOOL_POLYRULER});
  // Four full rows: the same place holds the button after.
  ASSERT_EQ(K_AnnSetToolBarColumns(bar, 8), ANN_SUCCESS);
  // With columns fixed at 8 the rows are 8, 8, 8 and 6, so 24 buttons come before the last row and
  // the same point meets the next tool.
  Click({18, 111});
  EXPECT_EQ(CheckedTools().back(), ANN_TOOL_PROTRACTOR);
  EXPECT_EQ(K_AnnSetToolBarRows(bar, 0), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(ToolBar, HidingEveryButtonLeavesAnEmptyGrid) {
  Create(false);
  for (uint32_t tool : {0u,  1u,  2u,  3u,  4u,  5u,  23u, 24u, 6u,  7u,  8u,  21u, 10u, 28u, 26u,
                        11u, 12u, 29u, 14u, 22u, 13u, 18u, 16u, 27u, 19u, 17u, 9u,  25u, 15u, 20u}) {
    ASSERT_EQ(K_AnnSetToolBarButtonVisible(bar, tool, FALSE), ANN_SUCCESS) << tool;
  }
  // Clicking and painting must both cope with a grid that has no cells at all.
  Click({10, 10});
  UpdateWindow(bar);
  ASSERT_EQ(K_AnnSetToolBarButtonVisible(bar, ANN_TOOL_RECT, TRUE), ANN_SUCCESS);
  const AnnToolBarInfo info = Info();
  EXPECT_EQ(info.Columns, 1u);
  EXPECT_EQ(info.Rows, 1u);
  uint32_t visible = 9;
  EXPECT_EQ(K_AnnGetToolBarButtonVisible(bar, ANN_TOOL_LINE, &visible), ANN_SUCCESS);
  EXPECT_EQ(visible, 0u);
  Click({10, 10});
  // The list holds one entry, so the click on the empty grid checked nothing.
  EXPECT_EQ(CheckedTools(), std::vector<uint32_t>{ANN_TOOL_RECT});
}

TEST_F(ToolBar, ADisabledButtonCannotBePressedButCanBeChecked) {
  Create(false);
  std::vector<AnnToolBarButton> buttons = Buttons();
  buttons[1].Flags |= ANN_BUTTON_DISABLED;
  ASSERT_EQ(K_AnnSetToolBarButtons(bar, buttons.data(), 30), ANN_SUCCESS);
  // Freed only after the bar has been given the records, because their pictures are read during
  // that call.
  K_AnnFreeToolBarButtons(buttons.data(), 30);
  // Lands on the second button, the disabled one, so nothing is reported.
  Click({30, 10});
  EXPECT_TRUE(CheckedTools().empty());
  EXPECT_EQ(K_AnnSetToolBarChecked(bar, ANN_TOOL_LINE), ANN_SUCCESS);
  // WM_COMMAND with a tool's number checks that tool and notifies, just as K_AnnSetToolBarChecked
  // does.
  SendMessageW(bar, WM_COMMAND, ANN_TOOL_RECT, 0);
  EXPECT_EQ(CheckedTools(), (std::vector<uint32_t>{ANN_TOOL_LINE, ANN_TOOL_RECT}));
}

TEST_F(ToolBar, AFlatPictureIsBlendedOntoItsStatesGround) {
  AnnBitmapRecord picture{};
  ASSERT_EQ(K_BitmapCreate(&picture, sizeof(picture), 24, 24, 32, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  std::vector<uint8_t> pixels(24 * 24 * 4, 0);
  // The fourth byte of each pixel is its alpha, so this is black at about half strength.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 128;
  ASSERT_EQ(K_BitmapPutRows(&picture, 0, 24, pixels.data(), pixels.size()), ANN_SUCCESS);
  // The picture goes on the second button because a new bar starts with its first one checked, and
  // the plain ground is to be measured before the checked one.
  std::vector<AnnToolBarButton> buttons(2, AnnToolBarButton{.Size = sizeof(AnnToolBarButton), .TipRow = -1});
  buttons[1] = {.Size = sizeof(AnnToolBarButton), .Tool = 1, .Image = &picture, .TipRow = -1};
  Create(true, 2, buttons.data());
  // Freed before anything is measured, so the bar must be drawing from a copy of its own.
  K_BitmapFree(&picture);
  const int frame = GetSystemMetrics(SM_CXFRAME);
  // The second cell starts 31 pixels to the right of the first; both are set off by the size of
  // the window frame.
  const POINT at{31 - 1 + frame, -1 + GetSystemMetrics(SM_CYFRAME)};
  // Half-strength black takes about half of the ground's 241, 241, 235, which leaves 121, 121,
  // 118.
  EXPECT_EQ(PixelAt({at.x + 12, at.y + 12}), RGB(121, 121, 118));
  ASSERT_EQ(K_AnnSetToolBarChecked(bar, 1), ANN_SUCCESS);
  EXPECT_EQ(PixelAt({at.x + 12, at.y + 12}), RGB(127, 127, 127));
  // Row 26 lies below the 24 rows of the picture, so this is the colour of the checked state
  // itself. A COLORREF has blue in its high byte: red 0x7A, green 0x98, blue 0xAF.
  EXPECT_EQ(PixelAt({at.x + 12, at.y + 26}), COLORREF{0xAF987A});
}

TEST_F(ToolBar, TheOwnerHearsOfBothEnds) {
  Create(false);
  // Keeps the handle's value, as the notification is compared with it after the window is gone.
  const HWND made = bar;
  DestroyWindow(bar);
  EXPECT_EQ(host.Notifications,
            (std::vector<Notification>{{ANN_NOTIFY_TOOLBAR_DESTROYED, reinterpret_cast<AnnHandle>(made)}}));
  HostWindow other;
  ASSERT_EQ(K_AnnCreateToolBar(host.get(), nullptr, 0, FALSE, &bar, 0, nullptr), ANN_SUCCESS);
  EXPECT_EQ(host.Notifications.back(),
            (Notification{ANN_NOTIFY_TOOLBAR_CREATED, reinterpret_cast<AnnHandle>(bar)}));
  EXPECT_EQ(K_AnnSetToolBarParent(bar, other.get()), ANN_SUCCESS);
  // After the change of parent the notification goes to the new owner, whose list then holds this
  // one entry.
  K_AnnSetToolBarChecked(bar, ANN_TOOL_LINE);
  EXPECT_EQ(other.Notifications.size(), 1u);
  EXPECT_EQ(K_AnnSetToolBarParent(bar, nullptr), ANN_ERR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

BOOL CALLBACK FindTips(HWND window, LPARAM found) {
  wchar_t name[32] = L"";
  GetClassNameW(window, name, std::size(name));
  // TRUE goes on to the next window and FALSE stops at the first match. The class name is compared
  // without regard to case.
  if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

TEST_F(ToolBar, ATipIsItsTextWithoutMnemonics) {
  // The text is shared by the whole library, so the old one is kept here and put back at the end.
  wchar_t original[80] = L"";
  uint32_t size = std::size(original);
  ASSERT_EQ(K_AnnGetAutoText(nullptr, ANN_TEXT_TOOL_LINE, original, &size), ANN_SUCCESS);
  // Set before the bar is made. Both ampersands go, so the tip reads AB, whereas a menu would show
  // A&B.
  K_AnnSetAutoText(nullptr, ANN_TEXT_TOOL_LINE, L"A&&B");
  Create(false);
  HWND tips = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindTips, reinterpret_cast<LPARAM>(&tips));
  ASSERT_TRUE(tips);
  std::vector<std::wstring> texts;
  for (LRESULT i = 0; i < SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0); ++i) {
    wchar_t text[80] = L"";
    // The size of the first version of the record is accepted by old and new common controls
    // alike.
    TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V1_SIZE, .lpszText = text};
    // The tip window may list tools of other windows, so only those that belong to this bar are
    // kept.
    if (SendMessageW(tips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)) && tool.hwnd == bar) {
      texts.push_back(text);
    }
  }
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"AB"), 1);
  // The library's texts outlive its restart.
  K_AnnSetAutoText(nullptr, ANN_TEXT_TOOL_LINE, original);
}

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

// What the exports refuse before they ask the window, and what the window refuses once asked.
TEST_F(ToolBar, RefusesRecordsOfTheWrongSizeAndToolsItDoesNotHave) {
  Create(false);
  AnnToolBarInfo info{};
  uint32_t value = 7;
  AnnToolBarButton button{};
  // The calls run while the array is being filled, from top to bottom; the loop below only
  // compares their results.
  const struct {
    const char* what;
    int status;
    int expected;
  } cases[]{
      {"info of another size", K_AnnGetToolBarInfo(bar, &info, sizeof info - 1), ANN_ERR_STRUCT_SIZE},
      {"no info", K_AnnGetToolBarInfo(bar, nullptr, sizeof info), ANN_ERR_INVALID_PARAMETER},
      {"buttons of another size", K_AnnGetToolBarButtons(bar, &button, sizeof button + 4, &value),
       ANN_ERR_STRUCT_SIZE},
      {"no checked tool pointer", K_AnnGetToolBarChecked(bar, nullptr), ANN_ERR_INVALID_PARAMETER},
      {"hide a tool it lacks", K_AnnSetToolBarButtonVisible(bar, 99, FALSE), ANN_ERR_INVALID_PARAMETER},
      {"ask of a tool it lacks", K_AnnGetToolBarButtonVisible(bar, 99, &value), ANN_ERR_INVALID_PARAMETER},
      {"no visible pointer", K_AnnGetToolBarButtonVisible(bar, ANN_TOOL_LINE, nullptr),
       ANN_ERR_INVALID_PARAMETER},
      {"no columns", K_AnnSetToolBarColumns(bar, 0), ANN_ERR_INVALID_PARAMETER},
      {"no buttons", K_AnnSetToolBarButtons(bar, nullptr, 3), ANN_ERR_INVALID_PARAMETER},
      {"a parent that is no window", K_AnnSetToolBarParent(bar, reinterpret_cast<HWND>(0x1234)),
       ANN_ERR_INVALID_PARAMETER},
      {"a code past the last", static_cast<int>(SendMessageW(bar, ANN_MSG_TOOLBAR, 10, 0)), ANN_FAILURE},
  };
  for (const auto& each : cases) EXPECT_EQ(each.status, each.expected) << each.what;
  EXPECT_EQ(button.Size, 0u) << "a refused size writes nothing";
  // None of the refused calls may write its output, so the 7 set at the start is still there.
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(Info().ButtonCount, 30u);
  EXPECT_TRUE(CheckedTools().empty());
}

// A new set starts from its first button, which the owner already knows of, since it gave the set.
TEST_F(ToolBar, NewButtonsCheckTheFirstWithoutTellingTheOwner) {
  Create(false);
  ASSERT_EQ(K_AnnSetToolBarChecked(bar, ANN_TOOL_RECT), ANN_SUCCESS);
  std::vector<AnnToolBarButton> buttons(3, AnnToolBarButton{.Size = sizeof(AnnToolBarButton), .TipRow = -1});
  // Gives three tools in a row, none left at zero, so the first can be told from the rest.
  for (uint32_t i = 0; i < buttons.size(); ++i) buttons[i].Tool = ANN_TOOL_ELLIPSE + i;
  ASSERT_EQ(K_AnnSetToolBarButtons(bar, buttons.data(), 3), ANN_SUCCESS);
  uint32_t checked = 0;
  EXPECT_EQ(K_AnnGetToolBarChecked(bar, &checked), ANN_SUCCESS);
  EXPECT_EQ(checked, ANN_TOOL_ELLIPSE);
  // The single entry stems from the earlier call; the new set added none.
  EXPECT_EQ(CheckedTools(), std::vector<uint32_t>{ANN_TOOL_RECT});
  EXPECT_EQ(Info().ButtonCount, 3u);
}

// A button must report a tool that the host can hand on to K_AnnSetTool, or the user's click would do
// nothing.
TEST_F(ToolBar, AButtonOfAToolThatNoAutomationTakesIsRefused) {
  Create(false);
  // The first sub-tool is the last number allowed and the second is one past it, so the list must
  // be checked to its end.
  AnnToolBarSubTool subTools[2]{{sizeof(AnnToolBarSubTool), ANN_TOOL_USER_LAST, -1, L"a"},
                                {sizeof(AnnToolBarSubTool), ANN_TOOL_USER_LAST + 1, -1, L"b"}};
  const AnnToolBarButton plain{.Size = sizeof(AnnToolBarButton), .TipRow = -1};
  struct Case {
    const char* What;
    AnnToolBarButton Button;
  };
  const Case cases[]{
      {"past the stamps",
       {.Size = sizeof(AnnToolBarButton), .Tool = ANN_TOOL_STAMP_FIRST + 27, .TipRow = -1}},
      {"below the host's", {.Size = sizeof(AnnToolBarButton), .Tool = ANN_TOOL_USER_FIRST - 1, .TipRow = -1}},
      {"a sub-tool past the host's",
       {.Size = sizeof(AnnToolBarButton),
        .Flags = ANN_BUTTON_SUBTOOLS,
        .Tool = ANN_TOOL_USER_LAST,
        .SubToolCount = 2,
        .SubTools = subTools,
        .TipRow = -1}},
  };
  for (const auto& [what, button] : cases) {
    // The valid button comes first, so a check that stopped after one record would miss the bad
    // one.
    const AnnToolBarButton buttons[2]{plain, button};
    EXPECT_EQ(K_AnnSetToolBarButtons(bar, buttons, 2), ANN_ERR_INVALID_PARAMETER) << what;
    HWND refused = nullptr;
    EXPECT_EQ(K_AnnCreateToolBar(host.get(), nullptr, 0, FALSE, &refused, 2, buttons),
              ANN_ERR_INVALID_PARAMETER)
        << what;
    EXPECT_EQ(refused, nullptr);
  }
  EXPECT_EQ(Info().ButtonCount, 30u);
  // The third case points at this array, so the change reaches it as well. The stamp at offset 27
  // was refused above; 26 is the last that passes.
  subTools[1].Tool = ANN_TOOL_STAMP_FIRST + 26;
  const AnnToolBarButton lastOfEach[2]{cases[2].Button, {.Size = sizeof(AnnToolBarButton), .TipRow = -1}};
  EXPECT_EQ(K_AnnSetToolBarButtons(bar, lastOfEach, 2), ANN_SUCCESS);
}

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

// A flat picture of another size is fitted once, in the tool bar's own copy, which the host then reads.
TEST_F(ToolBar, AFlatPictureOfAnotherSizeIsFittedInTheBarsOwnCopy) {
  AnnBitmapRecord picture{};
  ASSERT_EQ(K_BitmapCreate(&picture, sizeof(picture), 12, 12, 32, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  std::vector<uint8_t> pixels(12 * 12 * 4, 0);
  // An alpha of 255 makes the black opaque, so none of the ground shows through where the picture
  // lies.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  ASSERT_EQ(K_BitmapPutRows(&picture, 0, 12, pixels.data(), pixels.size()), ANN_SUCCESS);
  const AnnToolBarButton button{.Size = sizeof(AnnToolBarButton), .Tool = 1, .Image = &picture, .TipRow = -1};
  Create(true, 1, &button);
  K_BitmapFree(&picture);
  const POINT at{-1 + GetSystemMetrics(SM_CXFRAME), -1 + GetSystemMetrics(SM_CYFRAME)};
  // Pixel (23, 23) lies outside a 12 by 12 picture, so it is black only if the picture was
  // enlarged to 24 by 24.
  EXPECT_EQ(PixelAt({at.x + 23, at.y + 23}), RGB(0, 0, 0));
  std::vector<AnnToolBarButton> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].Image->Width, 24);
  EXPECT_EQ(buttons[0].Image->Height, 24);
  // No active picture was given, and fitting the other one must not bring one about.
  EXPECT_EQ(buttons[0].ActiveImage, nullptr);
  K_AnnFreeToolBarButtons(buttons.data(), 1);
}

// A disabled classic button shows its ink only embossed: the shadow where the ink is, and the highlight
// one pixel below and right of it; checked, the checkerboard fills the ground around it as well.
TEST_F(ToolBar, ADisabledClassicPictureIsEmbossed) {
  const RGBQUAD colors[16]{{0, 0, 0, 0}, {192, 192, 192, 0}};
  AnnBitmapRecord picture{};
  ASSERT_EQ(K_BitmapCreate(&picture, sizeof(picture), 16, 15, 4, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, colors),
            ANN_SUCCESS);
  // Four bits a pixel make 8 bytes a row, and each 0x11 holds two pixels of colour 1, the light
  // grey; colour 0 is the black ink.
  std::vector<uint8_t> rows(8 * 15, 0x11);
  for (int y = 4; y <= 10; ++y) std::fill_n(&rows[y * 8 + 2], 4, uint8_t{0});  // Ink at x 4 to 11.
  ASSERT_EQ(K_BitmapPutRows(&picture, 0, 15, rows.data(), rows.size()), ANN_SUCCESS);
  std::vector<AnnToolBarButton> buttons(2, AnnToolBarButton{.Size = sizeof(AnnToolBarButton), .TipRow = -1});
  buttons[1] = {.Size = sizeof(AnnToolBarButton),
                .Flags = ANN_BUTTON_DISABLED,
                .Tool = 1,
                .Image = &picture,
                .TipRow = -1};
  Create(false, 2, buttons.data());
  K_BitmapFree(&picture);
  const POINT at{23 - 1 + GetSystemMetrics(SM_CXFRAME), -1 + GetSystemMetrics(SM_CYFRAME)};
  // Picture pixel (px, py) is embossed at (x + 3 + px, y + 3 + py); checked, everything is one further.
  EXPECT_EQ(PixelAt({at.x + 3 + 7, at.y + 3 + 7}), GetSysColor(COLOR_BTNSHADOW));
  // The last ink pixel is (11, 10), so (12, 11), one further down and right, holds no ink and
  // shows the highlight alone.
  EXPECT_EQ(PixelAt({at.x + 3 + 12, at.y + 3 + 11}), GetSysColor(COLOR_BTNHIGHLIGHT));
  ASSERT_EQ(K_AnnSetToolBarChecked(bar, 1), ANN_SUCCESS);
  EXPECT_EQ(PixelAt({at.x + 4 + 7, at.y + 4 + 7}), GetSysColor(COLOR_BTNSHADOW));
  std::vector<COLORREF> ground;
  // Two neighbours at the picture's corner, well away from the ink; on a checkerboard they must
  // differ.
  for (int x = 0; x < 2; ++x) ground.push_back(PixelAt({at.x + 4 + x, at.y + 4}));
  EXPECT_NE(ground[0], ground[1]);
  for (const COLORREF color : ground) {
    EXPECT_TRUE(color == GetSysColor(COLOR_BTNFACE) || color == GetSysColor(COLOR_BTNHIGHLIGHT)) << color;
  }
}

// A flat button's picture, as the screen shows it: 24 by 24 pixels from the cell's corner.
std::vector<COLORREF> FlatPictureOf(HWND bar, POINT corner) {
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const HDC dc = GetDC(bar);
  std::vector<COLORREF> pixels;
  // Row by row, so the pixel at (x, y) has the index y * 24 + x.
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) pixels.push_back(GetPixel(dc, corner.x + x, corner.y + y));
  }
  ReleaseDC(bar, dc);
  return pixels;
}

int Chroma(COLORREF color) {
  // The spread between the strongest and the weakest channel: 0 for a pure grey, 255 for full red,
  // and 6 for the flat ground of 241, 241, 235.
  const auto [least, most] = std::minmax({GetRValue(color), GetGValue(color), GetBValue(color)});
  return most - least;
}

// Disabled, a flat picture turns grey and pale: no colour of its own is left, and what was drawn on the
// ground stays visible, fainter.
TEST_F(ToolBar, ADisabledFlatPictureIsGreyed) {
  Create(true);
  const POINT corner{31 - 1 + GetSystemMetrics(SM_CXFRAME), -1 + GetSystemMetrics(SM_CYFRAME)};
  // Taken before the button is disabled, as the measure to compare the greyed picture with.
  const std::vector<COLORREF> enabled = FlatPictureOf(bar, corner);
  std::vector<AnnToolBarButton> buttons = Buttons();
  buttons[1].Flags |= ANN_BUTTON_DISABLED;
  ASSERT_EQ(K_AnnSetToolBarButtons(bar, buttons.data(), 30), ANN_SUCCESS);
  K_AnnFreeToolBarButtons(buttons.data(), 30);
  const std::vector<COLORREF> disabled = FlatPictureOf(bar, corner);
  SaveWindowPicture(bar, L"flat_disabled.png");

  const COLORREF ground = 0xEBF1F1;
  const auto inked = [&](COLORREF color) { return color != ground; };
  // Makes sure that there was colour to lose, or the next check would pass on a picture that was
  // grey from the start.
  ASSERT_GT(std::ranges::count_if(enabled, [&](COLORREF color) { return Chroma(color) > 40; }), 0)
      << "the line button's picture has colour";
  // The limit of 12 leaves room for the slight tint of the ground, whose spread is 6.
  EXPECT_EQ(std::ranges::count_if(disabled, [&](COLORREF color) { return Chroma(color) > 12; }), 0);
  // Fading may bring some faint pixels down to the ground colour, but more than half as many as
  // before must still stand out.
  EXPECT_GT(std::ranges::count_if(disabled, inked), std::ranges::count_if(enabled, inked) / 2);

  // A 24-bit picture has no alpha to blend with, and fades all the same.
  DestroyWindow(bar);
  AnnBitmapRecord red{};
  ASSERT_EQ(K_BitmapCreate(&red, sizeof(red), 24, 24, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  std::vector<uint8_t> pixels(24 * 24 * 3, 0);
  // The bytes are in the order blue, green, red, so the third of each pixel makes it fully red.
  for (size_t i = 2; i < pixels.size(); i += 3) pixels[i] = 255;
  ASSERT_EQ(K_BitmapPutRows(&red, 0, 24, pixels.data(), pixels.size()), ANN_SUCCESS);
  std::vector<AnnToolBarButton> pair(
      2, {.Size = sizeof(AnnToolBarButton), .Tool = 1, .Image = &red, .TipRow = -1});
  pair[1].Flags = ANN_BUTTON_DISABLED;
  Create(true, 2, pair.data());
  K_BitmapFree(&red);
  // The corner belongs to the second button; 31 pixels to the left is the first, which is enabled
  // and shows the red undimmed.
  EXPECT_EQ(PixelAt({corner.x - 31 + 12, corner.y + 12}), RGB(255, 0, 0));
  EXPECT_LE(Chroma(PixelAt({corner.x + 12, corner.y + 12})), 12);
}

// A true-colour display needs no palette: the tool bar makes none, answers that none was realized, and a
// change of another window's palette leaves it as it was painted.
TEST_F(ToolBar, ThePaletteMessagesLeaveATrueColourBarAsItIs) {
  AnnBitmapRecord picture{};
  // RGBQUAD starts with blue, so the first entry is red; the other fifteen are black.
  const RGBQUAD colors[16]{{0, 0, 255, 0}};
  ASSERT_EQ(K_BitmapCreate(&picture, sizeof(picture), 16, 15, 4, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, colors),
            ANN_SUCCESS);
  const AnnToolBarButton button{
      .Size = sizeof(AnnToolBarButton), .Tool = 1, .Image = &picture, .ActiveImage = &picture, .TipRow = -1};
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat" : "classic");
    Create(flat, 1, &button);
    const POINT at{-1 + GetSystemMetrics(SM_CXFRAME) + 8, -1 + GetSystemMetrics(SM_CYFRAME) + 8};
    // PixelAt paints the whole bar, so nothing is left waiting for a repaint when the messages are
    // sent.
    const COLORREF painted = PixelAt(at);
    // Zero is the answer of a window that realized no palette.
    EXPECT_EQ(SendMessageW(bar, WM_QUERYNEWPALETTE, 0, 0), 0);
    // The sender of the change may be another window or the bar itself; neither may cause a
    // repaint.
    for (const HWND changer : {host.get(), bar}) {
      SendMessageW(bar, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(changer), 0);
      EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE));
    }
    EXPECT_EQ(PixelAt(at), painted);
    // Create overwrites bar in the next round, so this window has to go first or nobody would be
    // left to destroy it.
    DestroyWindow(bar);
  }
  K_BitmapFree(&picture);
}

}  // namespace
}  // namespace zkann::test
