// Find and replace in the editor. A search runs forward from the caret to the end, wraps once and ends where
// it began. The dialogs are modeless inside the host's message loop, so a message hook gives them their keys.
#include <algorithm>
#include <cwchar>
#include <string>

#include "automation/editors/rich_text_editor.h"
#include "model/library.h"
#include "model/lifetime.h"
#include "model/texts.h"
#include "richtext/rich_edit.h"
#include "ui/dialog.h"

namespace zkann {
namespace {

// Runs the common Find and Replace dialogs over the editor's text control. AnnRtfCmdFind opens or
// focuses a dialog on a record and text buffers kept in RtfEditorState, which must outlive the
// dialog. The menu window hands the dialog's requests to AnnRtfOnFindReplace, where the record's
// flags choose a find, one replacement or a pass through the whole text. NewSearch and SearchStart
// carry a search cycle from one request to the next, and Busy keeps the editor open while a
// request is handled. A dialog's destruction clears its handle in the state and may release the
// key hook.
constexpr int kAboveMatch = 20;
constexpr int kBelowMatch = 40;

// One hook serves whichever dialog opened last, and goes with the last dialog.
struct KeyHook {
  HHOOK Hook = nullptr;
  // May name a window that is already gone, so its readers test it with IsWindow.
  HWND Served = nullptr;
};

void RemoveKeyHook() {
  KeyHook& hook = LibraryOwned<KeyHook>();
  if (hook.Hook) UnhookWindowsHookEx(hook.Hook);
  hook = {};
}

LRESULT CALLBACK KeyHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const KeyHook& hook = LibraryOwned<KeyHook>();
  auto& message = *reinterpret_cast<MSG*>(lParam);
  // Acts only on removal, since a message that is peeked at and left in the queue passes here
  // again and its key would count twice. A key that the dialog has used becomes WM_NULL, so that
  // the host's loop does not dispatch it as well.
  if (code >= 0 && wParam == PM_REMOVE && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
      hook.Served && IsWindow(hook.Served) && IsDialogMessageW(hook.Served, &message))
    message = {.hwnd = message.hwnd, .message = WM_NULL};
  return CallNextHookEx(hook.Hook, code, wParam, lParam);
}

void ServeWithKeyHook(HWND dialog) {
  KeyHook& hook = LibraryOwned<KeyHook>();
  hook.Served = dialog;
  // A second dialog takes over the hook that is already there; just Served changes.
  if (!hook.Hook) hook.Hook = SetWindowsHookExW(WH_GETMESSAGE, KeyHookProc, nullptr, GetCurrentThreadId());
}

// Unless the other dialog is still open and has the hook.
void ReleaseKeyHook(HWND dialog) {
  const KeyHook& hook = LibraryOwned<KeyHook>();
  // If Replace opened after Find, Served is Replace, and the end of Find leaves the hook in place
  // while Replace is still a window.
  if (!hook.Served || hook.Served == dialog || !IsWindow(hook.Served)) RemoveKeyHook();
}

// The dialogs belong to the menu window, whose data leads to the automation.
RtfEditContext ContextOfDialog(HWND dialog) { return AnnRtfGetEditContext(GetWindow(dialog, GW_OWNER)); }

HWND PopupOf(const RtfEditContext& context) { return context.Child ? GetParent(context.Child) : nullptr; }

void PlaceBelowObject(HWND dialog, const RtfEditContext& context) {
  const RtfEditorWindows* windows = context.Object->Attachments.Find<RtfEditorWindows>();
  if (!windows) return;
  // Screen.bottom is used as a height here: with top 100 and bottom 40 the dialog is wanted at y =
  // 140.
  const POINT wanted{windows->Screen.left, windows->Screen.top + windows->Screen.bottom};
  const POINT at = AnnClampPopupPosition(dialog, wanted);
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void OnDialogDeactivated(HWND dialog, HWND activated) {
  const RtfEditContext context = ContextOfDialog(dialog);
  if (!context.Object || context.State->Busy || AnnRtfBelongsToEditor(context, activated)) return;
  // Posted, so that the windows close after the change of activation is over and not in the middle
  // of it.
  if (IsLive(PopupOf(context))) PostMessageW(PopupOf(context), WM_CLOSE, 0, 0);
  if (IsLive(context.State->MenuWindow)) PostMessageW(context.State->MenuWindow, WM_CLOSE, 0, 0);
}

void OnDialogGone(HWND dialog) {
  // Comes before the test of the state, so that the hook is released even when the automation is
  // gone.
  ReleaseKeyHook(dialog);
  const RtfEditContext context = ContextOfDialog(dialog);
  if (!context.State) return;
  // Compared first, because AnnRtfCmdFind may already have cleared the handle or stored that of a
  // newer dialog.
  if (context.State->FindDialog == dialog) context.State->FindDialog = nullptr;
  if (context.State->ReplaceDialog == dialog) context.State->ReplaceDialog = nullptr;
}

UINT_PTR OnDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      if (const RtfEditContext context = ContextOfDialog(dialog); context.Object)
        PlaceBelowObject(dialog, context);
      ShowWindow(dialog, SW_SHOW);
      ServeWithKeyHook(dialog);
      return TRUE;
    }
    // The window still exists at this point, so its owner, and through it the state, can still be
    // found.
    case WM_DESTROY: OnDialogGone(dialog); break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) OnDialogDeactivated(dialog, reinterpret_cast<HWND>(lParam));
      break;
    default: break;
  }
  return 0;
}

UINT_PTR CALLBACK DialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return EnterLibrary(UINT_PTR{0}, [&] { return OnDialogMessage(dialog, message, wParam, lParam); });
}

// A selection of one line offers itself as the text to find.
void TakeSelectionAsFindText(HWND child, RtfEditorState& state) {
  const std::wstring selected = AnnRichEditGetSelText(child);
  if (selected.empty() || selected.find_first_of(L"\r\n") != std::wstring::npos) return;
  // Together with the limit of kFindTextSize - 1 characters below, this keeps a terminating null
  // behind the text, however long the selection is.
  state.FindText.fill(L'\0');
  std::copy_n(selected.begin(), std::min(selected.size(), kFindTextSize - 1), state.FindText.begin());
}

// The dialog keeps pointers to the record and its buffers while it is open, so they lie in the
// state and not on the stack. Both dialogs share FindText, which carries the text from one to the
// other. Find hides the direction buttons, as the search runs forward.
FINDREPLACEW& FillRecord(HWND menuWindow, RtfEditorState& state, bool replace) {
  FINDREPLACEW& record = replace ? state.ReplaceRecord : state.FindRecord;
  record = {.lStructSize = sizeof record,
            .hwndOwner = menuWindow,
            .Flags = state.FindFlags | FR_ENABLEHOOK | (replace ? 0 : FR_HIDEUPDOWN),
            .lpstrFindWhat = state.FindText.data(),
            .lpstrReplaceWith = replace ? state.ReplaceText.data() : nullptr,
            .wFindWhatLen = static_cast<WORD>(kFindTextSize),
            .wReplaceWithLen = static_cast<WORD>(replace ? kFindTextSize : 0),
            .lpfnHook = DialogHook};
  return record;
}

CHARRANGE Selection(HWND child) {
  CHARRANGE range{};
  SendMessageW(child, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

LONG TextLength(HWND child) { return static_cast<LONG>(SendMessageW(child, WM_GETTEXTLENGTH, 0, 0)); }

struct Search {
  std::wstring Text;
  DWORD Flags = 0;  // FR_MATCHCASE and FR_WHOLEWORD.
};

// SearchStart says where the cycle ends, and its sign tells whether it has wrapped. With 100
// characters and the caret at 40, it is 40 and the search covers 40 to 100. When that finds
// nothing it becomes 40 - 100 = -60, and 0 to 40 is searched. Counted from the end, the limit
// stays right when replacements before it change the length: 5 more characters give 105 - 60 = 45.
bool FindNext(HWND child, RtfEditorState& state, const Search& search) {
  const CHARRANGE selection = Selection(child);
  if (state.NewSearch) {
    state.SearchStart = selection.cpMin;
    state.NewSearch = false;
  }
  // Past a selected match, so that it is not found again.
  const LONG from = selection.cpMin + (selection.cpMin != selection.cpMax ? 1 : 0);
  const LONG length = TextLength(child);
  const LONG to = state.SearchStart < 0 ? length + state.SearchStart : length;
  // After the wrap the selection may already lie past the limit, and then the cycle is over.
  if (from <= to && AnnRichEditFind(child, {from, to}, search.Text, search.Flags) != -1) return true;
  // A negative start has wrapped already, and a start of 0 has covered the whole text.
  if (state.SearchStart < 1) return false;
  const LONG start = state.SearchStart;
  state.SearchStart = start - length;
  return AnnRichEditFind(child, {0, start}, search.Text, search.Flags) != -1;
}

// Tells ReplaceOne whether the selection is a match that may be replaced; case counts only if the
// search asks for it.
bool SelectionEquals(HWND child, const Search& search) {
  const std::wstring selected = AnnRichEditGetSelText(child);
  if (selected.size() != search.Text.size()) return false;
  return (search.Flags & FR_MATCHCASE) ? wcscmp(selected.c_str(), search.Text.c_str()) == 0
                                       : _wcsicmp(selected.c_str(), search.Text.c_str()) == 0;
}

void ReplaceSelection(HWND child, const std::wstring& with) {
  // FALSE means that the replacement cannot be undone. The caret ends up behind the new text with
  // nothing selected, so FindNext goes on right there.
  SendMessageW(child, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(with.c_str()));
}

// Begins a new cycle. The owner is the dialog, so that the activation comes back to it.
void ShowSearchFinished(HWND owner, RtfEditorState& state, const AnnObjectRecord& automation) {
  state.NewSearch = true;
  // Copied, so that the text stays valid while the message box runs the host's messages.
  const std::wstring text = AnnAutoText(&automation, ANN_TEXT_RICH_SEARCH_FINISHED);
  const HostCall call;
  MessageBoxW(owner, text.c_str(), L"", MB_ICONEXCLAMATION);
}

// A match that lies under the dialog moves it above or below itself.
void KeepMatchVisible(HWND child, HWND dialog) {
  POINT point{};
  SendMessageW(child, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), Selection(child).cpMin);
  ClientToScreen(child, &point);
  RECT frame{};
  if (!IsLive(dialog) || !GetWindowRect(dialog, &frame) || !PtInRect(&frame, point)) return;
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  if (height < point.y) {
    // The dialog's lower edge ends 20 pixels above the match: at y = 500, a dialog 200 high moves
    // to 280.
    MoveWindow(dialog, frame.left, point.y - kAboveMatch - height, width, height, TRUE);
  } else if (height + point.y < GetSystemMetrics(SM_CYSCREEN)) {
    // The point is the top of the character, so the larger distance also clears the line itself.
    // If neither side has room, the dialog stays.
    MoveWindow(dialog, frame.left, point.y + kBelowMatch, width, height, TRUE);
  }
}

void FindFromDialog(const RtfEditContext& context, const Search& search, HWND dialog) {
  if (FindNext(context.Child, *context.State, search)) return KeepMatchVisible(context.Child, dialog);
  ShowSearchFinished(dialog, *context.State, *context.Automation);
}

void ReplaceOne(const RtfEditContext& context, const Search& search, const std::wstring& with, HWND dialog) {
  // When something else is selected, the first press merely finds a match and the next one
  // replaces it.
  if (SelectionEquals(context.Child, search)) ReplaceSelection(context.Child, with);
  FindFromDialog(context, search, dialog);
}

// Through the whole text once, past each replacement, so that no match is replaced twice or inside a
// replacement, and one that holds the caret is not missed.
void ReplaceAll(const RtfEditContext& context, const Search& search, const std::wstring& with, HWND dialog) {
  const WaitCursor waiting;
  const HWND child = context.Child;
  LONG from = 0;
  bool replaced = false;
  for (;;) {
    const LONG length = TextLength(child);
    // Replacing "a" with "aa" in "aba" finds 0 and goes on from 2, finds 3 in "aaba" and goes on
    // from 5, the end of "aabaa".
    const LONG found = AnnRichEditFind(child, {from, length}, search.Text, search.Flags);
    if (found == -1) break;
    if (!replaced) SendMessageW(child, EM_HIDESELECTION, TRUE, 0);
    replaced = true;
    ReplaceSelection(child, with);
    // Signed, because a shorter replacement makes the text shrink.
    const auto change = static_cast<LONG>(with.size()) - static_cast<LONG>(search.Text.size());
    if (TextLength(child) != length + change) break;  // A control that refuses the change would loop.
    from = found + static_cast<LONG>(with.size());
  }
  ShowSearchFinished(dialog, *context.State, *context.Automation);
  // The message box may have let the host destroy the control.
  if (replaced && IsLive(child)) SendMessageW(child, EM_HIDESELECTION, FALSE, 0);
}

// Restores the flag even when a message box lets the host destroy the automation.
class BusyWhile : Pinned {
 public:
  explicit BusyWhile(const RtfEditContext& context)
      : automation_{*context.Automation}, was_{std::exchange(context.State->Busy, true)} {}
  ~BusyWhile() {
    // Looked up again, since the state may have gone with the automation. The earlier value comes
    // back, so that an outer Busy survives.
    if (AnnObjectRecord* automation = automation_.get())
      if (auto* state = automation->Attachments.Find<RtfEditorState>()) state->Busy = was_;
  }

 private:
  ObjectRef automation_;
  bool was_;
};

}  // namespace

void AnnRtfCmdFind(HWND menuWindow, bool replace) {
  const RtfEditContext context = AnnRtfGetEditContext(menuWindow);
  if (!context.Object || !IsLive(context.Child)) return;
  RtfEditorState& state = *context.State;
  TakeSelectionAsFindText(context.Child, state);
  HWND& open = replace ? state.ReplaceDialog : state.FindDialog;
  HWND& other = replace ? state.FindDialog : state.ReplaceDialog;
  // The handle is cleared at once, while the other dialog closes later, when its message is
  // handled.
  if (other) PostMessageW(std::exchange(other, nullptr), WM_CLOSE, 0, 0);
  if (!IsLive(open)) {
    FINDREPLACEW& record = FillRecord(menuWindow, state, replace);
    open = replace ? ReplaceTextW(&record) : FindTextW(&record);
  }
  if (IsLive(open)) SetFocus(open);
}

void AnnRtfOnFindReplace(HWND menuWindow, const FINDREPLACEW& record) {
  const RtfEditContext context = AnnRtfGetEditContext(menuWindow);
  if (!context.Object || !IsLive(context.Child)) return;
  RtfEditorState& state = *context.State;
  const BusyWhile busy{context};
  // Drops the request bits; the two options that remain go into the next dialog through
  // FillRecord.
  state.FindFlags = record.Flags & (FR_MATCHCASE | FR_WHOLEWORD);
  const Search search{record.lpstrFindWhat ? record.lpstrFindWhat : L"", state.FindFlags};
  const std::wstring with = record.lpstrReplaceWith ? record.lpstrReplaceWith : L"";
  // The record's address tells which dialog sent the request.
  const HWND dialog = &record == &state.ReplaceRecord ? state.ReplaceDialog : state.FindDialog;
  if (search.Text.empty()) return;
  if (record.Flags & FR_FINDNEXT) FindFromDialog(context, search, dialog);
  if (record.Flags & FR_REPLACE) ReplaceOne(context, search, with, dialog);
  if (record.Flags & FR_REPLACEALL) ReplaceAll(context, search, with, dialog);
}

void AnnRtfCloseFindDialogs(RtfEditorState& state) noexcept {
  for (HWND* dialog : {&state.FindDialog, &state.ReplaceDialog}) {
    // Destroyed at once and not by a posted message, as the dialogs point into the state.
    // OnDialogGone may clear the same handle meanwhile.
    if (IsLive(*dialog)) DestroyWindow(*dialog);
    *dialog = nullptr;
  }
}

}  // namespace zkann
