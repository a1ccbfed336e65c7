// The editor's popup lies exactly over the object. While it is open the text lives in its Rich Edit child,
// and goes back into the object when the popup closes. Closing is always posted, never done inside the
// message that decides it.
#include "automation/editors/rich_text_editor.h"

#include <cmath>
#include <numeric>

#include "automation/cursor_table.h"
#include "media/activation.h"
#include "model/events.h"
#include "model/texts.h"
#include "richtext/rich_edit.h"
#include "ui/work_area.h"
#include "zkann/automation_settings.h"
#include "zkann/rich_text.h"

namespace zkann {
namespace {

constexpr wchar_t kPopupClass[] = L"ZKANN14RICHPARENT";
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_SAVESEL | ES_NOHIDESEL |
                              ES_AUTOVSCROLL | ES_MULTILINE;

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct PopupClass {
  WindowClass Class{AnnRtfWindowClass(PopupProc, kPopupClass)};
};

void PostClose(HWND window) {
  if (IsLive(window)) PostMessageW(window, WM_CLOSE, 0, 0);
}

RtfEditorWindows* WindowsOf(AnnObjectRecord& object) { return object.Attachments.Find<RtfEditorWindows>(); }

// Closing is raised at once, although the windows go later, so the activation, focus and selection
// messages that still arrive are ignored. The WM_CLOSE case does not test it and can still save
// the text.
void CloseBoth(const RtfEditContext& context, HWND popup) {
  PostClose(popup);
  PostClose(context.State->MenuWindow);
  context.State->Closing = true;
}

// If the text cannot be read from the control, the object keeps its former text and scroll
// position.
void WriteBack(const RtfEditContext& context) {
  std::optional<std::string> rtf = AnnRichEditStreamOut(context.Child, kStreamRtf);
  if (!rtf) return;
  context.Object->EditRtf().RtfData = std::move(*rtf);
  const POINT scroll = AnnRichEditGetScrollPos(context.Child);
  context.Object->EditRtf().RtfScrollX = scroll.x;
  context.Object->EditRtf().RtfScrollY = scroll.y;
}

// The automation's own text cursor over the text, and its arrow over the scroll bar.
LRESULT SetCursorOver(const RtfEditContext& context) {
  POINT cursor{};
  GetCursorPos(&cursor);
  // The child decides what lies under the cursor. WM_NCHITTEST takes screen coordinates, which is
  // what GetCursorPos delivers, so nothing is converted.
  const LRESULT hit = SendMessageW(context.Child, WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
  const uint32_t index = hit == HTVSCROLL ? ANN_CURSOR_ARROW : ANN_CURSOR_TEXT;
  SetCursor(AnnLookUpCursor(context.Automation, index));
  return 1;
}

LRESULT OnPopupMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // What is kept is the automation's handle, not a pointer. AnnRtfGetEditContext looks it up
    // anew for each message, and so notices when the automation is gone.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  const RtfEditContext context = AnnRtfGetEditContext(window);
  // A missing state counts as closing, which is why the cases below may use State once they have
  // tested this flag.
  const bool closing = !context.State || context.State->Closing;
  switch (message) {
    case WM_CLOSE:
      // The text must be saved here, while the child still exists, because DefWindowProcW then
      // destroys the popup and its child with it. The parent test keeps a popup from saving
      // through a child that belongs to another one.
      if (context.Object && IsLive(context.Child) && GetParent(context.Child) == window) WriteBack(context);
      break;
    case WM_ACTIVATE:
      // lParam names the window that gains the activation. It may be null, and
      // AnnRtfBelongsToEditor then answers false, so the editor closes.
      if (!closing && LOWORD(wParam) == WA_INACTIVE && !context.State->Busy &&
          !AnnRtfBelongsToEditor(context, reinterpret_cast<HWND>(lParam)))
        CloseBoth(context, window);
      return 0;
    case WM_SETFOCUS:
      // The popup takes no typing itself. The SetFocus on the popup at the end of CreateEditor
      // reaches the text through this case, which needs the child to be recorded by then.
      if (!closing && context.Object) SetFocus(context.Child);
      return 0;
    case WM_SETCURSOR: return !closing && context.Object ? SetCursorOver(context) : 0;
    case WM_NOTIFY:
      if (!closing && context.Object && reinterpret_cast<const NMHDR*>(lParam)->code == EN_SELCHANGE)
        AnnRtfSyncToolbar(context.Child, *context.State);
      return 0;
    case ANN_MSG_RICH_CLOSE:
      // This message is sent directly from the OnObjectDestroyed handlers. CloseBoth only posts,
      // so no window is destroyed while such a sender is still waiting.
      if (!closing && context.Object) CloseBoth(context, window);
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EnterLibrary(LRESULT{0}, [&] { return OnPopupMessage(window, message, wParam, lParam); });
}

// A numerator and denominator for EM_SETZOOM, which takes no more than 64 either way.
std::pair<LONG, LONG> ZoomRatio(double zoom) {
  constexpr LONG kMost = 64, kFine = 32767;
  if (zoom == 1.0) return {1, 1};
  if (zoom > kMost) return {kMost, 1};
  if (zoom < 0) return {1, kMost};
  if (zoom == std::trunc(zoom)) return {static_cast<LONG>(zoom), 1};
  // The larger side gets 32767 and the other is cut to a whole number: 0.5 gives 16383 to 32767,
  // and 1.5 gives 32767 to 21844. Neither pair has a common divisor, so both stay as they are. A
  // whole zoom such as 2 has already left above as 2 to 1.
  LONG numerator = zoom <= 1.0 ? static_cast<LONG>(kFine * zoom) : kFine;
  LONG denominator = zoom <= 1.0 ? kFine : static_cast<LONG>(kFine / zoom);
  const LONG divisor = std::gcd(numerator, denominator);
  return divisor > 0 ? std::pair{numerator / divisor, denominator / divisor} : std::pair{1L, 1L};
}

// Works on the caret of a control that is still empty, so it sets the format that text typed there
// will take. The size is not in the mask; AnnRichEditSetFontSize sets it at the end.
void SetDefaultFormat(HWND child) {
  AnnRichEditSetPlainDefault(child, kDefaultRichTextPoints);
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_COLOR | CFM_BACKCOLOR | CFM_OFFSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  wcscpy_s(format.szFaceName, L"Arial");
  format.crTextColor = RGB(0, 0, 0);
  format.crBackColor = RGB(255, 255, 255);
  SendMessageW(child, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  AnnRichEditSetNumbering(child, false);
  AnnRichEditSetFontSize(child, kDefaultRichTextPoints);
}

// The result holds a width and a height in right and bottom, not edges. Bounds of 10, 20, 110, 70
// in a client area whose origin is at 300, 200 on the screen give 310, 220, 100, 50.
RECT ScreenRectOf(HWND host, const AnnObjectRecord& object) {
  const RECT bounds = object.DeviceBounds;
  POINT corner{bounds.left, bounds.top};
  ClientToScreen(host, &corner);
  return {corner.x, corner.y, bounds.right - bounds.left, std::abs(bounds.bottom - bounds.top)};
}

// The RichEdit20W class exists only once the Rich Edit library is loaded, so AnnRtfBeginEdit asks
// AnnRichEditReady before it gets here.
HWND CreateChild(HWND popup) {
  RECT client{};
  GetClientRect(popup, &client);
  return CreateWindowExW(0, L"RichEdit20W", L"", kChildStyle, 0, 0, client.right, std::abs(client.bottom),
                         popup, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRichEditChildId)),
                         LibraryModule(), nullptr);
}

// The order matters. The limit is lifted before the text comes in, so that a long one is not cut,
// and the default format is set while the control is empty, so that it does not override the
// formats in the stored text. The scroll position comes last, since selecting and zooming can move
// the view.
void LoadChild(HWND child, const AnnObjectRecord& object) {
  AnnRichEditLiftLimit(child);
  SetDefaultFormat(child);
  if (!object.Rtf().RtfData.empty()) AnnRichEditStreamIn(child, kStreamRtf, object.Rtf().RtfData);
  SendMessageW(child, EM_SETEVENTMASK, 0, ENM_SELCHANGE);
  AnnRichEditSelectAll(child);
  const auto [numerator, denominator] = ZoomRatio(object.Derived().ObjectToClient.m11);
  SendMessageW(child, EM_SETZOOM, numerator, denominator);
  AnnRichEditSetScrollPos(child, {object.Rtf().RtfScrollX, object.Rtf().RtfScrollY});
}

// A second object of the same automation: the first editor writes its text back and goes.
void CloseEarlierEditor(RtfEditorState& state) {
  AnnObjectRecord* earlier = state.Edited.get();
  RtfEditorWindows* windows = earlier ? WindowsOf(*earlier) : nullptr;
  if (!windows || !IsLive(windows->Popup)) return;
  // Sent, not posted: the popup finds the object to save through state.Edited, which CreateEditor
  // points at the new object right after this. A posted close would arrive too late to save the
  // earlier text.
  SendMessageW(windows->Popup, WM_CLOSE, 0, 0);
  if (IsLive(state.MenuWindow)) DestroyWindow(state.MenuWindow);
  state.MenuWindow = nullptr;
}

bool CreateEditor(HWND host, AnnObjectRecord& automation, AnnObjectRecord& object) {
  RtfEditorState& state = automation.Attachments.Get<RtfEditorState>();
  if (state.Edited.get() != &object) CloseEarlierEditor(state);
  // Closing the earlier editor has run window procedures, so both objects are checked again before
  // they are used.
  if (!automation.IsAlive() || !object.IsAlive()) return false;
  state.Edited = ObjectRef(object);
  if (!AnnGetMenuItemText(automation, object, ANN_TEXT_MENU_TEXT)) return false;
  RtfEditorWindows& windows = object.Attachments.Get<RtfEditorWindows>();
  windows.Screen = ScreenRectOf(host, object);
  state.Busy = false;
  // The flag may still be raised from the last editor, and the new popup would then ignore its
  // activation and focus messages. It is lowered before the window is created, as creation already
  // sends messages.
  state.Closing = false;
  if (!LibraryOwned<PopupClass>().Class.Registered()) return false;
  const HWND popup = CreateWindowExW(0, kPopupClass, L"", WS_POPUP | WS_VISIBLE, windows.Screen.left,
                                     windows.Screen.top, windows.Screen.right, windows.Screen.bottom, host,
                                     nullptr, LibraryModule(), HandleOf(&automation));
  if (!popup) return false;
  const HWND child = CreateChild(popup);
  if (!child) {
    // Neither window has been recorded yet, and without a live child of this popup its WM_CLOSE
    // saves nothing, so the object's text is untouched.
    PostClose(popup);
    return false;
  }
  // Recorded before LoadChild and SetFocus, because the messages these cause look up the child
  // through the object.
  windows.Popup = popup;
  windows.Child = child;
  windows.PasteGuard.Install<AnnRichEditGuardPaste>(child);
  LoadChild(child, object);
  SetFocus(popup);
  return true;
}

}  // namespace

RtfEditorState::~RtfEditorState() {
  if (ColorPopup) DestroyMenu(ColorPopup);
  if (ComboFont) DeleteObject(ComboFont);
}

void RtfEditorState::OnObjectDestroyed(AnnObjectRecord&) noexcept {
  // They hold pointers into this state, which must not outlive it.
  AnnRtfCloseFindDialogs(*this);
  if (AnnObjectRecord* edited = Edited.get()) {
    if (RtfEditorWindows* windows = WindowsOf(*edited); windows && IsLive(windows->Popup))
      SendMessageW(windows->Popup, ANN_MSG_RICH_CLOSE, 0, 0);
  }
  // Its windows can no longer find the automation, so they close themselves.
  PostClose(MenuWindow);
}

void RtfEditorWindows::OnObjectDestroyed(AnnObjectRecord&) noexcept {
  // The sent message takes the menu window along as long as the context can still be found. The
  // close posted after it reaches the popup even when that message did nothing.
  if (IsLive(Popup)) SendMessageW(Popup, ANN_MSG_RICH_CLOSE, 0, 0);
  PostClose(Popup);
}

bool AnnRtfIsEditing(const AnnObjectRecord& automation) {
  const RtfEditorState* state = automation.Attachments.Find<RtfEditorState>();
  if (!state) return false;
  AnnObjectRecord* edited = state->Edited.get();
  RtfEditorWindows* windows = edited ? WindowsOf(*edited) : nullptr;
  // Either window is enough. As closing is posted, this stays true until those messages have been
  // handled, and AnnRtfBeginEdit refuses a new editor until then.
  return IsLive(state->MenuWindow) || (windows && IsLive(windows->Popup));
}

// The answer can be partly filled: with the edited object gone or no longer rich text, Automation
// and State may be set while Object and Child are null. Callers therefore test Object separately.
// Child may also name a window that has been destroyed, hence the IsLive tests on it.
RtfEditContext AnnRtfGetEditContext(HWND window) {
  const auto handle = reinterpret_cast<AnnHandle>(GetWindowLongPtrW(window, GWLP_USERDATA));
  AnnObjectRecord* automation = FindObject(handle);
  if (!automation || !automation->IsAutomation()) return {};
  RtfEditorState* state = automation->Attachments.Find<RtfEditorState>();
  AnnObjectRecord* object = state ? state->Edited.get() : nullptr;
  if (!object || object->Type != ANNOBJECT_RTF) return {automation, state, nullptr, nullptr};
  RtfEditorWindows* windows = WindowsOf(*object);
  return {automation, state, object, windows ? windows->Child : nullptr};
}

bool AnnRtfBelongsToEditor(const RtfEditContext& context, HWND window) {
  if (!window || !context.State) return false;
  const RtfEditorState& state = *context.State;
  const HWND popup = IsLive(context.Child) ? GetParent(context.Child) : nullptr;
  // Compares with these windows themselves, not with the controls inside them. That is enough for
  // WM_ACTIVATE, which names top-level windows.
  for (const HWND own : {popup, state.MenuWindow, state.FindDialog, state.ReplaceDialog})
    if (IsLive(own) && own == window) return true;
  return false;
}

void AnnShowRichEditMissing(HWND owner, const AnnObjectRecord* automation) {
  const std::wstring text = AnnAutoText(automation, ANN_TEXT_MESSAGE_NO_RICH_EDIT);
  const std::wstring caption = AnnAutoText(automation, ANN_TEXT_MESSAGE_WARNING);
  if (text.empty()) return;
  const HostCall call;
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
}

bool AnnRtfBeginEdit(HWND host, AnnObjectRecord& automation) {
  if (!host || !automation.IsAutomation()) return false;
  AnnObjectRecord* object = automation.Automation().CurrentObject.get();
  if (!object || object->Type != ANNOBJECT_RTF) return false;
  if (AnnRtfIsEditing(automation)) return false;
  if (!AnnRichEditReady()) {
    AnnShowRichEditMissing(host, &automation);
    return false;
  }
  const ObjectRef edited{*object};
  if (!CreateEditor(host, automation, *object)) return false;
  // Opening the editor can run other code that destroys either object. The answer is still true,
  // because the editor was opened, but there is nothing left to give a menu window to.
  if (!automation.IsAlive() || !edited) return true;
  AnnRtfCreateMenuWindow(host, automation);
  // Looked up again after the menu window has been made, since creating it sends messages too and
  // the object, its windows or the state may have gone.
  RtfEditorWindows* windows = edited ? WindowsOf(*edited) : nullptr;
  if (RtfEditorState* state = automation.Attachments.Find<RtfEditorState>(); state && windows)
    AnnRtfSyncToolbar(windows->Child, *state);
  return true;
}

POINT AnnClampPopupPosition(HWND window, POINT position) { return AnnPlaceInWorkArea(window, position); }

WNDCLASSW AnnRtfWindowClass(WNDPROC procedure, const wchar_t* name) {
  return {.style = CS_HREDRAW | CS_VREDRAW,
          .lpfnWndProc = procedure,
          .hCursor = LoadCursorW(nullptr, IDC_ARROW),
          .hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)),
          .lpszClassName = name};
}

}  // namespace zkann
