// The editor keeps only handles of the object and the automation, since the host runs while the user types;
// either one, or the window, going away closes it without storing anything.
#include "automation/text_editor.h"

#include <algorithm>
#include <vector>

#include "automation/input/cursors.h"
#include "automation/subclass.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/selection.h"
#include "geometry/bounds.h"
#include "geometry/fonts.h"
#include "geometry/points.h"
#include "geometry/update.h"
#include "media/rich_text_editor.h"
#include "model/events.h"
#include "model/library.h"
#include "model/texts.h"
#include "zkann/automation_settings.h"

namespace zkann {
namespace {

constexpr UINT_PTR kFocusTimer = 1;
constexpr UINT kFocusDelay = 5;  // Milliseconds: the click that opened the editor must be over first.
constexpr DWORD kEditStyle = WS_CHILD | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
constexpr WPARAM kRecapture = 0x100;
constexpr WORD kMenuClosed = 0xFFFF;

struct Editor {
  HWND Control = nullptr;
  WNDPROC Previous = nullptr;
  ObjectRef Automation;
  ObjectRef Object;
  SharedFont TextFont;
  bool OutsidePress = false;
  bool SwallowLineBreak = false;  // The character of an Enter that has been handled already.
  bool Closing = false;
};

void Close(HWND control, bool commit);

// Lists the editors that an object or an automation has open, so that destroying it closes them.
struct OpenEditors : Attachment {
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override {
    for (const HWND control : std::vector<HWND>(Controls))
      Ignore(Guarded([&] { Close(control, false); }), "the other editors close even when one of them fails");
  }

  std::vector<HWND> Controls;
};

Editor* EditorOf(HWND control) {
  return reinterpret_cast<Editor*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

void Enlist(AnnObjectRecord& owner, HWND control) {
  owner.Attachments.Get<OpenEditors>().Controls.push_back(control);
}

void Discharge(const ObjectRef& owner, HWND control) {
  AnnObjectRecord* object = owner.get();
  if (OpenEditors* editors = object ? object->Attachments.Find<OpenEditors>() : nullptr) {
    std::erase(editors->Controls, control);
  }
}

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The text goes straight into the record: the user typed it, and no host may veto it.
void Store(const ObjectRef& automation, const ObjectRef& edited, std::wstring text) {
  if (!automation || !edited) return;
  Ignore(AnnPushUndo(*automation), kUndoStepOptional);
  AnnObjectRecord* object = edited.get();
  if (!object) return;
  object->Text = std::move(text);
  AnnUpdateAndInvalidate(*object, Redraw::Object);
  AnnNotifyObjectsChanged(*object, 0);
}

// The control goes first, so that nothing the host does meanwhile reaches the editor.
void Close(HWND control, bool commit) {
  Editor* editor = EditorOf(control);
  if (!editor || editor->Closing) return;
  editor->Closing = true;
  const ObjectRef automation = editor->Automation;
  const ObjectRef object = editor->Object;
  std::wstring text = commit ? TextOf(control) : std::wstring{};
  SendMessageW(control, WM_SETFONT, 0, FALSE);
  if (GetCapture() == control) ReleaseCapture();
  DestroyWindow(control);
  if (commit) Store(automation, object, std::move(text));
}

void Forget(HWND control) {
  Editor* editor = EditorOf(control);
  if (!editor) return;
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editor->Previous));
  SetWindowLongPtrW(control, GWLP_USERDATA, 0);
  Discharge(editor->Automation, control);
  Discharge(editor->Object, control);
  delete editor;
}

bool IsInside(HWND control, LPARAM lParam) {
  RECT client{};
  GetClientRect(control, &client);
  const POINT point{LOWORD(lParam), HIWORD(lParam)};
  return PtInRect(&client, point);
}

void Capture(HWND control) {
  if (GetCapture() != control) SetCapture(control);
}

void ShowCursorAt(const Editor& editor, HWND control, LPARAM lParam) {
  const uint32_t index = IsInside(control, lParam) ? ANN_CURSOR_TEXT : ANN_CURSOR_ARROW;
  SetCursor(AnnLookUpCursor(editor.Automation.get(), index));
  Capture(control);
}

void BreakLine(Editor& editor, HWND control) {
  SendMessageW(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
  editor.SwallowLineBreak = true;
}

// The automation's option swaps the keys: one confirms, the other breaks the line.
LRESULT OnEnter(Editor& editor, HWND control) {
  const AnnObjectRecord* automation = editor.Automation.get();
  const bool enterBreaksLines = automation && automation->Automation().EnterMakesNewline;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (ctrl == enterBreaksLines) {
    Close(control, true);
  } else {
    BreakLine(editor, control);
  }
  return 0;
}

LRESULT Handle(Editor& editor, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto passOn = [&] { return CallWindowProcW(editor.Previous, control, message, wParam, lParam); };
  if (editor.Closing) return passOn();
  switch (message) {
    case WM_TIMER:
      if (wParam != kFocusTimer) return passOn();
      // A dialog that opened meanwhile keeps the focus and the mouse; the editor takes them after it.
      if (!IsWindowEnabled(GetAncestor(control, GA_ROOT))) return 0;
      SetFocus(control);
      SetCapture(control);
      KillTimer(control, kFocusTimer);
      return 0;
    case WM_MOUSEMOVE: ShowCursorAt(editor, control, lParam); return passOn();
    case WM_LBUTTONDOWN: editor.OutsidePress = !IsInside(control, lParam); return passOn();
    case WM_LBUTTONUP:
      if (editor.OutsidePress && !IsInside(control, lParam)) {
        Close(control, true);
        return DefWindowProcW(control, message, wParam, lParam);
      }
      {
        const LRESULT result = passOn();
        if (IsWindow(control)) Capture(control);
        return result;
      }
    case WM_KEYDOWN:
      editor.SwallowLineBreak = false;
      if (wParam == VK_ESCAPE) return Close(control, false), 0;
      if (wParam == VK_RETURN) return OnEnter(editor, control);
      return passOn();
    case WM_CHAR:
      if (std::exchange(editor.SwallowLineBreak, false) && (wParam == L'\r' || wParam == L'\n')) return 0;
      return passOn();
    case WM_KILLFOCUS:
      // A window that is hidden or destroyed takes the focus along, and the edit with it.
      Close(control, IsWindowVisible(GetParent(control)));
      return DefWindowProcW(control, message, wParam, lParam);
    case WM_MENUSELECT:
      if (HIWORD(wParam) == kMenuClosed) PostMessageW(control, ANN_MSG_EVENT, kRecapture, 0);
      return passOn();
    case ANN_MSG_EVENT:
      if (wParam == kRecapture) return Capture(control), 0;
      return passOn();
    case WM_DESTROY:
      // The window that holds the editor is going: nothing is stored.
      editor.Closing = true;
      return passOn();
    default: return passOn();
  }
}

LRESULT CALLBACK EditorProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return EnterLibrary(LRESULT{0}, [&] {
    Editor* editor = EditorOf(control);
    if (!editor) return DefWindowProcW(control, message, wParam, lParam);
    if (message != WM_NCDESTROY) return Handle(*editor, control, message, wParam, lParam);
    const WNDPROC previous = editor->Previous;
    Forget(control);
    return CallWindowProcW(previous, control, message, wParam, lParam);
  });
}

RECT EditorRect(const AnnObjectRecord& object) {
  if (object.Type == ANNOBJECT_TEXTPOINTER) return DeviceBoxWithPen(object, object.ObjectToClient);
  return AnnGetRectDeviceBounds(object.ObjectToClient, object.RectPoints);
}

HWND CreateControl(const AnnObjectRecord& object, HWND window) {
  const RECT rect = EditorRect(object);
  return CreateWindowExW(0, L"EDIT", object.Text.c_str(), kEditStyle, rect.left, rect.top,
                         rect.right - rect.left, std::abs(rect.bottom - rect.top), window, nullptr,
                         LibraryModule(), nullptr);
}

void Open(Editor& editor, HWND control) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(editor.TextFont.get()), FALSE);
  SendMessageW(control, EM_SETSEL, 0, -1);
  ShowWindow(control, SW_SHOW);
  SetTimer(control, kFocusTimer, kFocusDelay, nullptr);
}

}  // namespace

bool AnnEditsTextInPlace(AnnObjectType type) {
  return type == ANNOBJECT_TEXT || type == ANNOBJECT_NOTE || type == ANNOBJECT_PUSHPIN ||
         type == ANNOBJECT_TEXTPOINTER;
}

bool AnnHasTextEditor(AnnObjectType type) { return AnnEditsTextInPlace(type) || type == ANNOBJECT_RTF; }

bool AnnBeginTextEdit(AnnObjectRecord& automation, HWND window) {
  AnnObjectRecord* object = AnnCurrentObject(automation);
  if (object && object->Type == ANNOBJECT_RTF) return AnnRtfBeginEdit(window, automation, AnnLookUpCursor);
  if (!object || !AnnEditsTextInPlace(object->Type)) return false;
  const wchar_t* item = AnnGetMenuItemText(automation, *object, ANN_TEXT_MENU_TEXT);
  if (!item || !*item) return false;
  auto editor = std::make_unique<Editor>();
  editor->Automation = ObjectRef(automation);
  editor->Object = ObjectRef(*object);
  editor->TextFont = AnnCreateObjectFont(object->ObjectToClient, *object);
  // The new control's messages must not find a half-made editor, so it is attached only afterwards.
  const HWND control = CreateControl(*object, window);
  if (!control) return false;
  if (!automation.IsAlive() || !editor->Object) return DestroyWindow(control), false;
  editor->Control = control;
  editor->Previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProcedure)));
  Enlist(automation, control);
  Enlist(*editor->Object, control);
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor.get()));
  Open(*editor.release(), control);
  return true;
}

Status AnnTextEdit(AnnObjectRecord& object) {
  if (!AnnHasTextEditor(object.Type)) return ANN_ERR_INVALID_PARAMETER;
  AnnObjectRecord* automation = AnnAutomationOfWindow(object.Window);
  if (!automation) return ANN_ERR_NO_AUTOMATION;
  const ObjectRef edited{object};
  const HWND window = object.Window;
  if (!object.IsSelected()) {
    AnnObjectRecord& root = AnnGetRoot(object);
    if (root.SelectedCount() > 0)
      Ignore(AnnSetSelected(root, false, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE), kSelectionRefusedStays);
    if (edited) Ignore(AnnSetSelected(*edited, true, 0), kSelectionRefusedStays);
    AnnPostSelectionChanged(*automation);
  }
  if (!edited || !automation->IsAlive()) return ANN_ERR_INVALID_PARAMETER;
  automation->Automation().CurrentObject = edited;
  return AnnBeginTextEdit(*automation, window) ? ANN_SUCCESS : ANN_ERR_INVALID_PARAMETER;
}

void AnnCloseTextEditors(AnnObjectRecord& automation) noexcept {
  OpenEditors* editors = automation.Attachments.Find<OpenEditors>();
  if (!editors) return;
  for (const HWND control : std::vector<HWND>(editors->Controls)) Close(control, false);
}

}  // namespace zkann
