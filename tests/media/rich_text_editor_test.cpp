// The pop-up rich-text editor: opened over the object, edited, formatted and closed.
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gmock/gmock.h>
#include <richedit.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "support/automation.h"
#include "support/canvas.h"
#include "support/leak_check.h"
#include "support/modal.h"
#include "support/nested_rtf.h"

namespace zkann::test {
namespace {

using ::testing::HasSubstr;

// Child() finds the text control inside the popup by this id.
constexpr int kChildId = 40003;

// Asks twice: the call without a buffer only reports the size, and the second one fills a string
// of that size. The string keeps the reported length, so results are best searched for a part or
// compared with another result of this function.
std::string RtfOf(AnnHandle object) {
  uint32_t size = 0;
  K_AnnGetTextRTF(object, ANN_RTF_FORMAT_RTF, nullptr, &size);
  std::string rtf(size, '\0');
  K_AnnGetTextRTF(object, ANN_RTF_FORMAT_RTF, rtf.data(), &size);
  return rtf;
}

// Runs five rounds with a pause after each, so that timers and messages posted by earlier handlers
// also get their turn. It never calls IsDialogMessage, so a key typed into a modeless dialog acts
// as a dialog key only if the editor itself sees to that.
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

// Answers every message box that appears while it stands, and remembers their texts.
class MessageBoxes {
 public:
  // A timer without a window calls Answer from whichever loop dispatches this thread's messages,
  // including the loop of a message box that is blocking the test. The callbacks receive no
  // pointer of ours, so they reach the object through the static, and only one object may stand at
  // a time.
  MessageBoxes() : timer_{SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Answer)} { active = this; }
  // KillTimer does not remove a tick that is already queued, so the pointer is cleared as well and
  // Answer checks it.
  ~MessageBoxes() {
    KillTimer(nullptr, timer_);
    active = nullptr;
  }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  std::vector<std::wstring> Texts;

 private:
  static constexpr int kMessageText = 0xFFFF;

  static BOOL CALLBACK AnswerOne(HWND window, LPARAM) {
    // WC_DIALOG is an atom in the form of a string pointer, so its value can be compared directly
    // with the window's class atom.
    const bool isDialog = GetClassWord(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
    // TRUE continues the enumeration with the next window, FALSE ends it.
    if (!isDialog || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    const HWND text = GetDlgItem(window, kMessageText);
    if (!text || GetDlgItem(window, edt1)) return TRUE;  // Not the find dialog, which has a label of that id.
    wchar_t said[256]{};
    GetWindowTextW(text, said, 256);
    active->Texts.push_back(said);
    // Posted, so that the enumeration and the timer callback return before the box closes. A
    // posted message is fetched ahead of a timer tick, so the box is gone before another tick
    // could record it twice.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return FALSE;
  }
  static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD) {
    if (active) EnumThreadWindows(GetCurrentThreadId(), AnswerOne, 0);
  }

  static inline MessageBoxes* active = nullptr;
  UINT_PTR timer_;
};

// The file dialog's name field, which is a combo box in some of its forms.
void TypeFileName(HWND dialog, const wchar_t* name) {
  HWND field = GetDlgItem(dialog, edt1);
  if (!field) field = GetDlgItem(dialog, cmb13);
  ASSERT_TRUE(field);
  SetWindowTextW(field, name);
  // The same command that the dialog's default button sends. SendMessageW returns once the dialog
  // has handled it.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Each test starts with one rich-text box on the page and no editor open. The helpers look the
// editor's windows up afresh at each call, so they give null once a window is gone and find the
// new one when the editor is opened again.
class RichTextEditor : public AutomationTest {
 protected:
  RichTextEditor() {
    // Rich Edit and the common controls of the editor keep GDI objects of their own once used.
    LetWindowsKeepGdiObjects();
    // The top edge runs along y = 40 from x = 50 to 250, so the clicks of Open() at {100, 40} fall
    // on the outline.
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
  // Sent and not posted, so the command has run when this returns. A command that opens a modal
  // dialog or a popup menu returns only when that closes, which is why such commands go through
  // WithModalDialog or WithPopupMenu.
  static void Command(UINT id) { SendMessageW(MenuWindow(), WM_COMMAND, id, 0); }
  static HWND ToolBar() { return FindWindowExW(MenuWindow(), nullptr, L"ToolbarWindow32", nullptr); }

  // The open Find or Replace dialog, which the menu window owns.
  static BOOL CALLBACK TakeFindDialog(HWND window, LPARAM result) {
    // The owner tells this dialog from others of the thread, such as a message box owned by
    // another window.
    const bool isDialog = GetClassWord(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
    if (!isDialog || GetWindow(window, GW_OWNER) != MenuWindow() || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
  }
  // Gives null when neither dialog is open, since the callback then never writes the result.
  static HWND FindDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), TakeFindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
  }

  // The buffer has room for the terminator, and the resize to the copied length drops it again:
  // "Some text" needs 10 characters and ends as 9.
  static std::wstring EditorText() {
    std::wstring text(GetWindowTextLengthW(Child()) + 1, L'\0');
    text.resize(GetWindowTextW(Child(), text.data(), static_cast<int>(text.size())));
    return text;
  }

  // For a bare caret cpMin and cpMax are equal; otherwise cpMin is where the selected text begins.
  static CHARRANGE Selection() {
    CHARRANGE range{};
    SendMessageW(Child(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
  }

  // The editor closes when activation passes to the host. The pump lets that finish, so a test can
  // check right afterwards that the windows are gone and the text is written back.
  void CloseByActivatingTheHost() {
    SetActiveWindow(host.get());
    SetForegroundWindow(host.get());
    Pump();
  }

  // A test that destroys this object puts a new one in its place.
  AnnHandle rich;
};

TEST_F(RichTextEditor, OpensOverTheObjectAndWritesTheTextBackWhenTheUserLeaves) {
  Open();
  ASSERT_TRUE(Popup());
  ASSERT_TRUE(MenuWindow());
  RECT bounds{}, popup{};
  K_AnnGetBoundingRect(rich, &bounds, nullptr);
  // The bounds are in the host's client coordinates and window rectangles in screen coordinates.
  // Only the corner is converted; the popup must have the object's width and height.
  POINT corner{bounds.left, bounds.top};
  ClientToScreen(host.get(), &corner);
  GetWindowRect(Popup(), &popup);
  EXPECT_EQ(popup, (RECT{corner.x, corner.y, corner.x + bounds.right - bounds.left,
                         corner.y + bounds.bottom - bounds.top}));
  RECT menu{};
  GetWindowRect(MenuWindow(), &menu);
  // The menu window stands 75 pixels above the object but never above the screen's top: a corner
  // at 200 gives 125, one at 60 gives 0.
  EXPECT_EQ(menu.top, std::max(0L, corner.y - 75));

  // The one character replaces all of "Some text", so the editor must open with its whole text
  // selected. Other tests rely on that when they format without selecting first.
  SendMessageW(Child(), WM_CHAR, 'X', 0);
  CloseByActivatingTheHost();
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(MenuWindow());
  EXPECT_EQ(TextOf(rich), L"X");
}

TEST_F(RichTextEditor, TheDoubleClickThatOpensItSendsNoSecondRelease) {
  Open();
  ASSERT_TRUE(Popup());
  // Drops what the double-click itself reported, so that the count sees only notifications still
  // to come from the queue.
  host.Forget();
  PumpMessages();
  EXPECT_EQ(std::ranges::count(host.Codes(), ANN_NOTIFY_MOUSE_UP), 0);
  CloseByActivatingTheHost();
}

TEST_F(RichTextEditor, TheHostOpensItAsItOpensTheInPlaceEditor) {
  EXPECT_EQ(K_AnnTextEdit(rich), ANN_SUCCESS);
  ASSERT_TRUE(Popup());
  // No click came before, so the call itself must have selected the object.
  EXPECT_TRUE(IsSelected(rich));
  SendMessageW(Child(), WM_CHAR, 'Y', 0);
  CloseByActivatingTheHost();
  EXPECT_FALSE(Popup());
  EXPECT_EQ(TextOf(rich), L"Y");
}

TEST_F(RichTextEditor, FormatsTheTextFromTheMenuWindow) {
  Open();
  ASSERT_TRUE(MenuWindow());
  // The commands act on the whole text, which is selected on opening. The last one, 40007, closes
  // the editor and writes the result to the object.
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

// A chosen size reaches the selection only once the choice is final, and the text then has the focus.
TEST_F(RichTextEditor, TheSizeListSizesTheSelectionAndGivesTheFocusBack) {
  Open();
  ASSERT_TRUE(ToolBar());
  const HWND sizes = GetDlgItem(ToolBar(), 40026);
  // Selects the whole text, as the later tests also do with this command.
  Command(40013);
  // CB_SETCURSEL moves the choice without notifying the parent, so the test sends the
  // notifications itself, one at a time.
  SendMessageW(sizes, CB_SETCURSEL, 5, 0);  // 14 points.
  const auto choose = [&](UINT code) {
    SendMessageW(MenuWindow(), WM_COMMAND, MAKEWPARAM(40026, code), reinterpret_cast<LPARAM>(sizes));
  };
  const auto height = [] {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(Child(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format.yHeight;
  };
  const LONG before = height();
  choose(CBN_SELCHANGE);
  EXPECT_EQ(height(), before) << "browsing the list changes nothing";
  // Moves the focus away from the text first; otherwise the check that it comes back would prove
  // nothing.
  SetFocus(sizes);
  choose(CBN_SELENDOK);
  // yHeight is in twips, twenty to a point: 14 points are 280.
  EXPECT_EQ(height(), 280);
  EXPECT_EQ(GetFocus(), Child());
  Command(40007);
  Pump();
}

// The two list buttons exclude each other: bullets replace numbers, and a checked button turns its list off.
TEST_F(RichTextEditor, BulletsAndNumberingReplaceEachOther) {
  Open();
  ASSERT_TRUE(ToolBar());
  const auto numbering = [] {
    PARAFORMAT2 format{};
    format.cbSize = sizeof format;
    SendMessageW(Child(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    return format.wNumbering;
  };
  const auto checked = [](UINT button) {
    return SendMessageW(ToolBar(), TB_ISBUTTONCHECKED, button, 0) != 0;
  };
  // The steps build on each other. Numbers go on by the menu, bullets replace them, the checked
  // bullet button clears the list, and the number button then turns numbers on and, pressed again,
  // off. The buttons must show the state whichever command changed it.
  const struct {
    UINT command;
    WORD numbering;
    bool bullets, numbers;
  } steps[]{{40019, 2, false, true},
            {40018, PFN_BULLET, true, false},
            {40032, 0, false, false},
            {40033, 2, false, true},
            {40033, 0, false, false}};
  for (const auto& step : steps) {
    Command(step.command);
    EXPECT_EQ(numbering(), step.numbering) << step.command;
    EXPECT_EQ(checked(40032), step.bullets) << step.command;
    EXPECT_EQ(checked(40033), step.numbers) << step.command;
  }
  Command(40007);
  Pump();
}

// The two colour buttons drop the same list under themselves, and each colours its own part of the text.
TEST_F(RichTextEditor, TheColourButtonsColourTheTextAndItsBackground) {
  Open();
  ASSERT_TRUE(MenuWindow());
  constexpr int kRed = 9, kBlue = 12;
  // The menu runs its own message loop inside the command, so the choice has to be made by the
  // second function while the first has not yet returned.
  WithPopupMenu([] { Command(40030); }, [](HWND menu) { ChooseMenuItem(menu, kRed); });
  WithPopupMenu([] { Command(40031); }, [](HWND menu) { ChooseMenuItem(menu, kBlue); });
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(Child(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  // A COLORREF holds red in its lowest byte and blue in its third, so 0x0000FF is red and 0xFF0000
  // is blue.
  EXPECT_EQ(format.crTextColor, COLORREF{0x0000FF});
  EXPECT_EQ(format.crBackColor, COLORREF{0xFF0000});
  Command(40007);
  Pump();
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\highlight"));
}

TEST_F(RichTextEditor, ToolBarShowsTheFormatOfTheSelection) {
  // \fs counts half points, so 28 is 14 points, which is entry 5 of the size list. Only the first
  // word is bold, which makes the selection mixed on opening.
  K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, L"{\\rtf1\\fs28 {\\b half} bold}", 0);
  K_AnnSetAutoText(automation, ANN_TEXT_RICH_TITLE, L"My editor");
  Open();
  ASSERT_TRUE(ToolBar());
  const HWND sizes = GetDlgItem(ToolBar(), 40026);
  EXPECT_EQ(SendMessageW(sizes, CB_GETCOUNT, 0, 0), 16);
  EXPECT_EQ(SendMessageW(sizes, CB_GETCURSEL, 0, 0), 5);
  // Wine's control calls a half-bold selection bold, so the button follows what the control says of it.
  CHARFORMAT2W half{};
  half.cbSize = sizeof half;
  SendMessageW(Child(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&half));
  // The control clears a bit of dwMask when the selection does not agree on that attribute, so a
  // missing CFM_BOLD means mixed.
  EXPECT_EQ(SendMessageW(ToolBar(), TB_ISBUTTONINDETERMINATE, 40027, 0) != 0, !(half.dwMask & CFM_BOLD));
  wchar_t caption[32]{};
  GetWindowTextW(MenuWindow(), caption, 32);
  EXPECT_STREQ(caption, L"My editor");

  SendMessageW(Child(), EM_SETSEL, 0, 4);
  // A real click flips a check button before its command is sent. The command is sent by hand
  // here, so the state is set first.
  SendMessageW(ToolBar(), TB_CHECKBUTTON, 40028, TRUE);
  Command(40028);
  EXPECT_TRUE(SendMessageW(ToolBar(), TB_ISBUTTONCHECKED, 40028, 0));
  Command(40007);
  Pump();
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\i"));
}

// The Format menu keeps its two colour popups between separators; the face list names each family once;
// and the Edit menu offers to cut, copy or delete only a selection.
TEST_F(RichTextEditor, TheMenusAndTheFaceListHaveTheirShape) {
  Open();
  ASSERT_TRUE(ToolBar());
  const HMENU format = GetSubMenu(GetMenu(MenuWindow()), 2);
  ASSERT_EQ(GetMenuItemCount(format), 14);
  for (const int separator : {1, 4, 7, 10}) {
    EXPECT_TRUE(GetMenuState(format, separator, MF_BYPOSITION) & MF_SEPARATOR) << separator;
  }
  EXPECT_TRUE(GetSubMenu(format, 2));
  // Both positions hold the same menu handle, so text colour and background share one list, and a
  // change to it shows in both places.
  EXPECT_EQ(GetSubMenu(format, 3), GetSubMenu(format, 2));
  EXPECT_EQ(GetMenuItemID(format, 5), 40018u);

  const HWND faces = GetDlgItem(ToolBar(), 40025);
  const LRESULT count = SendMessageW(faces, CB_GETCOUNT, 0, 0);
  ASSERT_GT(count, 0);
  std::set<std::wstring> names;
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t name[LF_FACESIZE + 1]{};
    SendMessageW(faces, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
    // insert reports false for a name that is already in the set.
    EXPECT_TRUE(names.insert(name).second) << "twice: " << testing::PrintToString(std::wstring{name});
  }

  const HMENU edit = GetSubMenu(GetMenu(MenuWindow()), 1);
  for (const bool selected : {false, true}) {
    // From 0 to 0 is a caret with nothing selected; from 0 to 4 selects "Some".
    SendMessageW(Child(), EM_SETSEL, 0, selected ? 4 : 0);
    // Windows sends this message before it shows a menu. Sending it by hand makes the editor
    // update the items without opening the menu.
    SendMessageW(MenuWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    for (const UINT item : {40009u, 40010u, 40012u}) {
      EXPECT_EQ((GetMenuState(edit, item, MF_BYCOMMAND) & MF_GRAYED) != 0, !selected) << item;
    }
  }
  Command(40007);
  Pump();
}

TEST_F(RichTextEditor, DestroyingTheObjectClosesItsEditorAndTheNextOneWorks) {
  Open();
  ASSERT_TRUE(Popup());
  // The object goes while its editor is still open on it.
  K_AnnDestroy(rich, 0);
  Pump();
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(MenuWindow());

  rich = AddBox(page, ANNOBJECT_RTF, {50, 40, 250, 140});
  // A second object edited the same way shows that the first editor left nothing behind that
  // blocks the next one.
  K_AnnSetText(rich, L"again", 0);
  Open();
  EXPECT_TRUE(Popup());
  EXPECT_TRUE(MenuWindow());
  CloseByActivatingTheHost();
}

TEST_F(RichTextEditor, DestroyingTheAutomationLeavesNoWindowThatCanReachIt) {
  Open();
  ASSERT_TRUE(MenuWindow());
  // Kept because Popup() searches by class, while the check below must ask about this very window.
  const HWND popup = Popup();
  // The request to close stays in the queue while the automation is destroyed and is still pending
  // when Pump runs, so the order of these steps is the point of the test.
  PostMessageW(popup, WM_CLOSE, 0, 0);
  K_AnnSetAutoContainer(automation, nullptr);
  automation = Owned{};
  Pump();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(MenuWindow());
  EXPECT_EQ(TextOf(rich), L"Some text") << "no write-back without the automation";
}

// The control takes no ratio finer than 32767 either way, so a zoom that is no whole number is approached.
TEST_F(RichTextEditor, ShowsTheTextAtTheViewsZoom) {
  // Whole zooms are set exactly. Otherwise the larger side of the ratio is 32767 and the other is
  // cut to a whole number: 0.5 gives 16383.5, so 16383; 1.5 gives 32767 / 1.5 = 21844.67, so
  // 21844; 2.5 gives 13106.8, so 13106.
  const struct {
    double zoom;
    int numerator, denominator;
  } cases[]{{1.0, 1, 1},         {3.0, 3, 1},         {0.5, 16383, 32767},
            {0.25, 8191, 32767}, {1.5, 32767, 21844}, {2.5, 32767, 13106}};
  for (const auto& each : cases) {
    K_AnnSetScalarX(page, each.zoom, 0);
    K_AnnSetScalarY(page, each.zoom, 0);
    ASSERT_EQ(K_AnnTextEdit(rich), ANN_SUCCESS) << each.zoom;
    int numerator = 0, denominator = 0;
    SendMessageW(Child(), EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                 reinterpret_cast<LPARAM>(&denominator));
    EXPECT_EQ(std::pair(numerator, denominator), std::pair(each.numerator, each.denominator)) << each.zoom;
    CloseByActivatingTheHost();
    // An editor left open would answer the next case with the zoom of this one.
    ASSERT_FALSE(Popup()) << each.zoom;
  }
}

TEST_F(RichTextEditor, NeedsThePermissionToEditText) {
  // Disabling the object's text menu item also takes away the right to edit by double-click.
  K_AnnSetAutoMenuItemEnable(rich, ANN_OWN_MENU, ANN_TEXT_MENU_TEXT, ANN_MENU_STATE_DISABLED, 0, nullptr);
  Open();
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(MenuWindow());
}

TEST_F(RichTextEditor, ReplaceAllReplacesEachMatchOnceAndSaysSoOnce) {
  K_AnnSetText(rich, L"cat cat", 0);
  Open();
  SendMessageW(Child(), EM_SETSEL, 0, 3);
  Command(40015);
  const HWND dialog = FindDialog();
  ASSERT_TRUE(dialog);
  const DialogDriver replace{dialog};
  EXPECT_EQ(replace.Text(edt1), L"cat") << "the selected word is the text to find";
  // The replacement contains the text to find, so a search that went over its own output would
  // match again and not stop at "cats cats".
  replace.Type(edt2, L"cats");
  {
    // Must stand before the click, because the message box holds the click up until something
    // answers it.
    const MessageBoxes boxes;
    replace.Click(psh2);
    Pump();
    EXPECT_THAT(boxes.Texts, ::testing::ElementsAre(L"Finished Searching For Text"));
  }
  EXPECT_EQ(EditorText(), L"cats cats");
  EXPECT_TRUE(Popup()) << "the dialog and its message keep the editor open";
  SendMessageW(Child(), EM_UNDO, 0, 0);
  EXPECT_EQ(EditorText(), L"cats cats") << "the replacements cannot be undone";

  Command(40007);
  Pump();
  EXPECT_FALSE(IsWindow(dialog)) << "the dialog goes with the menu window";
  EXPECT_EQ(TextOf(rich), L"cats cats");
}

TEST_F(RichTextEditor, FindRunsFromTheCaretWrapsOnceAndThenStartsAgain) {
  K_AnnSetText(rich, L"ab ab ab", 0);
  Open();
  // The matches begin at 0, 3 and 6, and the caret stands at the second. Three clicks give 3, 6
  // and, after wrapping, 0; the fourth finds the cycle complete, shows the message and leaves the
  // selection at 0.
  SendMessageW(Child(), EM_SETSEL, 3, 3);
  Command(40014);
  const DialogDriver find{FindDialog()};
  ASSERT_TRUE(find.get());
  find.Type(edt1, L"AB");
  const MessageBoxes boxes;
  std::vector<LONG> found;
  for (int i = 0; i < 4; ++i) {
    find.Click(IDOK);
    Pump();
    found.push_back(Selection().cpMin);
  }
  EXPECT_THAT(found, ::testing::ElementsAre(3, 6, 0, 0)) << "from the caret, then before it, then the end";
  EXPECT_EQ(boxes.Texts.size(), 1u);
  find.Click(IDOK);
  Pump();
  EXPECT_EQ(Selection().cpMin, 3) << "a new cycle from the selection";

  find.Click(chx2);  // Match case.
  find.Click(IDOK);
  Pump();
  EXPECT_EQ(boxes.Texts.size(), 2u) << "no match of that case";
}

TEST_F(RichTextEditor, ReplaceReplacesTheSelectedMatchAndGoesToTheNext) {
  K_AnnSetText(rich, L"one Two two", 0);
  Open();
  SendMessageW(Child(), EM_SETSEL, 0, 0);
  Command(40015);
  const DialogDriver replace{FindDialog()};
  ASSERT_TRUE(replace.get());
  replace.Type(edt1, L"two");
  replace.Type(edt2, L"2");
  // The matches begin at 4 and 8. The first click selects "Two" despite its capital; the second
  // turns it into "2", which is two characters shorter, so the next match is now at 6.
  replace.Click(psh1);  // Nothing selected matches: it only finds.
  EXPECT_EQ(EditorText(), L"one Two two");
  replace.Click(psh1);
  EXPECT_EQ(EditorText(), L"one 2 two");
  EXPECT_EQ(Selection().cpMin, 6);

  Command(40014);
  Pump();
  EXPECT_FALSE(IsWindow(replace.get())) << "opening Find closes Replace";
  EXPECT_TRUE(FindDialog());
}

TEST_F(RichTextEditor, EnterInTheFindDialogActsInTheDialog) {
  K_AnnSetText(rich, L"xyz xyz", 0);
  Open();
  SendMessageW(Child(), EM_SETSEL, 0, 3);
  Command(40014);
  const HWND dialog = FindDialog();
  ASSERT_TRUE(dialog);
  SetFocus(GetDlgItem(dialog, edt1));
  // Posted, so that the key passes through the message loop, where dialog keys are picked out. A
  // sent message would go straight to the edit field.
  PostMessageW(GetDlgItem(dialog, edt1), WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(GetDlgItem(dialog, edt1), WM_KEYUP, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(Selection().cpMin, 4) << "Enter pressed Find Next";
  // Had Enter reached the text control instead, it would have replaced the selected word.
  EXPECT_EQ(EditorText(), L"xyz xyz");
}

TEST_F(RichTextEditor, SavesAndOpensRichTextAndOpensPlainText) {
  K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, L"{\\rtf1 {\\b bold} plain}", 0);
  Open();
  // The name has no folder, so the test relies on the dialog and the file streams below working in
  // the same directory.
  WithModalDialog([] { Command(40006); }, [](HWND dialog) { TypeFileName(dialog, L"saved.rtf"); });
  EXPECT_TRUE(Popup()) << "the dialog keeps the editor open";
  EXPECT_TRUE(IsWindowEnabled(Popup()));
  // Empties the editor, so that the text seen after opening can only have come from the file.
  Command(40013);
  Command(40012);
  EXPECT_EQ(EditorText(), L"");

  WithModalDialog([] { Command(40005); }, [](HWND dialog) { TypeFileName(dialog, L"saved.rtf"); });
  EXPECT_EQ(EditorText(), L"bold plain");
  SendMessageW(Child(), EM_SETSEL, 0, 4);
  const CHARFORMAT2W bold = [] {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BOLD;
    SendMessageW(Child(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
  }();
  // The mask bit says that the four characters agree on bold, the effect bit that they have it.
  // Both are needed.
  EXPECT_TRUE((bold.dwMask & CFM_BOLD) && (bold.dwEffects & CFE_BOLD));

  // A brace at the start must not be enough for the file to be read as RTF.
  std::ofstream{"plain.txt", std::ios::binary} << "{not rich} text";
  WithModalDialog([] { Command(40005); }, [](HWND dialog) { TypeFileName(dialog, L"plain.txt"); });
  EXPECT_EQ(EditorText(), L"{not rich} text");
  WithModalDialog([] { Command(40005); }, [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(EditorText(), L"{not rich} text") << "cancelled";
  Command(40007);
  Pump();
  EXPECT_EQ(TextOf(rich), L"{not rich} text");
}

// As another program leaves it: RTF with its plain text beside it.
void PutOnClipboard(const std::string& rtf, const std::wstring& text) {
  // The clipboard requires movable memory and owns a block once it has accepted it, so nothing
  // here frees the blocks.
  const auto block = [](const void* bytes, size_t size) {
    const HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(global), bytes, size);
    GlobalUnlock(global);
    return global;
  };
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Both formats are stored with their terminating null, hence the extra character in each size.
  SetClipboardData(RegisterClipboardFormatW(L"Rich Text Format"), block(rtf.c_str(), rtf.size() + 1));
  SetClipboardData(CF_UNICODETEXT, block(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
  // Another window cannot open the clipboard until it is closed here, so this has to come before
  // the editor pastes.
  CloseClipboard();
}

// Rich Edit reads the clipboard's RTF itself, and would not survive RTF nested too deep: that is pasted as
// its plain text, and a file of it is not opened.
TEST_F(RichTextEditor, RtfNestedTooDeepReachesItsControlNeitherByPasteNorFromAFile) {
  Open();
  // The RTF and the plain text beside it say different things, so the pasted word shows which of
  // them was used: "rich" at the deepest nesting that is still accepted, "plain" beyond it.
  const std::pair<std::string, std::wstring> cases[] = {{NestedRtf(kDeepestRtf, "rich"), L"rich"},
                                                        {NestedRtf(100'000, "rich"), L"plain"}};
  for (const auto& [rtf, pasted] : cases) {
    PutOnClipboard(rtf, L"plain");
    Command(40013);
    Command(40011);
    EXPECT_EQ(EditorText(), pasted) << "by the menu";
    // Selects the first paste, so that the second one replaces it and is not added to it.
    Command(40013);
    BYTE keys[256]{};
    // The high bit marks a key as down. The control reads Ctrl from the thread's keyboard state,
    // since the message names only the V key; the state is cleared afterwards so that later keys
    // are not taken as Ctrl combinations.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(Child(), WM_KEYDOWN, 'V', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(EditorText(), pasted) << "by the keys";
  }

  std::ofstream{"deep.rtf", std::ios::binary} << NestedRtf(100'000);
  WithModalDialog([] { Command(40005); }, [](HWND dialog) { TypeFileName(dialog, L"deep.rtf"); });
  // This is what the last case above pasted, so the refused file left the text alone. Reordering
  // the cases would change the expected word.
  EXPECT_EQ(EditorText(), L"plain");
  EXPECT_TRUE(Popup());
}

// Wine has no printer, so its print dialog only says so; the editor must come back as it was.
TEST_F(RichTextEditor, ThePrintDialogKeepsTheEditorOpen) {
  Open();
  WithModalDialog([] { Command(40001); }, [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDOK, 0); });
  ASSERT_TRUE(Popup());
  // A modal dialog disables its owner while it is up, so both windows must be enabled again, and
  // the menu window must still be topmost.
  EXPECT_TRUE(IsWindowEnabled(Popup()));
  EXPECT_TRUE(IsWindowEnabled(MenuWindow()));
  EXPECT_TRUE(GetWindowLongW(MenuWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(EditorText(), L"Some text");
}

TEST_F(RichTextEditor, CancellingTheFontDialogChangesNothing) {
  K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, L"{\\rtf1\\fs20 plain}", 0);
  Open();
  Command(40013);
  ASSERT_TRUE(ToolBar());
  const HWND sizes = GetDlgItem(ToolBar(), 40026);
  const LRESULT size = SendMessageW(sizes, CB_GETCURSEL, 0, 0);
  const LRESULT bold = SendMessageW(ToolBar(), TB_ISBUTTONCHECKED, 40027, 0);
  // The mask is compared too, so an attribute that became mixed or uniform counts as a change even
  // if its value reads the same.
  const auto format = [] {
    CHARFORMAT2W each{};
    each.cbSize = sizeof each;
    SendMessageW(Child(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&each));
    return std::tuple(each.dwMask, each.dwEffects, each.yHeight, each.crTextColor,
                      std::wstring{each.szFaceName});
  };
  const auto before = format();
  WithModalDialog([] { Command(40053); },
                  [](HWND dialog) {
                    // Checked inside the callback, the only moment at which the dialog is up.
                    EXPECT_FALSE(IsWindowEnabled(MenuWindow())) << "modal for the editor";
                    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                  });
  ASSERT_TRUE(Popup());
  EXPECT_TRUE(IsWindowEnabled(MenuWindow()));
  EXPECT_EQ(SendMessageW(sizes, CB_GETCURSEL, 0, 0), size);
  EXPECT_EQ(SendMessageW(ToolBar(), TB_ISBUTTONCHECKED, 40027, 0), bold);
  EXPECT_EQ(GetFocus(), Child());
  EXPECT_EQ(format(), before);
  Command(40007);
  Pump();
  EXPECT_THAT(RtfOf(rich), HasSubstr("\\fs20"));
}

// The dialog shows sizes in whole points, its own first face for one it doesn't list, and a style that is
// mixed as plain; OK on what it showed changes none of them.
TEST_F(RichTextEditor, TheFontDialogGivesBackWhatItShowedUnchanged) {
  // \fs21 is 10.5 points, which a dialog of whole points cannot show, the face is missing from its
  // list, and italic and underline cover only parts of the text. Writing back the displayed values
  // would lose each of these.
  K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF,
                  L"{\\rtf1{\\fonttbl{\\f0 A face that is not installed;}}\\f0\\fs21 ab\\i cd\\i0\\ul ef}",
                  0);
  Open();
  Command(40013);
  WithModalDialog([] { Command(40053); }, [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDOK, 0); });
  Command(40007);
  Pump();
  const std::string rtf = RtfOf(rich);
  EXPECT_THAT(rtf, HasSubstr("\\fs21"));
  EXPECT_THAT(rtf, HasSubstr("\\i"));
  EXPECT_THAT(rtf, HasSubstr("\\ul"));
  EXPECT_THAT(rtf, HasSubstr("A face that is not installed"));
}

// The tool bar matches a face by its beginning; the face that the Font dialog names is matched whole.
TEST_F(RichTextEditor, TheFontDialogShowsItsFaceInTheFaceList) {
  Open();
  ASSERT_TRUE(ToolBar());
  const HWND faces = GetDlgItem(ToolBar(), 40025);
  const auto textOf = [&](LRESULT index) {
    wchar_t name[LF_FACESIZE + 1]{};
    SendMessageW(faces, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(name));
    return std::wstring{name};
  };
  // A face whose name begins another face's that the beginning-match would find first.
  std::wstring face;
  const LRESULT count = SendMessageW(faces, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count && face.empty(); ++i) {
    const std::wstring name = textOf(i);
    // The search begins after entry 0 and wraps, and it gives the first entry that starts with the
    // name. A result other than the name's own index means that a match by beginning would pick
    // the wrong face.
    const LRESULT first = SendMessageW(faces, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (first != CB_ERR && first != i && name.size() < LF_FACESIZE - 1) face = name;
  }
  // Closes this editor before the possible skip, and because the new RTF has to be in the object
  // before the editor opens again.
  Command(40007);
  Pump();
  if (face.empty()) GTEST_SKIP() << "no face here begins another's name";

  K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, (L"{\\rtf1{\\fonttbl{\\f0 " + face + L";}}\\f0 text}").c_str(),
                  0);
  Open();
  Command(40013);
  WithModalDialog([] { Command(40053); }, [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDOK, 0); });
  // Looked up again, because the earlier handle belonged to the tool bar of the closed editor.
  const HWND list = GetDlgItem(ToolBar(), 40025);
  wchar_t shown[LF_FACESIZE + 1]{};
  SendMessageW(list, CB_GETLBTEXT, SendMessageW(list, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(shown));
  EXPECT_EQ(std::wstring{shown}, face);
  Command(40007);
  Pump();
}

TEST_F(RichTextEditor, TheFontDialogKeepsWhatTheUserLeftUnchosen) {
  // The halves differ in everything the dialog offers here: "ab" is Arial at 10 points and struck
  // out, "cd" is Courier New at 20 points and not.
  K_AnnSetTextRTF(
      rich, ANN_RTF_FORMAT_RTF,
      L"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs20\\strike ab\\f1\\fs40\\strike0 cd}", 0);
  Open();
  Command(40013);
  WithModalDialog([] { Command(40053); },
                  [](HWND dialog) {
                    // OK has to be available even though face and size have no single value to
                    // show.
                    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                  });
  EXPECT_TRUE(Popup());
  Command(40007);
  Pump();
  const std::string rtf = RtfOf(rich);
  EXPECT_THAT(rtf, HasSubstr("\\strike")) << "strike-out that was mixed stays";
  EXPECT_THAT(rtf, HasSubstr("\\fs20"));
  EXPECT_THAT(rtf, HasSubstr("\\fs40")) << "mixed sizes stay";
  EXPECT_THAT(rtf, HasSubstr("Courier New")) << "mixed faces stay";
}

// The control writes what it was given back byte for byte, so any difference is formatting that the editor
// added: a fresh control's default is bold under Wine, and streamed text takes it where the RTF says nothing.
TEST_F(RichTextEditor, ClosingWithoutAnEditGivesBackTheSameRichText) {
  const struct {
    const char* name;
    const wchar_t* rtf;  // Null for plain text.
  } cases[]{{"plain", nullptr},
            {"bold, italic and coloured",
             L"{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}\\b bold\\b0  \\i\\cf1 red\\i0  plain\\par}"}};
  for (const auto& each : cases) {
    if (each.rtf) {
      ASSERT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, each.rtf, 0), ANN_SUCCESS) << each.name;
    }
    // Read through the same function before and after, so the two strings can be compared whole.
    const std::string before = RtfOf(rich);
    ASSERT_EQ(K_AnnTextEdit(rich), ANN_SUCCESS) << each.name;
    CloseByActivatingTheHost();
    ASSERT_FALSE(Popup()) << each.name;
    EXPECT_EQ(RtfOf(rich), before) << each.name;
  }

  // The rich-text tool opens the editor on the new object's default text; the object keeps its RTF until
  // the editor closes.
  UseTool(ANN_TOOL_RTF);
  // The new box begins at y = 180, clear of the first one, which ends at 140, so the drag draws an
  // object and does not touch the existing one.
  Drag({60, 180}, {220, 260});
  ASSERT_TRUE(Popup());
  const AnnHandle made = Newest();
  const std::string before = RtfOf(made);
  ASSERT_FALSE(before.empty());
  CloseByActivatingTheHost();
  EXPECT_EQ(RtfOf(made), before);
}

}  // namespace
}  // namespace zkann::test
