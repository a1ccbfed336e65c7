// All the offered pages as tabs of one dialog, and the Name page that every object has.
#include <commctrl.h>

#include <string>

#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

// The tests reach kTabs and kApply through a driver of the whole dialog, and the other controls
// through a driver of the page that holds them. In the NamePage tests the two are the same window.
constexpr int kTabs = 26273;
constexpr int kApply = 26100;
constexpr int kLineWidth = 26250;
constexpr int kNameText = 26622;
constexpr int kNameX = 26626;
constexpr int kNameY = 26628;
constexpr int kNameFont = 26630;
constexpr int kFontSize = 1138;  // Of the system's font dialog.

// The buffer starts empty, so a refused call records its failure here and yields an empty name.
// EXPECT is needed because ASSERT cannot leave a function that returns a value.
std::wstring NameOf(AnnHandle object) {
  wchar_t text[64] = L"";
  AnnNameOptions options{.Size = sizeof options, .Flags = ANN_NAME_TEXT, .Text = text, .TextSize = 64};
  EXPECT_EQ(K_AnnGetNameOptions(object, &options, sizeof options), ANN_SUCCESS);
  return text;
}

// Takes the automation as well as an object, which is how a test below checks that the default
// offset stays as it was.
AnnPointD OffsetOf(AnnHandle object) {
  AnnNameOptions options{.Size = sizeof options, .Flags = ANN_NAME_OFFSET};
  EXPECT_EQ(K_AnnGetNameOptions(object, &options, sizeof options), ANN_SUCCESS);
  return {options.OffsetX, options.OffsetY};
}

std::vector<std::wstring> TabTexts(const DialogDriver& dialog) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < dialog.Send(kTabs, TCM_GETITEMCOUNT); ++i) {
    wchar_t text[64] = L"";
    TCITEMW item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = 64};
    dialog.Send(kTabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    texts.push_back(text);
  }
  return texts;
}

// The one page that shows.
HWND ShownPage(const DialogDriver& dialog) {
  HWND shown = nullptr;
  // Walks the direct children only, so a dialog nested inside a page would not count as a page.
  for (HWND child = GetWindow(dialog.get(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // WC_DIALOG is an atom dressed up as a pointer, so its value compares directly with the class
    // atom. This passes over the tab control and the buttons. IsWindowVisible also asks the
    // parents, so no page counts while the dialog itself is hidden.
    if (GetClassWord(child, GCW_ATOM) != reinterpret_cast<ULONG_PTR>(WC_DIALOG) || !IsWindowVisible(child))
      continue;
    // A second visible page fails the test but does not stop the walk; the last one found is
    // returned, and null if none shows.
    EXPECT_FALSE(shown) << "two pages show";
    shown = child;
  }
  return shown;
}

// As a click on the tab does it.
DialogDriver ShowTab(const DialogDriver& dialog, int index) {
  // TCM_SETCURSEL moves the selection without sending TCN_SELCHANGE, so the notification has to be
  // sent by hand or the old page would stay in front.
  dialog.Send(kTabs, TCM_SETCURSEL, index);
  NMHDR header{dialog.Item(kTabs), kTabs, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(dialog.get(), WM_NOTIFY, kTabs, reinterpret_cast<LPARAM>(&header));
  // SendMessageW returns only after the dialog has handled the notification, so the page found
  // here is the new one. The driver returned is for that page, not for the dialog around it.
  return DialogDriver{ShownPage(dialog)};
}

class TabbedDialog : public PageDialogTest {
 protected:
  // The base class and rect are both ready when this body runs, because members are initialised
  // before it.
  TabbedDialog() { K_AnnSetAutoOptions(automation, ANN_AUTOOPTION_TABBED_DIALOG); }

  AnnHandle rect = AddRect();
};

TEST_F(TabbedDialog, OffersTheMenusPagesAndOpensOnTheOneChosen) {
  RunCommand({150, 125}, 107, [&](DialogDriver& dialog) {
    wchar_t caption[64] = L"";
    GetWindowTextW(dialog.get(), caption, 64);
    EXPECT_STREQ(caption, L"Rectangle Properties");
    EXPECT_EQ(TabTexts(dialog), (std::vector<std::wstring>{L"Name", L"Line", L"ROP2", L"Fill", L"Fixed"}));
    EXPECT_EQ(dialog.Send(kTabs, TCM_GETCURSEL), 3);
    // Each page, shown in turn, lies clear of the dialog's buttons.
    for (int i = 0; i < 5; ++i) {
      const DialogDriver page = ShowTab(dialog, i);
      // ASSERT leaves only this lambda, not the test around it.
      ASSERT_TRUE(page.get());
      RECT area{};
      GetWindowRect(page.get(), &area);
      for (const int button : {IDOK, IDCANCEL, kApply}) {
        RECT place{};
        GetWindowRect(dialog.Item(button), &place);
        RECT both{};
        // Both rectangles are in screen coordinates. IntersectRect returns FALSE when they share
        // no area, so a page may touch a button's edge.
        EXPECT_FALSE(IntersectRect(&both, &area, &place)) << "page " << i << ", button " << button;
      }
    }
  });
}

TEST_F(TabbedDialog, ARefusedEntryBringsItsPageToTheFrontAfterTheEarlierPagesApplied) {
  RunCommand({150, 125}, 107, [&](DialogDriver& dialog) {
    // Drops what opening the dialog sent, so the empty list checked below speaks for OK alone.
    host.Forget();
    ShowTab(dialog, 0).Type(kNameText, L"Ledger");
    ShowTab(dialog, 1).Type(kLineWidth, L"0");
    // A third page goes to the front first; otherwise the refused page would already be showing
    // and its return could not be seen.
    ShowTab(dialog, 3);
    dialog.Click(IDOK);
    ASSERT_TRUE(IsOpen(dialog));
    EXPECT_EQ(dialog.Send(kTabs, TCM_GETCURSEL), 1);
    const DialogDriver line = DialogDriver{ShownPage(dialog)};
    EXPECT_EQ(GetFocus(), line.Item(kLineWidth));
    // The pages are applied in tab order: Name, at index 0, was written before Line, at index 1,
    // refused its zero.
    EXPECT_EQ(NameOf(rect), L"Ledger");
    // The name has changed, yet the host hears nothing while the dialog stays open.
    EXPECT_EQ(host.Codes(), std::vector<uint32_t>{});

    line.Type(kLineWidth, L"2");
    EXPECT_TRUE(dialog.IsEnabled(kApply));
    dialog.Click(kApply);
    // The page takes points and the object holds its own units, 150 to the 72 points of an inch: 2
    // points become 2 * 150 / 72, about 4.17.
    EXPECT_EQ(Get(K_AnnGetLineWidth, rect), 2 * 150 / 72.0);
    EXPECT_FALSE(dialog.IsEnabled(kApply));
    // Apply has written everything by now, so the notifications compared at the end are those that
    // closing with OK sends by itself.
    host.Forget();
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  // The order counts, since whole vectors are compared: the object, the general change, then the
  // page as its container. The name and the width were both changed, but rect is reported once.
  const std::vector<Notification> expected{
      {ANN_NOTIFY_OBJECT_CHANGED, rect}, {ANN_NOTIFY_CHANGED, rect}, {ANN_NOTIFY_CONTAINER_CHANGED, page}};
  EXPECT_EQ(host.Notifications, expected);
}

TEST_F(TabbedDialog, CancelTellsNoOneAndKeepsWhatApplyWrote) {
  RunCommand({150, 125}, 106, [&](DialogDriver& dialog) {
    EXPECT_EQ(dialog.Send(kTabs, TCM_GETCURSEL), 1);
    DialogDriver{ShownPage(dialog)}.Type(kLineWidth, L"3");
    dialog.Click(kApply);
    // Must stand between Apply and Cancel, so that the check after the dialog covers Cancel only.
    host.Forget();
    dialog.Click(IDCANCEL);
  });
  // 3 * 150 / 72 is 6.25, the width that Apply wrote and Cancel did not take back.
  EXPECT_EQ(Get(K_AnnGetLineWidth, rect), 3 * 150 / 72.0);
  EXPECT_EQ(Codes(), std::vector<uint32_t>{});
}

// Windows refuses the third page that the dialog makes, as a host's hook may.
int g_pagesMade = 0;
// Global because neither the hook nor the window callbacks below are handed anything of the test's
// own.
bool g_dialogShown = false;

LRESULT CALLBACK RefuseThirdPage(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW& made = *reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
    // The class arrives either as an atom or as a string, and only a string may be read through
    // the pointer. Hence the test for an atom comes first.
    const bool dialog = IS_INTRESOURCE(made.lpszClass) ? reinterpret_cast<ULONG_PTR>(made.lpszClass) ==
                                                             reinterpret_cast<ULONG_PTR>(WC_DIALOG)
                                                       : std::wstring_view{made.lpszClass} == L"#32770";
    // The conditions run from left to right, so only child dialogs are counted; the frame lacks
    // WS_CHILD and passes. Returning 1 from HCBT_CREATEWND makes the creation fail, and it does so
    // for the third page alone.
    if (dialog && (made.style & WS_CHILD) && ++g_pagesMade == 3) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK CloseIfShownDialog(HWND window, LPARAM) {
  if (GetClassWord(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG) && IsWindowVisible(window)) {
    g_dialogShown = true;
    // Posted rather than sent, so the dialog's own message loop handles the command after the
    // enumeration is over.
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  }
  return TRUE;
}

void CALLBACK CloseShownDialogs(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), CloseIfShownDialog, 0);
}

TEST_F(TabbedDialog, APageThatCannotBeMadeLeavesNoDialogAndChangesNothing) {
  // Both globals are reset here, so the test also holds when it runs more than once in one
  // process.
  g_pagesMade = 0;
  g_dialogShown = false;
  // Should the dialog show all the same, the test closes it.
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CloseShownDialogs);
  // Hooks this thread alone. The dialog is made on it, because the popup menu and the command are
  // handled here.
  const HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseThirdPage, nullptr, GetCurrentThreadId());
  LetWindowsKeepGdiObjects();
  // The command is posted by hand while the menu is up. RunCommand is not used, as its callback
  // drives a dialog and here none should open.
  WithPopupMenu([&] { RightPress({150, 125}); }, [&](HWND) { PostMessageW(host.get(), WM_COMMAND, 107, 0); });
  // Has to come before the hook is removed: a command still in the queue would otherwise be
  // handled with every page allowed.
  PumpMessages();
  UnhookWindowsHookEx(hook);
  KillTimer(nullptr, timer);
  // Shows that the refusal took place, without which the checks below would prove nothing, and
  // that no fourth page was tried.
  EXPECT_EQ(g_pagesMade, 3);
  EXPECT_FALSE(g_dialogShown);
  // Other codes may well arrive; only those that report a change are ruled out.
  for (const uint32_t code : Codes()) {
    EXPECT_NE(code, ANN_NOTIFY_OBJECT_CHANGED);
    EXPECT_NE(code, ANN_NOTIFY_CONTAINER_CHANGED);
  }
  EXPECT_EQ(UndoSteps(), 0u);
}

class NamePage : public PageDialogTest {};

TEST_F(NamePage, SeveralSelectedShareTheOffsetButKeepTheirNames) {
  const AnnHandle first = AddRect({50, 50, 150, 100});
  const AnnHandle second = AddRect({200, 150, 300, 250});
  for (const auto& [object, name] : {std::pair{first, L"one"}, std::pair{second, L"two"}}) {
    // Text is a pointer to writable characters because the same record also serves for reading,
    // hence the cast.
    AnnNameOptions options{
        .Size = sizeof options, .Flags = ANN_NAME_TEXT, .Text = const_cast<wchar_t*>(name)};
    K_AnnSetNameOptions(object, &options, 0);
    K_AnnSetSelected(object, TRUE, 0);
  }
  const AnnPointD defaultOffset = OffsetOf(automation);
  RunCommand({100, 75}, 133, [&](DialogDriver& dialog) {
    // One name cannot stand for two objects, so the field is disabled, while the offset can still
    // be set for both.
    EXPECT_FALSE(dialog.IsEnabled(kNameText));
    dialog.Type(kNameX, L"5");
    dialog.Type(kNameY, L"-7");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(OffsetOf(first), (AnnPointD{5, -7}));
  EXPECT_EQ(OffsetOf(second), (AnnPointD{5, -7}));
  EXPECT_EQ(NameOf(first), L"one");
  EXPECT_EQ(NameOf(second), L"two");
  // The offset given to the selected objects must not become the default of the automation.
  EXPECT_EQ(OffsetOf(automation), defaultOffset);
}

AnnFontRecord NameFontOf(AnnHandle object) {
  AnnNameOptions options{.Size = sizeof options, .Flags = ANN_NAME_FONT_FACE | ANN_NAME_FONT_SIZE};
  EXPECT_EQ(K_AnnGetNameOptions(object, &options, sizeof options), ANN_SUCCESS);
  return options.Font;
}

TEST_F(NamePage, TheFontDialogShowsPointsAtTheResolutionThatWasNeverSet) {
  const AnnHandle rect = AddRect();
  // A face that the font dialog lists, which it otherwise replaces with its first.
  AnnNameOptions options{.Size = sizeof options,
                         .Flags = ANN_NAME_TEXT | ANN_NAME_FONT_FACE | ANN_NAME_FONT_SIZE,
                         .Text = const_cast<wchar_t*>(L"named"),
                         .Font = {.Face = L"Liberation Sans", .FontSize = 25}};
  ASSERT_EQ(K_AnnSetNameOptions(rect, &options, 0), ANN_SUCCESS);
  K_AnnSetSelected(rect, TRUE, 0);
  RunCommand({150, 125}, 133, [&](DialogDriver& page) {
    // The click does not return until the font dialog has closed, so the second callback drives
    // that dialog, and the page's OK further down comes after it.
    WithModalDialog([&] { page.Click(kNameFont); },
                    [&](HWND chooser) {
                      const DialogDriver font{chooser};
                      // The stored size of 25 is shown in points: 25 * 72 / 150 = 12.
                      EXPECT_EQ(font.Text(kFontSize), L"12");
                      font.Send(kFontSize, CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>(L"18"));
                      // CB_SELECTSTRING changes the selection without notifying the parent, so the
                      // notification that a user's choice would bring is sent here.
                      SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(kFontSize, CBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(font.Item(kFontSize)));
                      SendMessageW(chooser, WM_COMMAND, IDOK, 0);
                    });
    page.Click(IDOK);
  });
  // 18 points give 18 * 150 / 72 = 37.5, which a double holds exactly, so plain equality will do.
  EXPECT_EQ(NameFontOf(rect).FontSize, 37.5);
  EXPECT_STREQ(NameFontOf(rect).Face, L"Liberation Sans");
  EXPECT_EQ(NameOf(rect), L"named");
}

TEST_F(NamePage, AnOffsetThatIsNoNumberIsRefused) {
  AddRect();
  // Counted after the object was added, so only steps made by the refused entry would show.
  const uint32_t steps = UndoSteps();
  RunCommand({150, 125}, 133, [&](DialogDriver& dialog) {
    dialog.Type(kNameY, L"up");
    dialog.Click(IDOK);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(GetFocus(), dialog.Item(kNameY));
  });
  EXPECT_EQ(UndoSteps(), steps);
}

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

TEST_F(TabbedDialog, AnAppliedRasterOperationShowsOnTheFillTab) {
  RunCommand({150, 125}, 116, [&](DialogDriver& dialog) {
    const DialogDriver rop2{ShownPage(dialog)};
    rop2.Send(26256, CB_SETCURSEL, ANN_ROP2_MASK);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so without this message the page would not learn of the
    // choice.
    SendMessageW(rop2.get(), WM_COMMAND, MAKEWPARAM(26256, CBN_SELCHANGE), 0);
    dialog.Click(kApply);
    // The control number 26256 occurs on both pages, so it matters that ShowTab returns a driver
    // for the Fill page. The masking operation written by Apply reads there as a translucent fill.
    EXPECT_EQ(ShowTab(dialog, 3).Send(26256, CB_GETCURSEL), ANN_FILLMODE_TRANSLUCENT);
  });
  EXPECT_EQ(Get(K_AnnGetROP2, rect), ANN_ROP2_MASK);
}

class FixedPage : public PageDialogTest {};

TEST_F(FixedPage, AMixedSelectionTurnsOverButNeverBackToMixedAndIsLeftAloneUntouched) {
  constexpr int kFixed = 26681;
  constexpr int kAdjust = 26682;
  const Handles objects{AddRect({20, 20, 80, 80}), AddRect({100, 20, 160, 80}), AddRect({200, 20, 260, 80})};
  // One fixed object among three is what makes the selection mixed.
  K_AnnSetFixed(objects[0], TRUE, FALSE, 0);
  for (const AnnHandle object : objects) K_AnnSetSelected(object, TRUE, 0);
  RunCommand({50, 50}, 143, [&](DialogDriver& dialog) {
    EXPECT_EQ(IsDlgButtonChecked(dialog.get(), kFixed), BST_INDETERMINATE);
    EXPECT_FALSE(dialog.IsEnabled(kAdjust));
    // A plain three-state box would come round to the mixed state again; this one alternates
    // between checked and unchecked after the first click.
    for (const UINT next : {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}) {
      dialog.Click(kFixed);
      EXPECT_EQ(IsDlgButtonChecked(dialog.get(), kFixed), next);
      // The adjust box is disabled only while the state is mixed; unchecked leaves it enabled too.
      EXPECT_TRUE(dialog.IsEnabled(kAdjust));
    }
  });
  // Cancelled above; a tab that shows the mixed state writes nothing on OK.
  K_AnnSetAutoOptions(automation, ANN_AUTOOPTION_TABBED_DIALOG);
  RunCommand({50, 50}, 143, [&](DialogDriver& dialog) { dialog.Click(IDOK); });
  EXPECT_EQ(Get(K_AnnGetFixed, objects[0]), 1u);
  EXPECT_EQ(Get(K_AnnGetFixed, objects[1]), 0u);
}

class ProtractorPage : public PageDialogTest {};

TEST_F(ProtractorPage, RadiansBringTheirAbbreviationAndThePrecisionIsBounded) {
  constexpr int kUnit = 26256;
  constexpr int kAbbreviation = 26252;
  constexpr int kPrecision = 26253;
  constexpr int kRadius = 26254;
  RunCommand({10, 10}, 132, [&](DialogDriver& dialog) {
    dialog.Send(kUnit, CB_SETCURSEL, ANN_ANGLE_RADIANS);
    // The page is told with CBN_SELENDOK here, not with the CBN_SELCHANGE that the ROP2 page gets.
    SendMessageW(dialog.get(), WM_COMMAND, MAKEWPARAM(kUnit, CBN_SELENDOK), 0);
    EXPECT_EQ(dialog.Text(kAbbreviation), L" rad");
    // 201 is one past the limit; 200 below is the largest value that passes.
    dialog.Type(kPrecision, L"201");
    dialog.Click(IDOK);
    EXPECT_TRUE(IsOpen(dialog));
    dialog.Type(kPrecision, L"200");
    // The precision is valid by now, so only the radius can keep the dialog open: a negative
    // number, two that are not finite, and a number with a letter after it.
    for (const wchar_t* refused : {L"-1", L"inf", L"nan", L"3x"}) {
      dialog.Type(kRadius, refused);
      dialog.Click(IDOK);
      EXPECT_TRUE(IsOpen(dialog)) << refused;
    }
    dialog.Type(kRadius, L"0");
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  uint32_t acute = 0, unit = 0, size = 0, precision = 0;
  // Starts at 1 so that the 0 expected below must have been written by the call.
  double radius = 1;
  ASSERT_EQ(K_AnnGetProtractorOptions(automation, &acute, &unit, &size, nullptr, &precision, &radius),
            ANN_SUCCESS);
  EXPECT_EQ(unit, ANN_ANGLE_RADIANS);
  EXPECT_EQ(precision, 200u);
  EXPECT_EQ(radius, 0.0);
}

}  // namespace
}  // namespace zkann::test

namespace zkann::test {
namespace {

TEST_F(ProtractorPage, AProtractorWhoseItemIsRefusedKeepsItsOptions) {
  const AnnHandle open = AddPoints(page, ANNOBJECT_PROTRACTOR, {{50, 50}, {100, 50}, {100, 100}});
  const AnnHandle closed = AddPoints(page, ANNOBJECT_PROTRACTOR, {{250, 150}, {300, 150}, {300, 200}});
  // Disables the item for this one protractor; the other keeps it, so the same dialog acts on one
  // of two selected objects.
  ASSERT_EQ(K_AnnSetAutoMenuItemEnable(closed, ANN_OWN_MENU, ANN_TEXT_MENU_PROTRACTOR,
                                       ANN_MENU_STATE_DISABLED, 0, nullptr),
            ANN_SUCCESS);
  for (const AnnHandle protractor : {open, closed}) K_AnnSetSelected(protractor, TRUE, 0);
  RunCommand({75, 50}, 132, [&](DialogDriver& dialog) {
    dialog.Type(26253, L"5");
    dialog.Click(IDOK);
  });
  const auto precisionOf = [](AnnHandle protractor) {
    uint32_t acute = 0, unit = 0, size = 0, precision = 0;
    double radius = 0;
    EXPECT_EQ(K_AnnGetProtractorOptions(protractor, &acute, &unit, &size, nullptr, &precision, &radius),
              ANN_SUCCESS);
    return precision;
  };
  EXPECT_EQ(precisionOf(open), 5u);
  // Still the precision it had before the dialog, since this test gives it no other.
  EXPECT_EQ(precisionOf(closed), 2u);
}

}  // namespace
}  // namespace zkann::test
