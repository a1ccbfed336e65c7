// The editor keeps only handles of the object and the automation, since the host runs while the user types;
// either one, or the window, going away closes it without storing anything.
#include "automation/editors/text_editor.h"

#include <algorithm>
#include <vector>

#include "automation/cursor_table.h"
#include "automation/editors/rich_text_editor.h"
#include "automation/subclass.h"
#include "automation/target.h"
#include "automation/unanswered.h"
#include "automation/undo.h"
#include "core/selection.h"
#include "geometry/bounds.h"
#include "geometry/fonts.h"
#include "geometry/points.h"
#include "geometry/update.h"
#include "model/control_subclass.h"
#include "model/events.h"
#include "model/library.h"
#include "model/texts.h"
#include "platform/kernel/private_messages.h"
#include "zkann/automation_settings.h"

namespace zkann {
namespace {

constexpr UINT_PTR kFocusTimer = 1;
constexpr UINT kFocusDelay = 5;  // Milliseconds: the click that opened the editor must be over first.
constexpr DWORD kEditStyle = WS_CHILD | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
constexpr WORD kMenuClosed = 0xFFFF;

struct Editor {
  HWND Control = nullptr;
  ControlSubclass Subclass;
  ObjectRef Automation;
  ObjectRef Object;
  SharedFont TextFont;
  bool OutsidePress = false;
  bool SwallowLineBreak = false;  // The character of an Enter that has been handled already.
  bool Closing = false;
};

void Close(Editor& editor, bool commit);

// Lists the editors that an object or an automation has open, so that destroying it closes them.
struct OpenEditors : Attachment {
  void OnObjectDestroyed(AnnObjectRecord&) noexcept override { CloseAll(); }
  void OnPageRestoring(AnnObjectRecord&) noexcept override { CloseAll(); }

  // Closing one reaches the host, which may close others: each is looked for afresh, by its control.
  void CloseAll() noexcept {
    Ignore(Guarded([&] {
             std::vector<HWND> controls;
             for (const Editor* editor : Editors) controls.push_back(editor->Control);
             for (const HWND control : controls) {
               const auto found = std::ranges::find(Editors, control, &Editor::Control);
               if (found != Editors.end())
                 Ignore(Guarded([&] { Close(**found, false); }),
                        "the other editors close even when one of them fails");
             }
           }),
           "closing has no caller to answer");
  }

  std::vector<Editor*> Editors;
};

void Enlist(AnnObjectRecord& owner, Editor& editor) {
  owner.Attachments.Get<OpenEditors>().Editors.push_back(&editor);
}

void Discharge(const ObjectRef& owner, const Editor& editor) {
  AnnObjectRecord* object = owner.get();
  if (OpenEditors* editors = object ? object->Attachments.Find<OpenEditors>() : nullptr) {
    std::erase(editors->Editors, &editor);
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
  object->EditTextPart().Text = std::move(text);
  AnnUpdateAndInvalidate(*object, Redraw::Object);
  AnnNotifyObjectsChanged(*object, 0);
}

// The control goes first, so that nothing the host does meanwhile reaches the editor.
void Close(Editor& editor, bool commit) {
  if (editor.Closing) return;
  editor.Closing = true;
  const HWND control = editor.Control;
  const ObjectRef automation = editor.Automation;
  const ObjectRef object = editor.Object;
  std::wstring text = commit ? TextOf(control) : std::wstring{};
  SendMessageW(control, WM_SETFONT, 0, FALSE);
  if (GetCapture() == control) ReleaseCapture();
  DestroyWindow(control);
  if (commit) Store(automation, object, std::move(text));
}

void Forget(Editor* editor) {
  Discharge(editor->Automation, *editor);
  Discharge(editor->Object, *editor);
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
    Close(editor, true);
  } else {
    BreakLine(editor, control);
  }
  return 0;
}

LRESULT Handle(Editor& editor, const ControlMessage& message) {
  const HWND control = message.Control;
  const WPARAM wParam = message.WParam;
  const LPARAM lParam = message.LParam;
  const auto passOn = [&] { return message.PassOn(); };
  if (editor.Closing) return passOn();
  switch (message.Id) {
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
        Close(editor, true);
        return DefWindowProcW(control, message.Id, wParam, lParam);
      }
      {
        const LRESULT result = passOn();
        if (IsWindow(control)) Capture(control);
        return result;
      }
    case WM_KEYDOWN:
      editor.SwallowLineBreak = false;
      if (wParam == VK_ESCAPE) return Close(editor, false), 0;
      if (wParam == VK_RETURN) return OnEnter(editor, control);
      return passOn();
    case WM_CHAR:
      if (std::exchange(editor.SwallowLineBreak, false) && (wParam == L'\r' || wParam == L'\n')) return 0;
      return passOn();
    case WM_KILLFOCUS:
      // A window that is hidden or destroyed takes the focus along, and the edit with it.
      Close(editor, IsWindowVisible(GetParent(control)));
      return DefWindowProcW(control, message.Id, wParam, lParam);
    case WM_MENUSELECT:
      if (HIWORD(wParam) == kMenuClosed) PostMessageW(control, kEditorRecapture, 0, 0);
      return passOn();
    case kEditorRecapture: return Capture(control), 0;
    case WM_DESTROY:
      // The window that holds the editor is going: nothing is stored.
      editor.Closing = true;
      return passOn();
    default: return passOn();
  }
}

// The subclass is off by WM_NCDESTROY, and the editor goes with it.
LRESULT OnEditorMessage(Editor& editor, const ControlMessage& message) {
  if (message.Id != WM_NCDESTROY) return Handle(editor, message);
  Forget(&editor);
  return message.PassOn();
}

RECT EditorRect(const AnnObjectRecord& object) {
  if (object.Type == ANNOBJECT_TEXTPOINTER) return DeviceBoxWithPen(object, object.Derived().ObjectToClient);
  return AnnGetRectDeviceBounds(object.Derived().ObjectToClient, object.RectPoints);
}

HWND CreateControl(const AnnObjectRecord& object, HWND window) {
  const RECT rect = EditorRect(object);
  return CreateWindowExW(0, L"EDIT", object.TextPart().Text.c_str(), kEditStyle, rect.left, rect.top,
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
  if (object && object->Type == ANNOBJECT_RTF) return AnnRtfBeginEdit(window, automation);
  if (!object || !AnnEditsTextInPlace(object->Type)) return false;
  const wchar_t* item = AnnGetMenuItemText(automation, *object, ANN_TEXT_MENU_TEXT);
  if (!item || !*item) return false;
  auto editor = std::make_unique<Editor>();
  editor->Automation = ObjectRef(automation);
  editor->Object = ObjectRef(*object);
  editor->TextFont = AnnCreateObjectFont(object->Derived().ObjectToClient, *object);
  // The new control's messages must not find a half-made editor, so it is attached only afterwards.
  const HWND control = CreateControl(*object, window);
  if (!control) return false;
  if (!automation.IsAlive() || !editor->Object) return DestroyWindow(control), false;
  editor->Control = control;
  if (!editor->Subclass.Install<OnEditorMessage>(control, *editor)) return DestroyWindow(control), false;
  Enlist(automation, *editor);
  Enlist(*editor->Object, *editor);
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
  editors->CloseAll();
}

}  // namespace zkann
