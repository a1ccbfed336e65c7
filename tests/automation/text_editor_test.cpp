// Editing a text in place: the edit control over the object, its keys, and what ends it.
#include <array>

#include "support/automation.h"
#include "support/leak_check.h"
#include "support/modal.h"

namespace zkann::test {
namespace {

class TextEditor : public AutomationTest {
 protected:
  AnnHandle AddNote() {
    const AnnHandle note = AddBox(page, ANNOBJECT_NOTE, {100, 100, 250, 180});
    K_AnnSetText(note, L"old", 0);
    return note;
  }

  // Looked up afresh at each call; null means that no editor is open, which the tests use as their
  // check.
  HWND Editor() const { return FindWindowExW(host.get(), nullptr, L"EDIT", nullptr); }

  // Sends the characters straight to the control, with no key press before them, so Enter and
  // Escape need Press instead.
  void Type(const wchar_t* text) const {
    for (const wchar_t* c = text; *c; ++c) SendMessageW(Editor(), WM_CHAR, *c, 1);
  }

  void Press(UINT key, bool ctrl = false) const {
    std::array<BYTE, 256> state{};
    // The high bit, 0x80, marks a key as held down, which is what GetKeyState reports to the code
    // that handles WM_KEYDOWN.
    if (ctrl) state[VK_CONTROL] = 0x80;
    SetKeyboardState(state.data());
    // Sent directly and never translated, so no WM_CHAR follows the key by itself.
    SendMessageW(Editor(), WM_KEYDOWN, key, 1);
    // Ctrl is let go again, or the keys that follow would still count as pressed with it.
    state = {};
    SetKeyboardState(state.data());
  }
};

TEST_F(TextEditor, EnterStoresTheTextWithOneStepAndTwoNotifications) {
  const AnnHandle note = AddNote();
  ASSERT_EQ(K_AnnTextEdit(note), ANN_SUCCESS);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(IsSelected(note));
  // Lets whatever opening the editor posted arrive first, so that Forget can drop it.
  PumpMessages();
  host.Forget();
  Type(L"x");
  Press(VK_RETURN);
  EXPECT_EQ(Editor(), nullptr);
  // The result is x and not oldx: the editor opens with the old text selected, and the first
  // character replaces it.
  EXPECT_EQ(TextOf(note), L"x");
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{ANN_NOTIFY_OBJECT_CHANGED, ANN_NOTIFY_CHANGED}));
  EXPECT_EQ(host.Notifications.front().Object, note);
  EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(TextEditor, EscapeKeepsTheOldText) {
  const AnnHandle note = AddNote();
  ASSERT_EQ(K_AnnTextEdit(note), ANN_SUCCESS);
  PumpMessages();
  host.Forget();
  Type(L"x");
  Press(VK_ESCAPE);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(TextOf(note), L"old");
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(TextEditor, ObjectsWithoutTextOrAutomationAreRefused) {
  EXPECT_EQ(K_AnnTextEdit(AddRect()), ANN_ERR_INVALID_PARAMETER);
  const AnnHandle note = AddNote();
  K_AnnSetAutoMenuItemEnable(note, ANN_OWN_MENU, ANN_TEXT_MENU_TEXT, ANN_MENU_STATE_DISABLED, 0, nullptr);
  EXPECT_EQ(K_AnnTextEdit(note), ANN_ERR_INVALID_PARAMETER);
  EXPECT_TRUE(IsSelected(note));
  EXPECT_EQ(Editor(), nullptr);
  ASSERT_EQ(K_AnnSetActiveState(automation, ANN_INACTIVE), ANN_SUCCESS);
  // The item of this note is still disabled, yet the error is another one, so the missing
  // automation is noticed first.
  EXPECT_EQ(K_AnnTextEdit(note), ANN_ERR_NO_AUTOMATION);
}

TEST_F(TextEditor, TheOptionSwapsEnterAndCtrlEnter) {
  struct Case {
    uint32_t Options;
    bool CtrlBreaks;
  };
  // Without the option Ctrl+Enter breaks the line and Enter stores; with it the two change places.
  // Each round presses the key that breaks, then the other one.
  for (const auto [options, ctrlBreaks] : {Case{0, true}, Case{ANN_AUTOOPTION_ENTER_NEWLINE, false}}) {
    const AnnHandle note = AddNote();
    ASSERT_EQ(K_AnnSetAutoOptions(automation, options), ANN_SUCCESS);
    ASSERT_EQ(K_AnnTextEdit(note), ANN_SUCCESS);
    Type(L"a");
    Press(VK_RETURN, ctrlBreaks);
    // The character that the key brings is not a second line break.
    Type(L"\r");
    Type(L"b");
    ASSERT_NE(Editor(), nullptr);
    Press(VK_RETURN, !ctrlBreaks);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(TextOf(note), L"a\r\nb") << options;
  }
}

TEST_F(TextEditor, AnEmptyTextLeavesNone) {
  const AnnHandle note = AddNote();
  ASSERT_EQ(K_AnnTextEdit(note), ANN_SUCCESS);
  // Backspace removes the whole selected text, so one key is enough to empty it.
  SendMessageW(Editor(), WM_CHAR, VK_BACK, 1);
  Press(VK_RETURN);
  // Starts at 99, so the zero below must come from the call.
  uint32_t length = 99;
  EXPECT_EQ(K_AnnGetText(note, nullptr, &length), ANN_SUCCESS);
  EXPECT_EQ(length, 0u);
}

TEST_F(TextEditor, DestroyingTheObjectOrUndoingClosesTheEditorUnstored) {
  const AnnHandle note = AddNote();
  ASSERT_EQ(K_AnnTextEdit(note), ANN_SUCCESS);
  K_AnnDestroy(note, 0);
  EXPECT_EQ(Editor(), nullptr);
  PumpMessages();

  const AnnHandle second = AddNote();
  K_AnnAddUndoNode(automation);
  ASSERT_EQ(K_AnnTextEdit(second), ANN_SUCCESS);
  Type(L"x");
  ASSERT_EQ(K_AnnUndo(automation), ANN_SUCCESS);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(UndoSteps(), 0u);
  ASSERT_EQ(ChildrenOf(page).size(), 1u);
  // The note is read through the page and not through second, so the check does not depend on the
  // handle outliving the undo.
  EXPECT_EQ(TextOf(ChildrenOf(page).front()), L"old");
}

TEST_F(TextEditor, AClickOutsideStoresAndOneInsideDoesNot) {
  const AnnHandle note = AddNote();
  ASSERT_EQ(K_AnnTextEdit(note), ANN_SUCCESS);
  Type(L"x");
  SendMessageW(Editor(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // Released far outside the editor after a press inside it: where the button goes down decides,
  // not where it comes up.
  SendMessageW(Editor(), WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
  ASSERT_NE(Editor(), nullptr);
  SendMessageW(Editor(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 5));
  SendMessageW(Editor(), WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(TextOf(note), L"x");
}

TEST_F(TextEditor, ANewNoteOpensItsEditor) {
  UseTool(ANN_TOOL_NOTE);
  Drag({20, 20}, {120, 90});
  // The note already has its default text when the editor opens, and the typing below replaces it.
  EXPECT_EQ(TextOf(Newest()), L"AaBbYyZz");
  ASSERT_NE(Editor(), nullptr);
  Type(L"new");
  Press(VK_RETURN);
  EXPECT_EQ(TextOf(Newest()), L"new");
}

// The editor takes the focus and the mouse a moment after it opens; a dialog that the host opened meanwhile
// keeps them until it closes.
TEST_F(TextEditor, WaitsForADialogThatOpenedFirstBeforeTakingTheMouse) {
  constexpr DWORD kWellPastTheDelay = 60;
  // Sleeping alone is not enough: a timer's message is handled only once the queue is pumped.
  const auto letTimeGoBy = [] {
    Sleep(kWellPastTheDelay);
    PumpMessages();
  };
  // Windows keeps a context that the message box drew with, and its region, the first time.
  LetWindowsKeepGdiObjects();
  ASSERT_EQ(K_AnnTextEdit(AddNote()), ANN_SUCCESS);
  const HWND editor = Editor();
  // Captured and focused are recorded while the message box is open and checked after it has
  // closed.
  HWND captured = nullptr;
  HWND focused = nullptr;
  WithModalDialog([&] { MessageBoxW(host.get(), L"", L"", MB_OK); },
                  [&](HWND) {
                    letTimeGoBy();
                    captured = GetCapture();
                    focused = GetFocus();
                  });
  EXPECT_NE(captured, editor);
  EXPECT_NE(focused, editor);
  // With the dialog gone, the editor gets its delay once more and now has to take both.
  letTimeGoBy();
  // The same window must still be there, so waiting did not close the editor and open another.
  ASSERT_EQ(Editor(), editor);
  EXPECT_EQ(GetCapture(), editor);
  EXPECT_EQ(GetFocus(), editor);
}

}  // namespace
}  // namespace zkann::test
